/*
 * Wraps the REST calls of the players asset so that the signed-in player gets plain results
 * instead of exceptions. Sign-in, account creation, alias change and deletion share one shape:
 * check the network, await the call, raise the success event, or keep the exception and turn it
 * into a log line, a failure event and a popup through Sort. SaveData differs: it shows no popup
 * and lets failures other than a refused request reach its caller.
 */
#include "game/backend/so_vantorel_player_manager.h"

#include "game/backend/names.h"

namespace Brackenspire::Vantorel {

namespace {
const bool registered = RegisterClasses<SOVantorelPlayerManager>();
}  // namespace

SOVantorelPlayerManager::Report SOVantorelPlayerManager::Sort(std::exception_ptr failure, bool readErrorBody) const {
    // Rethrowing lets the catch clauses pick the kind of failure. The specific types stand before
    // std::exception, which would otherwise take them first.
    try {
        std::rethrow_exception(failure);
    } catch (const NotConnectedException& offline) {
        return {offline.what(), SOText::Of(notConnectedError)};
    } catch (const RequestException& refused) {
        std::string message = refused.what();
        std::optional<std::string> own;
        // The back-end's own message replaces the exception's text only when the caller asked for
        // the body and it holds one. With no failureTexts assigned, the popup shows the same
        // message as the log.
        if (readErrorBody && refused.response.error) own = refused.response.error->Message();
        if (own) message = *own;
        // The player reads the back-end's own words, or plain ones for the kind of failure.
        return {message, failureTexts ? failureTexts->For(refused, own.value_or("")) : message};
    } catch (const std::exception& other) {
        return {other.what(), failureTexts ? failureTexts->For(other) : other.what()};
    }
}

eng::Task<std::optional<Player>> SOVantorelPlayerManager::SignIn(std::shared_ptr<const Auth::Identity> identity,
                                                                 Loading onLoading, Progress onProgress) {
    if (onLoading) onLoading(SOText::Of(searchingPlayer));
    std::exception_ptr failure;
    try {
        RequireNetwork();
        std::optional<Player> player = co_await vantorelPlayers->Load(identity, std::move(onProgress));
        // Keeps "no such account" apart from a failure: the caller creates an account for id 0 but
        // stops on none. OnSignIn is not raised for it.
        if (!player) co_return Player{};
        OnSignIn(*identity, *player);
        co_return player;
    } catch (...) {
        // Kept so that the reporting runs after the handler has ended, on one path for all
        // failures.
        failure = std::current_exception();
    }
    // The error body is ignored here, so the report uses the exception's text; CreateAccount and
    // ChangeAlias do read it.
    Report report = Sort(failure, false);
    LogError("{}", report.message);
    OnSigInFailed(*identity, report.message);
    ShowError(report.popup);
    co_return std::nullopt;
}

eng::Task<std::optional<Player>> SOVantorelPlayerManager::CreateAccount(std::shared_ptr<const Auth::Identity> identity,
                                                                        Loading onLoading, Progress onProgress) {
    if (onLoading) onLoading(SOText::Of(creatingPlayer));
    std::exception_ptr failure;
    try {
        RequireNetwork();
        Player player =
            co_await vantorelPlayers->Create(identity, SOVantorelPlayers::GenerateAlias(), std::move(onProgress));
        OnRegister(*identity, player);
        co_return player;
    } catch (...) {
        failure = std::current_exception();
    }
    Report report = Sort(failure, true);
    LogError("{}", report.message);
    OnRegisterFailed(*identity, report.message);
    ShowError(report.popup);
    co_return std::nullopt;
}

eng::Task<bool> SOVantorelPlayerManager::ChangeAlias(int playerId, std::string alias) {
    std::exception_ptr failure;
    try {
        RequireNetwork();
        // Passes a copy, because both the success and the failure event still need the alias.
        co_await vantorelPlayers->ChangeAlias(playerId, alias);
        OnChangeAlias(playerId, alias);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    Report report = Sort(failure, true);
    LogError("{}", report.message);
    OnChangeAliasFailed(alias, report.message);
    ShowError(report.popup);
    co_return false;
}

eng::Task<bool> SOVantorelPlayerManager::SaveData(int playerId, std::string data) {
    // Stands outside the try, so being offline throws to the caller, where the player's send loop
    // logs it and carries on.
    RequireNetwork();
    // The reply may find the manager unloaded: nobody is left to tell then.
    const Ref<SOVantorelPlayerManager> self(this);
    try {
        co_await vantorelPlayers->SaveData(playerId, std::move(data));
    } catch (const RequestException& refused) {
        // The log line needs no member and is written even when the manager is gone; the event is
        // raised only while it still exists.
        LogError("{}", refused.what());
        if (self) OnSaveFailed(refused.what());
        co_return false;
    }
    if (self) OnSave(playerId);
    co_return true;
}

eng::Task<bool> SOVantorelPlayerManager::DeletePlayer(int playerId) {
    std::exception_ptr failure;
    try {
        RequireNetwork();
        co_await vantorelPlayers->Delete(playerId);
        // Raised before the result reaches the player, which clears the device's copy only after
        // true.
        OnDelete(playerId);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    Report report = Sort(failure, false);
    LogError("{}", report.message);
    OnDeleteFailed(playerId, report.message);
    ShowError(report.popup);
    co_return false;
}

void SOVantorelPlayerManager::Describe(Schema<SOVantorelPlayerManager>& schema) {
    // errorTitle, errorAction, notConnectedError and failureTexts are not declared in this class
    // but come with its bases; they are listed here so that they are set along with its own
    // fields.
    schema.Field("vantorelPlayers", &SOVantorelPlayerManager::vantorelPlayers)
        .Field("searchingPlayer", &SOVantorelPlayerManager::searchingPlayer)
        .Field("creatingPlayer", &SOVantorelPlayerManager::creatingPlayer)
        .Field("errorTitle", &SOVantorelPlayerManager::errorTitle)
        .Field("errorAction", &SOVantorelPlayerManager::errorAction)
        .Field("notConnectedError", &SOVantorelPlayerManager::notConnectedError)
        .Field("failureTexts", &SOVantorelPlayerManager::failureTexts);
}

}  // namespace Brackenspire::Vantorel
