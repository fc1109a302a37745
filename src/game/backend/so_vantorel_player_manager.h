#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "game/backend/failure_texts.h"
#include "game/backend/so_vantorel_players.h"
#include "game/data/so_text.h"

namespace Brackenspire::Vantorel {

/// The account front that the signed-in player calls. It shows its loading
/// texts, refuses to start offline, and reports every failure the same way:
/// an error in the log, its failure event, and an error popup. Its tasks do
/// not fail for what they handle; they give none or false instead.
class SOVantorelPlayerManager final : public DataAsset, public BackEndFailurePopup {
public:
    using Loading = std::function<void(const std::string&)>;
    using Progress = std::function<void(float)>;

    Event<const Auth::Identity&, const Player&> OnSignIn;
    Event<const Auth::Identity&, const Player&> OnRegister;
    Event<int, const std::string&> OnChangeAlias;
    Event<int> OnSave;
    Event<int> OnDelete;
    Event<const Auth::Identity&, const std::string&> OnSigInFailed;
    Event<const Auth::Identity&, const std::string&> OnRegisterFailed;
    Event<const std::string&, const std::string&> OnChangeAliasFailed;
    Event<const std::string&> OnSaveFailed;
    Event<int, const std::string&> OnDeleteFailed;

    /// The account, a record with id 0 when there is none yet, or none on failure.
    eng::Task<std::optional<Player>> SignIn(std::shared_ptr<const Auth::Identity> identity, Loading onLoading,
                                            Progress onProgress);
    eng::Task<std::optional<Player>> CreateAccount(std::shared_ptr<const Auth::Identity> identity, Loading onLoading,
                                                   Progress onProgress);
    eng::Task<bool> ChangeAlias(int playerId, std::string alias);
    /// False when the back-end refused; fails with `NotConnectedException` offline.
    eng::Task<bool> SaveData(int playerId, std::string data);
    eng::Task<bool> DeletePlayer(int playerId);

    SOVantorelPlayers& Players() const { return *vantorelPlayers; }

    static void Describe(Schema<SOVantorelPlayerManager>& schema);

private:
    /// The log and event message, and the popup text, of a failure.
    struct Report {
        std::string message;
        std::string popup;
    };
    Report Sort(std::exception_ptr failure, bool readErrorBody) const;

    SOVantorelPlayers* vantorelPlayers = nullptr;
    Data::SOText* searchingPlayer = nullptr;
    Data::SOText* creatingPlayer = nullptr;
};

}  // namespace Brackenspire::Vantorel
