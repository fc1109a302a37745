// pasive: hands the survivor of the running level a passive ability, as a piece of gear that carries it
// would at the run's start: the run's passive list learns it and the run's passive controller builds it.
// The state's `pasives` part: every passive ability at work, "Behaviour values", in the order of their values.

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "engine/assets/content.h"
#include "engine/assets/data_asset.h"
#include "engine/scene/runtime.h"
#include "game/pasives/gear_pasive_controller.h"
#include "game/run/game_manager.h"
#include "game/run/tables/so_player_data.h"
#include "game_state.h"
#include "playthrough.h"

namespace playtest {

namespace {

using Brackenspire::Pasives::GearPasiveController;

GearPasiveController* Controller() {
    const auto found = eng::Runtime::Active().FindObjectsOfType<GearPasiveController>();
    return found.empty() ? nullptr : found.front();
}

// pasive TYPE VALUES: TYPE is a `PasiveType` name, VALUES the path of its values asset.
void GivePasive(Playthrough& game, const Line& line) {
    game.RequireRunning();
    const auto type = eng::ParseEnum<Brackenspire::PasiveType>(TextArg(line, 0));
    if (!type) throw CommandFailed(fmt::format("no passive ability '{}'", TextArg(line, 0)));
    const std::string& path = TextArg(line, 1);
    if (!eng::Content::Exists(path)) throw CommandFailed(fmt::format("no values '{}'", path));
    auto* values = &eng::Assets::Load<Brackenspire::SOPasiveValues>(path);
    auto* manager = Drovenix::Gameplay::GameManager::Instance();
    auto* data = manager ? manager->PlayerData() : nullptr;
    GearPasiveController* controller = Controller();
    if (!data || !controller) throw CommandFailed("no run with passive abilities in this scene");
    if (controller->Find(values)) throw CommandFailed(fmt::format("'{}' is at work already", path));
    const Brackenspire::Data::Gameplay::SOPlayerData::PasiveEntry entry{*type, values};
    data->Pasives().push_back(entry);
    controller->AddPasive(entry);
    if (!controller->Find(values)) throw CommandFailed(fmt::format("'{}' was not built", path));
    game.Step();
}

const bool registered = Commands::Add({"pasive", "pasive TYPE VALUES", 2, 2, &GivePasive});

std::string PasivesPart() {
    const GearPasiveController* controller = Controller();
    if (!controller) return {};
    std::vector<std::string> lines;
    for (const auto& [values, pasive] : controller->Pasives())
        if (values && pasive) lines.push_back(fmt::format("{} {}", pasive->Class().Name(), values->AssetPath()));
    std::ranges::sort(lines, [](const std::string& a, const std::string& b) {
        return a.substr(a.find(' ')) < b.substr(b.find(' '));
    });
    return nlohmann::json(lines).dump();
}

const bool registeredPart = GameState::AddPart("pasives", &PasivesPart);

}  // namespace

}  // namespace playtest
