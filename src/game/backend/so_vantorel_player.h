#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/backend/so_vantorel_player_manager.h"
#include "game/data/user/so_user_data.h"

namespace Brackenspire::Vantorel {

/// The player signed in to the back-end and the only road of the profile to
/// storage: every save writes the profile document to the device under
/// "SavedData_{id}" and sends it as the cloud save. Sign-in loads the remote
/// copy, or the local one when it is strictly newer (to the tick).
///
/// Nothing is stored before a sign-in has read a document whole (or started a
/// profile for an account with no save anywhere): the id stays 0 until then.
/// A copy that cannot be read is set aside under another key, never deleted,
/// and the other copy is used; when neither reads, sign-in fails with a popup.
/// A back-end that lost the account (a new, empty store) gets the device's
/// copy as the new account's save, and a device that lost its store gets the
/// back-end's; either way the player is told what came back.
///
/// Remote saves go out one at a time: a save made while one is in flight
/// waits, and only the latest waiting document is sent after it, so the
/// back-end never ends on an older copy than the device's.
class SOVantorelPlayer final : public DataAsset {
public:
    using Loading = SOVantorelPlayerManager::Loading;
    using Progress = SOVantorelPlayerManager::Progress;

    Event<> OnLogin;
    Event<> OnRegister;
    Event<> OnLoad;
    Event<> OnSave;
    Event<> OnDelete;

    int Id() const { return id; }
    const std::string& PublicId() const { return publicId; }
    const std::string& Alias() const { return alias; }
    bool IsQa() const { return qa; }
    bool IsNew() const { return newPlayer; }
    Data::User::SOUserData& Data() const { return *data; }
    DateTime CreatedAt() const { return createdAt; }
    void SetCreatedAt(DateTime date);
    bool Synced() const { return synced; }
    /// Whether a remote save is under way or waiting.
    bool Sending() const { return sending; }

    std::string LocalKey() const { return LocalKeyOf(id); }
    static std::string LocalKeyOf(int playerId) { return "SavedData_" + std::to_string(playerId); }
    bool HasLocalData() const;

    void Reset();
    eng::Task<bool> SignIn(std::shared_ptr<const Auth::Identity> identity, Loading onLoading, Progress onProgress);
    void Save();
    eng::Task<void> SaveAsync();
    /// Sends the stored local copy when the back-end is not known to hold it
    /// and it is newer than the back-end's; never an older or absent copy.
    eng::Task<void> SyncRemote();
    eng::Task<bool> ChangeAlias(std::string alias);
    eng::Task<void> Delete();
    eng::Task<void> QA_RemoveDays(int days);

    /// "LastSession" of a document, to the tick; the smallest date when absent.
    static DateTime LastSessionOf(const JsonDocument& document);

    /// Ends the application after a deletion; the program sets it.
    static inline std::function<void()> QuitApplication;

    static void Describe(Schema<SOVantorelPlayer>& schema);

    /// What sign-in brought back after a loss (the device's copy to a back-end
    /// that forgot the player, or the back-end's to a device that lost its
    /// store), once, for the login to tell the player.
    std::optional<std::string> TakeNotice();

private:
    /// A readable profile document stored on the device under a player id.
    struct DeviceCopy {
        int playerId = 0;
        std::string text;
        JsonDocument document;
        DateTime session;
    };
    bool Load(const Player& player, bool isNew);
    std::optional<DeviceCopy> DeviceCopyOf(const Player& player) const;
    bool RestoreFrom(DeviceCopy& copy, const std::string& key);
    void Tell(const Data::SOText* text);
    void StoreLocal(const std::string& document);
    /// Queues a document for the back-end; the one in flight goes on.
    void SaveRemote(std::string document);
    eng::Task<void> SendQueue();

    int id = 0;
    std::string publicId;
    std::string alias;
    std::int64_t createdAtView = 0;
    bool qa = false;
    bool newPlayer = false;
    Data::User::SOUserData* data = nullptr;
    SOVantorelPlayerManager* manager = nullptr;
    Data::SOText* unreadableSave = nullptr;
    Data::SOText* recoveredFromDevice = nullptr;
    Data::SOText* recoveredFromBase = nullptr;
    Data::SOText* recoveredAfterDamage = nullptr;
    std::optional<std::string> notice;

    DateTime createdAt = DateTime::MaxValue();
    bool synced = false;
    bool deleting = false;
    bool sending = false;
    std::optional<std::string> waiting;
    eng::Task<void> queue;
    /// "LastSession" of the newest copy the back-end is known to hold.
    DateTime remoteSession;
};

}  // namespace Brackenspire::Vantorel
