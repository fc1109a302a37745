/*
 * Turns a sign-in into a loaded profile and each save into two writes, first to the device store
 * and then to the back-end. SignIn asks the manager for the account and hands it to Load, which
 * restores one of the stored copies and sets the id only after that worked. Save and SaveAsync do
 * nothing while the id is 0 or a deletion runs; otherwise they go through StoreLocal and
 * SaveRemote. SendQueue drains the single waiting slot, and the flags sending and synced tell
 * SaveAsync and SyncRemote whether to wait or send. Coroutines that may outlive the asset hold a
 * Ref and test it after waiting.
 */
#include "game/backend/so_vantorel_player.h"

#include "engine/net/http_client.h"
#include "game/backend/names.h"
#include "game/data/local_saves.h"
#include "game/data/user/data_updater.h"

namespace Brackenspire::Vantorel {

using Data::LocalSaves;

namespace {
// The value itself is not read; initialising it at namespace scope is what runs the registration
// at program start.
const bool registered = RegisterClasses<SOVantorelPlayer>();

/// A document parsed, or none when the text is no JSON object.
std::optional<JsonDocument> ParseDocument(const std::string& text, const std::string& name) {
    // A parse error and a root of another kind end the same way, so callers have one case to
    // handle: "[1]" is valid JSON and still gives none.
    try {
        JsonDocument document = JsonDocument::Parse(text, name);
        if (document.Root().IsObject()) return document;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}
}  // namespace

void SOVantorelPlayer::SetCreatedAt(DateTime date) {
    // createdAtView mirrors createdAt in ticks, so both change here together.
    createdAt = date;
    createdAtView = date.Ticks();
}

bool SOVantorelPlayer::HasLocalData() const { return LocalSaves::Profile(id).has_value(); }

DateTime SOVantorelPlayer::LastSessionOf(const JsonDocument& document) {
    // A missing, non-string or unparsable value counts as the oldest date, so such a copy loses to
    // one with a real session time.
    auto member = document.Root().Find("LastSession");
    if (!member || !member->IsString()) return DateTime::MinValue();
    return DateTime::Parse(member->String()).value_or(DateTime::MinValue());
}

// Clearing the id also turns off Save, SaveAsync and SyncRemote until a later Load accepts a
// player.
void SOVantorelPlayer::Reset() {
    id = 0;
    publicId.clear();
    alias.clear();
    SetCreatedAt(DateTime::MaxValue());
    qa = false;
    newPlayer = false;
    remoteSession = DateTime::MinValue();
    data->Reset();
}

eng::Task<bool> SOVantorelPlayer::SignIn(std::shared_ptr<const Auth::Identity> identity, Loading onLoading,
                                         Progress onProgress) {
    // None means the manager has already shown its error popup, so this only passes the failure
    // on. An id of 0 is a successful search that found no account and leads to CreateAccount.
    std::optional<Player> found = co_await manager->SignIn(identity, onLoading, onProgress);
    if (!found) co_return false;
    if (found->id >= 1) {
        // Raised before Load, so a handler runs before the profile and the id of this sign-in are
        // in place.
        OnLogin();
        co_return Load(*found, false);
    }
    std::optional<Player> created = co_await manager->CreateAccount(identity, onLoading, onProgress);
    if (!created) co_return false;
    OnRegister();
    co_return Load(*created, true);
}

bool SOVantorelPlayer::RestoreFrom(DeviceCopy& copy, const std::string& key) {
    // Reports a failed restore as false instead of throwing, which lets Load go on with a blank
    // profile. The text is put aside but the stored profile is not deleted here.
    try {
        data->Restore(&copy.document);
        return true;
    } catch (const std::exception& failure) {
        LogWarning("{}: {}", key, failure.what());
        LocalSaves::SetAside(key, copy.text, "local");
        return false;
    }
}

// Every account this installation made against this back-end kept its copy
// under its own id; the newest readable one is the player's progress.
std::optional<SOVantorelPlayer::DeviceCopy> SOVantorelPlayer::DeviceCopyOf(const Player& player) const {
    // The account's own id comes first, then the id remembered for the same public id, unless both
    // are equal. As a later candidate must be strictly newer, the own id wins a tie: with ids 12
    // and 7 and equal sessions, the copy of 12 is returned.
    std::vector<int> ids{player.id};
    if (std::optional<int> earlier = LocalSaves::AccountOf(player.publicId); earlier && *earlier != player.id)
        ids.push_back(*earlier);
    std::optional<DeviceCopy> newest;
    for (int candidate : ids) {
        std::optional<std::string> text = LocalSaves::Profile(candidate);
        if (!text) continue;
        std::optional<JsonDocument> document = ParseDocument(*text, LocalSaves::ProfileKey(candidate));
        if (!document) continue;
        const DateTime session = LastSessionOf(*document);
        if (!newest || session > newest->session)
            newest = DeviceCopy{candidate, std::move(*text), std::move(*document), session};
    }
    return newest;
}

bool SOVantorelPlayer::Load(const Player& player, bool isNew) {
    const std::string key = LocalKeyOf(player.id);
    // Run only once data holds a restored profile. Setting the id opens the way for Save, so doing
    // it earlier could let a half-restored profile overwrite the stored one.
    auto accept = [&] {
        id = player.id;
        publicId = player.publicId;
        alias = player.alias;
        SetCreatedAt(player.createdAt);
        newPlayer = isNew;
        qa = player.isQa.value_or(false);
    };
    if (isNew) {
        // A back-end that lost this installation's account (its store gone,
        // or a new one) makes the account anew: the device's copy wins over
        // a blank profile, and goes up as the new account's save.
        std::optional<DeviceCopy> copy = DeviceCopyOf(player);
        // The key is built from the id the copy was stored under, which can differ from the new
        // account's id.
        if (copy && RestoreFrom(*copy, LocalKeyOf(copy->playerId))) {
            accept();
            // The account is new but the progress is not, so this undoes what accept has just set
            // from isNew.
            newPlayer = false;
            LocalSaves::RememberAccount(publicId, id);
            LogWarning("The back-end had no account for {}; the device's copy (saved as player {}) is restored as {}",
                       publicId, copy->playerId, id);
            // Needs the id from accept: it stores the document under the new id and queues it for
            // the back-end.
            Save();
            Tell(recoveredFromDevice);
            OnLoad();
            return true;
        }
        data->Restore(nullptr);
        accept();
        LocalSaves::RememberAccount(publicId, id);
        // A blank profile has nothing worth sending, so SyncRemote returns at once until the first
        // StoreLocal.
        synced = true;
        return true;
    }

    // The two copies, each as its text and, when it reads as an object, its document.
    struct Copy {
        std::string text;
        std::optional<JsonDocument> document;
        bool local;
    };
    std::optional<Copy> local, remote;
    if (std::optional<std::string> stored = LocalSaves::Profile(player.id)) {
        local = Copy{std::move(*stored), std::nullopt, true};
        local->document = ParseDocument(local->text, key);
        if (!local->document) {
            // Set aside before the delete, so the text survives. The reset then makes the rest of
            // the method treat the device as having no copy.
            LocalSaves::SetAside(key, local->text, "local");
            LocalSaves::DeleteProfile(player.id);
            local.reset();
        }
    }
    if (player.data) {
        // A cloud text that does not parse still counts as a copy. That keeps the account out of
        // the blank-profile branch below, and the loop sets the text aside.
        remote = Copy{*player.data, std::nullopt, false};
        remote->document = ParseDocument(remote->text, "the cloud save");
    }
    // The mark SyncRemote compares with later; it describes the cloud copy even when the local one
    // ends up loaded.
    remoteSession = remote && remote->document ? LastSessionOf(*remote->document) : DateTime::MinValue();
    if (!local && !remote) {
        // An account with no save anywhere starts a profile of its own.
        data->Restore(nullptr);
        accept();
        LocalSaves::RememberAccount(publicId, id);
        synced = true;
        return true;
    }

    // Newer first; the remote copy wins a tie.
    std::vector<Copy*> order;
    // Local goes first only when both parse and it is later: local 10:05 against cloud 10:00 picks
    // local, 10:00 against 10:00 picks cloud. An unreadable cloud copy is also tried first, fails
    // in the loop, and local follows.
    if (local && remote && local->document && remote->document &&
        LastSessionOf(*local->document) > LastSessionOf(*remote->document))
        order = {&*local, &*remote};
    else
        order = {remote ? &*remote : nullptr, local ? &*local : nullptr};
    for (Copy* copy : order) {
        if (!copy) continue;
        try {
            // Thrown inside the try so that an unparsed copy takes the same path as one that
            // Restore rejects.
            if (!copy->document) throw ContentError("not a JSON object");
            data->Restore(&*copy->document);
        } catch (const std::exception& failure) {
            LogWarning("{}: {}", key, failure.what());
            LocalSaves::SetAside(key, copy->text, copy->local ? "local" : "cloud");
            // Only the device's entry is removed; the cloud copy is left as it is on the back-end.
            if (copy->local) LocalSaves::DeleteProfile(player.id);
            continue;
        }
        accept();
        LocalSaves::RememberAccount(publicId, id);
        // A local copy that won has yet to reach the back-end.
        synced = !copy->local;
        // The device lost its store since the last start: what came back came from the back-end.
        if (!copy->local && !local) {
            // Any other state of the store leaves no notice. Tell only keeps the text until
            // TakeNotice fetches it.
            if (LocalSaves::StoreFound() == LocalSaves::Found::Damaged)
                Tell(recoveredAfterDamage);
            else if (LocalSaves::StoreFound() == LocalSaves::Found::Missing)
                Tell(recoveredFromBase);
        }
        // Raised only when an existing copy was restored; the blank-profile branches return
        // without it.
        OnLoad();
        LogInfo("Loaded: {} ({})", publicId, id);
        return true;
    }
    // Reached when each copy present has failed. accept has not run, so this call has set no id,
    // and data is reset to drop whatever a failed Restore left in it.
    LocalSaves::Flush();
    manager->ShowError(SOText::Of(unreadableSave));
    LogWarning("{}: no copy of the save can be read; sign-in stops and nothing is saved", key);
    data->Reset();
    return false;
}

void SOVantorelPlayer::Tell(const SOText* text) {
    // An unassigned text leaves an earlier notice as it was.
    if (text) notice = SOText::Of(text);
}

std::optional<std::string> SOVantorelPlayer::TakeNotice() {
    std::optional<std::string> told = std::move(notice);
    // Moving from an optional leaves it engaged, so without this a second call would return a
    // notice again.
    notice.reset();
    return told;
}

void SOVantorelPlayer::StoreLocal(const std::string& document) {
    LocalSaves::StoreProfile(id, document);
    // The device now holds a text the back-end has not confirmed; SendQueue sets the flag again
    // once it has.
    synced = false;
}

void SOVantorelPlayer::Save() {
    // The deleting test keeps a save from writing the profile back while its deletion is under
    // way.
    if (id == 0 || deleting) return;
    std::optional<std::string> document = data->Save();
    if (!document) return;
    // Stored before the send, so a failed or offline request still leaves the document on the
    // device.
    StoreLocal(*document);
    SaveRemote(std::move(*document));
    OnSave();
}

eng::Task<void> SOVantorelPlayer::SaveAsync() {
    if (id == 0 || deleting) co_return;
    std::optional<std::string> document = data->Save();
    if (!document) co_return;
    StoreLocal(*document);
    LocalSaves::Flush();
    SaveRemote(std::move(*document));
    // sending is still true only if the queue is waiting for a reply. Offline, SendQueue has
    // already finished and there is nothing to wait for.
    if (sending) co_await queue;
}

void SOVantorelPlayer::SaveRemote(std::string document) {
    // The slot holds one document: if A is in flight and B then C arrive, C replaces B and only C
    // follows A.
    waiting = std::move(document);
    if (!sending) queue = SendQueue();
}

eng::Task<void> SOVantorelPlayer::SendQueue() {
    // The assets may be unloaded while a document is on the wire; its reply
    // then finds the player gone and the queue ends there.
    const Ref<SOVantorelPlayer> self(this);
    // Tells SaveRemote that a loop is running, so it fills the slot instead of starting a second
    // one.
    sending = true;
    while (waiting) {
        std::string document = std::move(*waiting);
        // Emptied before the wait, so a document that arrives meanwhile is noticed by the loop
        // condition.
        waiting.reset();
        const int player = id;
        // The document leaves the queue unsent, but synced stays false and SyncRemote can send the
        // device's copy later.
        if (player == 0 || !eng::HttpClient::NetworkReachable()) continue;
        bool accepted = false;
        try {
            // Passes a copy, as the text is needed afterwards for the comparison with the device.
            accepted = co_await manager->SaveData(player, document);
        } catch (const std::exception& failure) {
            LogWarning("The cloud save did not go out: {}", failure.what());
        }
        // Must come before any member is touched, since the wait may have outlived the object.
        if (!self) co_return;
        if (accepted) {
            // The mark moves with each accepted document that parses, while synced also requires
            // that the device still holds exactly this text.
            if (auto parsed = ParseDocument(document, "save")) remoteSession = LastSessionOf(*parsed);
            // Only the newest document counts: a later one may be waiting.
            if (!waiting && LocalSaves::Profile(player) == document) synced = true;
            LogInfo("Saved async: {}", player);
        }
    }
    sending = false;
}

eng::Task<void> SOVantorelPlayer::SyncRemote() {
    if (id == 0 || synced) co_return;
    if (sending) {
        const Ref<SOVantorelPlayer> self(this);
        // The send in flight may already deliver the newest copy, so its result is awaited before
        // deciding.
        co_await queue;
        if (!self || synced) co_return;
    }
    // Read after the wait, to pick up a save made in the meantime.
    std::optional<std::string> stored = LocalSaves::Profile(id);
    if (!stored) co_return;
    std::string local = std::move(*stored);
    auto parsed = ParseDocument(local, LocalKey());
    // An equal session time is not newer, so nothing is sent and no error is raised.
    if (!parsed || LastSessionOf(*parsed) <= remoteSession) co_return;
    SaveRemote(std::move(local));
    if (sending) co_await queue;
    // A purchase waits for this: it must hear that the save did not go out.
    if (!synced) throw std::runtime_error("The save could not reach the back-end");
}

eng::Task<bool> SOVantorelPlayer::ChangeAlias(std::string newAlias) {
    // The answer is held in a local first: awaited inside the condition, this
    // compiler resumes the frame wrongly.
    const bool accepted = co_await manager->ChangeAlias(id, newAlias);
    if (!accepted) co_return false;
    // The name changes here only after the back-end took it, so a refusal leaves the old one.
    alias = std::move(newAlias);
    co_return true;
}

eng::Task<void> SOVantorelPlayer::Delete() {
    // Set before the request so that saves stop at once. A refusal clears it; after a success it
    // stays set, and nothing stores the profile again before the application ends.
    deleting = true;
    if (id == 0) {
        if (QuitApplication) QuitApplication();
        co_return;
    }
    const bool deleted = co_await manager->DeletePlayer(id);
    if (!deleted) {
        deleting = false;
        co_return;
    }
    // The device is cleared only after the back-end confirmed. Forgetting the account also stops
    // DeviceCopyOf from finding this id through the public id.
    LocalSaves::DeleteProfile(id);
    LocalSaves::DropResume(id);
    LocalSaves::ForgetAccount(publicId);
    LocalSaves::Flush();
    OnDelete();
    if (QuitApplication) QuitApplication();
}

eng::Task<void> SOVantorelPlayer::QA_RemoveDays(int days) {
    const Ref<SOVantorelPlayer> self(this);
    // Borrows the deletion flag to hold off Save and SaveAsync during the change. The changed
    // document is stored and sent directly, past that test.
    deleting = true;
    try {
        data->QA_RemoveDays(days);
        std::string document = data->ToJson();
        if (id != 0) {
            StoreLocal(document);
            SaveRemote(std::move(document));
            if (sending) co_await queue;
        }
    } catch (const std::exception& failure) {
        LogWarning("Moving the profile back by {} days: {}", days, failure.what());
    }
    if (self) deleting = false;
}

void SOVantorelPlayer::Describe(Schema<SOVantorelPlayer>& schema) {
    // Only references to other assets are listed; session state such as the id, alias and sync
    // flags stays out of the schema.
    schema.Field("data", &SOVantorelPlayer::data)
        .Field("manager", &SOVantorelPlayer::manager)
        .Field("unreadableSave", &SOVantorelPlayer::unreadableSave)
        .Field("recoveredFromDevice", &SOVantorelPlayer::recoveredFromDevice)
        .Field("recoveredFromBase", &SOVantorelPlayer::recoveredFromBase)
        .Field("recoveredAfterDamage", &SOVantorelPlayer::recoveredAfterDamage);
}

}  // namespace Brackenspire::Vantorel
