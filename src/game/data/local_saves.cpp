/*
 * Wraps the device's key-value store in calls that fix the key for each kind of save, and keeps
 * apart, in memory, a note on how the store was found at the start. Most writes leave durability
 * to a later Flush, while DropResume flushes by itself. The resume look-ups and both open-request
 * calls first ask Available and do without a store; the profile, granted-purchase and account
 * calls go straight to it.
 */
#include "game/data/local_saves.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/storage/device_store.h"

namespace Brackenspire::Data {

namespace {

eng::KeyValueStore& Store() { return eng::DeviceStore::Get(); }

std::string AccountKey(std::string_view publicId) { return "Account." + std::string(publicId); }

struct StartState {
    LocalSaves::Found found = LocalSaves::Found::Intact;
    std::string setAsideAs;
};

StartState& AtStart() {
    // Outlives every run: what the device's saves were found like as the program started.
    static StartState state;
    return state;
}

std::optional<std::string> Read(const std::string& key) {
    // Asking HasKey first keeps an absent key distinct from a stored empty text.
    if (!Store().HasKey(key)) return std::nullopt;
    return Store().GetString(key);
}

}  // namespace

bool LocalSaves::Available() { return eng::DeviceStore::Installed(); }

std::optional<std::string> LocalSaves::Profile(int playerId) { return Read(ProfileKey(playerId)); }

void LocalSaves::StoreProfile(int playerId, std::string_view document) {
    Store().SetString(ProfileKey(playerId), document);
}

void LocalSaves::DeleteProfile(int playerId) { Store().DeleteKey(ProfileKey(playerId)); }

std::string LocalSaves::SetAside(const std::string& key, std::string_view text, std::string_view reason) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The microsecond stamp keeps copies of one key made at different moments apart, so a later
    // one does not overwrite an earlier. The entry under the original key is left in place.
    const std::string aside = key + ".unreadable." + std::to_string(stamp);
    Store().SetString(aside, text);
    eng::LogWarning("{}: the {} copy cannot be read; kept as {}", key, reason, aside);
    return aside;
}

bool LocalSaves::HasResume(int playerId) { return Available() && Store().HasKey(ResumeKey(playerId)); }

std::optional<std::string> LocalSaves::Resume(int playerId) {
    if (!Available()) return std::nullopt;
    return Read(ResumeKey(playerId));
}

void LocalSaves::StoreResume(int playerId, std::string_view snapshot) {
    Store().SetString(ResumeKey(playerId), snapshot);
}

void LocalSaves::DropResume(int playerId) {
    // With no snapshot, or no store, there is nothing to delete, and the log line and the flush
    // are spared.
    if (!HasResume(playerId)) return;
    Store().DeleteKey(ResumeKey(playerId));
    eng::LogInfo("The stored run of player {} is dropped", playerId);
    Store().Flush();
}

std::string LocalSaves::GrantedTransactions() { return Store().GetString(GrantedKey); }

void LocalSaves::StoreGrantedTransactions(std::string_view list) { Store().SetString(GrantedKey, list); }

std::string LocalSaves::OpenRequests() { return Available() ? Store().GetString(OpenRequestsKey) : std::string(); }

void LocalSaves::StoreOpenRequests(std::string_view list) {
    if (!Available()) return;
    if (list.empty())
        Store().DeleteKey(OpenRequestsKey);
    else
        Store().SetString(OpenRequestsKey, list);
}

void LocalSaves::RememberAccount(std::string_view publicId, int playerId) {
    // AccountOf reads 0 and below as no account, so such ids are not stored.
    if (publicId.empty() || playerId <= 0) return;
    // Writes only on a change, so repeated sign-ins to the same account leave the store untouched.
    if (Store().GetInt(AccountKey(publicId)) != playerId) Store().SetInt(AccountKey(publicId), playerId);
}

std::optional<int> LocalSaves::AccountOf(std::string_view publicId) {
    const int id = Store().GetInt(AccountKey(publicId));
    if (id <= 0) return std::nullopt;
    return id;
}

void LocalSaves::ForgetAccount(std::string_view publicId) { Store().DeleteKey(AccountKey(publicId)); }

bool LocalSaves::Flush() { return Store().Flush(); }

// Replaces both values together, so a note without a name also clears an earlier one. Until it is
// called, StoreFound answers Intact.
void LocalSaves::NoteStoreFound(Found found, std::string setAsideAs) { AtStart() = {found, std::move(setAsideAs)}; }

LocalSaves::Found LocalSaves::StoreFound() { return AtStart().found; }

const std::string& LocalSaves::StoreSetAsideAs() { return AtStart().setAsideAs; }

}  // namespace Brackenspire::Data
