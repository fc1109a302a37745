#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Brackenspire::Data {

/// The one keeper of what the game keeps for a player in the device's
/// key-value store: the profile document ("SavedData_{id}"), the snapshot of
/// an interrupted run ("ResumeData{id}"), the real-money purchases granted
/// but not yet closed by the store ("Shop.GrantedTransactions"), the
/// purchase requests not yet answered ("Shop.OpenRequests") and the
/// account this installation last signed in as. Everyone else reads and
/// writes them here, so that the keys, the flushes and the setting aside of
/// an unreadable copy are decided in one place.
///
/// Writes become durable at `Flush` or at the end of the frame; a write the
/// disk refuses stays in memory and is tried again (see `eng::KeyValueStore`).
class LocalSaves final {
public:
    /// Whether the program installed a store (tests of rules alone may not).
    static bool Available();

    static std::string ProfileKey(int playerId) { return "SavedData_" + std::to_string(playerId); }
    static std::optional<std::string> Profile(int playerId);
    static void StoreProfile(int playerId, std::string_view document);
    static void DeleteProfile(int playerId);
    /// Keeps an unreadable copy under a key of its own and returns that key;
    /// nothing a player had is ever deleted for being unreadable.
    static std::string SetAside(const std::string& key, std::string_view text, std::string_view reason);

    static std::string ResumeKey(int playerId) { return "ResumeData" + std::to_string(playerId); }
    static bool HasResume(int playerId);
    static std::optional<std::string> Resume(int playerId);
    static void StoreResume(int playerId, std::string_view snapshot);
    /// Drops the snapshot and makes that durable at once, so that a run that
    /// ended or was declined can never be resumed.
    static void DropResume(int playerId);

    static constexpr const char* GrantedKey = "Shop.GrantedTransactions";
    static std::string GrantedTransactions();
    static void StoreGrantedTransactions(std::string_view list);

    /// The purchase and claim requests whose answer is not yet in the
    /// profile (see `Shop::Products::OpenRequests`); empty text drops the key.
    static constexpr const char* OpenRequestsKey = "Shop.OpenRequests";
    static std::string OpenRequests();
    static void StoreOpenRequests(std::string_view list);

    /// Remembers which back-end account this installation signed in as, so
    /// that a back-end that lost it (a new, empty store) gets the device's
    /// copy back under the account it makes anew.
    static void RememberAccount(std::string_view publicId, int playerId);
    static std::optional<int> AccountOf(std::string_view publicId);
    static void ForgetAccount(std::string_view publicId);

    /// Makes every write so far durable; false when the disk refused them.
    static bool Flush();

    /// How the program found the device store at its start, so that sign-in
    /// can tell the player what it brought back.
    enum class Found { Intact, Missing, Damaged };
    static void NoteStoreFound(Found found, std::string setAsideAs = {});
    static Found StoreFound();
    /// The file name the damaged store was set aside as.
    static const std::string& StoreSetAsideAs();
};

}  // namespace Brackenspire::Data
