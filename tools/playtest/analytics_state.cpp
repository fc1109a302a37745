// The state's `analytics`, `attribution` and `buttonsUsed` parts: what the
// built-in back-end has stored of the game's analytics, and what the
// attribution service was handed, each by event name; and the names of the
// buttons the screens reported as used, in order.

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/data_asset.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/analytics/so_attribution_analytics_service.h"
#include "game/ui/kit/analytics_events.h"
#include "game_state.h"
#include "platform/device_services.h"

namespace playtest {

namespace {

using Json = nlohmann::ordered_json;

/// {"NAME": [{"playerId", "payload"}, ...]} in the order stored; empty without a built-in back-end.
std::string AnalyticsPart() {
    const std::filesystem::path folder = Platform::DeviceServices::DataFolder();
    const std::filesystem::path file = folder / "server" / "vantorel.sqlite";
    if (folder.empty() || !std::filesystem::exists(file)) return {};
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {};
    }
    Json events = Json::object();
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT event FROM analytics ORDER BY id", -1, &rows, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            Json event = Json::parse(text ? text : "null", nullptr, false);
            if (!event.is_object() || !event.contains("name") || !event["name"].is_string()) continue;
            const std::string name = event["name"];
            events[name].push_back(Json{{"playerId", event.value("playerId", Json())},
                                        {"sessionId", event.value("sessionId", Json())},
                                        {"payload", event.value("payload", Json())}});
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return events.dump();
}

/// {"NAME": [{"token", "parameters"}, ...]}: each tracked line, named by its token.
std::string AttributionPart() {
    const std::filesystem::path folder = Platform::DeviceServices::DataFolder();
    if (folder.empty()) return {};
    using Drovenix::Services::Analytics::SOAttributionAnalyticsService;
    const auto& channel = eng::Assets::Load<SOAttributionAnalyticsService>("data/analytics/attribution");
    Json events = Json::object();
    std::ifstream in(folder / "attribution.log");
    for (std::string line; std::getline(in, line);) {
        // "TIME TOKEN {PARAMETERS}"
        const std::size_t tokenAt = line.find(' ');
        const std::size_t parametersAt = tokenAt == std::string::npos ? tokenAt : line.find(' ', tokenAt + 1);
        if (parametersAt == std::string::npos) continue;
        const std::string token = line.substr(tokenAt + 1, parametersAt - tokenAt - 1);
        std::string name = "unknown";
        for (std::size_t i = 0; i < SOAttributionAnalyticsService::EventCount; ++i) {
            const auto event = static_cast<SOAttributionAnalyticsService::Events>(i);
            if (channel.Token(event) == token) name = std::string(eng::NameOf(event));
        }
        events[name].push_back(
            Json{{"token", token}, {"parameters", Json::parse(line.substr(parametersAt + 1), nullptr, false)}});
    }
    return events.dump();
}

using Drovenix::Services::Analytics::AnalyticsButtonUsedEvent;
using Drovenix::Services::Analytics::AnalyticsButtonUsedListener;

Json usedButtons = Json::array();
// Heard from the start of the process, as the channels hear them.
const eng::Subscription usedHeard =
    AnalyticsButtonUsedEvent::OnButtonUsed.Subscribe([](const std::string& id) { usedButtons.push_back(id); });
const eng::Subscription clickHeard =
    AnalyticsButtonUsedListener::OnClick.Subscribe([](const std::string& id) { usedButtons.push_back(id); });

std::string ButtonsPart() { return usedButtons.dump(); }

const bool registered = GameState::AddPart("analytics", &AnalyticsPart) &&
                        GameState::AddPart("attribution", &AttributionPart) &&
                        GameState::AddPart("buttonsUsed", &ButtonsPart);

}  // namespace

}  // namespace playtest
