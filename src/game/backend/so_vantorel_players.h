#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/backend/identity.h"
#include "game/backend/json_environment.h"
#include "game/backend/player_record.h"

namespace Brackenspire::Vantorel {

/// The REST calls on "players". Failures are not caught here: a refused
/// request fails with `RequestException`. Every text that goes into a query
/// or a JSON body is escaped.
class SOVantorelPlayers final : public DataAsset {
public:
    using Progress = std::function<void(float)>;

    static DateTime Now();
    /// "yyyy-MM-dd HH:mm:ss" of the trusted clock.
    static std::string NowFormated();
    /// "!" and the time as yyMMddHHmmss and a letter from the milliseconds.
    static std::string GenerateAlias(DateTime now = Now());
    /// The platform's name as the back-end records it.
    static std::string DeviceName();

    eng::Task<std::optional<Player>> Search(std::shared_ptr<const Auth::Identity> identity, Progress onProgress);
    /// Search, then record this sign-in.
    eng::Task<std::optional<Player>> Load(std::shared_ptr<const Auth::Identity> identity, Progress onProgress);
    eng::Task<Player> Create(std::shared_ptr<const Auth::Identity> identity, std::string alias, Progress onProgress);
    eng::Task<void> SaveData(int userId, std::string data);
    eng::Task<void> ChangeAlias(int userId, std::string alias);
    eng::Task<void> Delete(int userId);
    eng::Task<void> ResetResources(int userId);

    /// The bodies, as sent.
    static std::string LoginTouchBody(const std::string& now);
    static std::string SaveBody(const std::string& data);

    static void Describe(Schema<SOVantorelPlayers>& schema);

private:
    SOVantorelConnector* connector = nullptr;
    std::string mailDomain = "players.local";
};

}  // namespace Brackenspire::Vantorel
