#include "game/backend/so_vantorel_player.h"

#include "engine/net/http_client.h"
#include "engine/storage/device_store.h"
#include "game/data/user/data_updater.h"

namespace Brackenspire::Vantorel {

using Data::SOText;

namespace {
const auto registered = RegisterClass<SOVantorelPlayer>("SOVantorelPlayer");

eng::KeyValueStore& Store() { return eng::DeviceStore::Get(); }

/// A document parsed, or none when the text is no JSON object.
std::optional<JsonDocument> ParseDocument(const std::string& text, const std::string& name) {
    try {
        JsonDocument document = JsonDocument::Parse(text, name);
        if (document.Root().IsObject()) return document;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}
}  // namespace

void SOVantorelPlayer::SetCreatedAt(DateTime date) {
    createdAt = date;
    createdAtView = date.Ticks();
}

bool SOVantorelPlayer::HasLocalData() const { return Store().HasKey(LocalKey()); }

DateTime SOVantorelPlayer::LastSessionOf(const JsonDocument& document) {
    auto member = document.Root().Find("LastSession");
    if (!member || !member->IsString()) return DateTime::MinValue();
    return DateTime::Parse(member->String()).value_or(DateTime::MinValue());
}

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
    std::optional<Player> found = co_await manager->SignIn(identity, onLoading, onProgress);
    if (!found) co_return false;
    if (found->id >= 1) {
        OnLogin();
        co_return Load(*found, false);
    }
    std::optional<Player> created = co_await manager->CreateAccount(identity, onLoading, onProgress);
    if (!created) co_return false;
    OnRegister();
    co_return Load(*created, true);
}

void SOVantorelPlayer::SetAside(const std::string& key, const std::string& text, std::string_view reason) {
    const std::string aside = key + ".unreadable." + std::to_string(DateTime::UtcNow().Ticks());
    Store().SetString(aside, text);
    LogWarning("{}: the {} copy cannot be read; kept as {}", key, reason, aside);
}

bool SOVantorelPlayer::Load(const Player& player, bool isNew) {
    const std::string key = LocalKeyOf(player.id);
    auto accept = [&] {
        id = player.id;
        publicId = player.publicId;
        alias = player.alias;
        SetCreatedAt(player.createdAt);
        newPlayer = isNew;
        qa = player.isQa.value_or(false);
    };
    if (isNew) {
        data->Restore(nullptr);
        accept();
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
    if (Store().HasKey(key)) {
        local = Copy{Store().GetString(key), std::nullopt, true};
        local->document = ParseDocument(local->text, key);
        if (!local->document) {
            SetAside(key, local->text, "local");
            Store().DeleteKey(key);
            local.reset();
        }
    }
    if (player.data) {
        remote = Copy{*player.data, std::nullopt, false};
        remote->document = ParseDocument(remote->text, "the cloud save");
    }
    remoteSession = remote && remote->document ? LastSessionOf(*remote->document) : DateTime::MinValue();
    if (!local && !remote) {
        // An account with no save anywhere starts a profile of its own.
        data->Restore(nullptr);
        accept();
        synced = true;
        return true;
    }

    // Newer first; the remote copy wins a tie.
    std::vector<Copy*> order;
    if (local && remote && local->document && remote->document &&
        LastSessionOf(*local->document) > LastSessionOf(*remote->document))
        order = {&*local, &*remote};
    else
        order = {remote ? &*remote : nullptr, local ? &*local : nullptr};
    for (Copy* copy : order) {
        if (!copy) continue;
        try {
            if (!copy->document) throw ContentError("not a JSON object");
            data->Restore(&*copy->document);
        } catch (const std::exception& failure) {
            LogWarning("{}: {}", key, failure.what());
            SetAside(key, copy->text, copy->local ? "local" : "cloud");
            if (copy->local) Store().DeleteKey(key);
            continue;
        }
        accept();
        // A local copy that won has yet to reach the back-end.
        synced = !copy->local;
        OnLoad();
        LogInfo("Loaded: {} ({})", publicId, id);
        return true;
    }
    Store().Flush();
    manager->ShowError(SOText::Of(unreadableSave));
    LogWarning("{}: no copy of the save can be read; sign-in stops and nothing is saved", key);
    data->Reset();
    return false;
}

void SOVantorelPlayer::StoreLocal(const std::string& document) {
    Store().SetString(LocalKey(), document);
    synced = false;
}

void SOVantorelPlayer::Save() {
    if (id == 0 || deleting) return;
    std::optional<std::string> document = data->Save();
    if (!document) return;
    StoreLocal(*document);
    SaveRemote(std::move(*document));
    OnSave();
}

eng::Task<void> SOVantorelPlayer::SaveAsync() {
    if (id == 0 || deleting) co_return;
    std::optional<std::string> document = data->Save();
    if (!document) co_return;
    StoreLocal(*document);
    Store().Flush();
    SaveRemote(std::move(*document));
    if (sending) co_await queue;
}

void SOVantorelPlayer::SaveRemote(std::string document) {
    waiting = std::move(document);
    if (!sending) queue = SendQueue();
}

eng::Task<void> SOVantorelPlayer::SendQueue() {
    // The assets may be unloaded while a document is on the wire; its reply
    // then finds the player gone and the queue ends there.
    const Ref<SOVantorelPlayer> self(this);
    sending = true;
    while (waiting) {
        std::string document = std::move(*waiting);
        waiting.reset();
        const int player = id;
        if (player == 0 || !eng::HttpClient::NetworkReachable()) continue;
        bool accepted = false;
        try {
            accepted = co_await manager->SaveData(player, document);
        } catch (const std::exception& failure) {
            LogWarning("The cloud save did not go out: {}", failure.what());
        }
        if (!self) co_return;
        if (accepted) {
            if (auto parsed = ParseDocument(document, "save")) remoteSession = LastSessionOf(*parsed);
            // Only the newest document counts: a later one may be waiting.
            if (!waiting && Store().GetString(LocalKeyOf(player)) == document) synced = true;
            LogInfo("Saved async: {}", player);
        }
    }
    sending = false;
}

eng::Task<void> SOVantorelPlayer::SyncRemote() {
    if (id == 0 || synced) co_return;
    if (sending) {
        const Ref<SOVantorelPlayer> self(this);
        co_await queue;
        if (!self || synced) co_return;
    }
    if (!HasLocalData()) co_return;
    std::string local = Store().GetString(LocalKey());
    auto parsed = ParseDocument(local, LocalKey());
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
    alias = std::move(newAlias);
    co_return true;
}

eng::Task<void> SOVantorelPlayer::Delete() {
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
    if (HasLocalData()) Store().DeleteKey(LocalKey());
    Store().Flush();
    OnDelete();
    if (QuitApplication) QuitApplication();
}

eng::Task<void> SOVantorelPlayer::QA_RemoveDays(int days) {
    const Ref<SOVantorelPlayer> self(this);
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
    schema.Field("data", &SOVantorelPlayer::data)
        .Field("manager", &SOVantorelPlayer::manager)
        .Field("unreadableSave", &SOVantorelPlayer::unreadableSave);
}

}  // namespace Brackenspire::Vantorel
