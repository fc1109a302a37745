// give: hands the player of the running level an item or a power-up, as a level-up card would.
// wheel: opens the loot wheel as an opened wheel chest does, with its odds.
// hurt: takes life from the player as a blow would.
// place: a copy of a template (a chest, a prop, a pickup) beside the player.
// The state's `gear` part: the power-ups the player holds, with their levels, in equip order.

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "engine/assets/content.h"
#include "engine/scene/templates.h"
#include "game/items/item_inventory.h"
#include "game/loot/chest.h"
#include "game/power_ups/power_up.h"
#include "game/run/game_manager.h"
#include "game/run/gear_offer.h"
#include "game/run/player.h"
#include "game/run/tables/so_ingame_gear.h"
#include "game/run/tables/so_player_data.h"
#include "game/run/tables/so_recipes.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"
#include "game_state.h"
#include "playthrough.h"

namespace playtest {

namespace {

// A power-up goes through the run's catalogue and its player data, as a card's does.
void GivePowerUp(Drovenix::PowerUps::PowerUp& powerUp, Drovenix::Gameplay::Player& player,
                 Drovenix::Gameplay::GameManager& manager) {
    auto* playerData = manager.PlayerData();
    if (!player.PowerUpInventory || !playerData) throw CommandFailed("no player with power-ups in this scene");
    const auto& gears = eng::Assets::Load<Drovenix::Gameplay::SOIngameGears>("data/run/gear/gears");
    const auto* listed = gears.PowerUps() ? gears.PowerUps()->GetPowerUp(powerUp.Name) : nullptr;
    if (!listed || listed->Template() != &powerUp)
        throw CommandFailed(fmt::format("the run's catalogue offers no {}", eng::NameOf(powerUp.Name)));
    Drovenix::Gameplay::GearOffer(*playerData, gears, nullptr).GrantPowerUp(powerUp.Name, *player.PowerUpInventory);
}

// A held item goes up a level; otherwise the template is set to level 0 and equipped.
void Give(Playthrough& game, const Line& line) {
    game.RequireRunning();
    const std::string& path = TextArg(line, 0);
    if (!eng::Content::Exists(path)) throw CommandFailed(fmt::format("no template '{}'", path));
    auto* manager = Drovenix::Gameplay::GameManager::Instance();
    auto* player = manager ? manager->GetPlayer() : nullptr;
    if (!player) throw CommandFailed("no player in this scene");
    if (auto* powerUp = eng::Templates::Get(path).Get<Drovenix::PowerUps::PowerUp>()) {
        GivePowerUp(*powerUp, *player, *manager);
        game.Step();
        return;
    }
    // A weapon as a card grants it: a held one gains a level, an evolution takes its base weapon's place.
    if (auto* weapon = eng::Templates::Get(path).Get<Drovenix::Weapons::Weapon>()) {
        auto* data = manager->PlayerData();
        if (!player->WeaponsInventory || !data) throw CommandFailed("no player with weapons in this scene");
        const auto& gears = eng::Assets::Load<Drovenix::Gameplay::SOIngameGears>("data/run/gear/gears");
        const auto& recipes = eng::Assets::Load<Drovenix::Gameplay::SORecipes>("data/run/recipes");
        Drovenix::Gameplay::GearOffer(*data, gears, &recipes)
            .GrantWeapon(weapon->Name, *player->WeaponsInventory, nullptr);
        game.Step();
        return;
    }
    if (!player->ItemsInventory) throw CommandFailed("no player with items in this scene");
    auto* item = eng::Templates::Get(path).Get<Drovenix::Items::Item>();
    if (!item) throw CommandFailed(fmt::format("'{}' holds no item or power-up", path));
    Drovenix::Items::ItemInventory& inventory = *player->ItemsInventory;
    // The run's player data learns it too, so that the cards and the wheel count it as held.
    auto* data = manager->PlayerData();
    if (Drovenix::Items::Item* held = inventory.GetItemByName(item->Name)) {
        held->SetLevel(held->Level() + 1);
        if (auto* entry = data ? data->GetItem(item->Name) : nullptr) entry->Level = held->Level();
    } else {
        item->SetLevel(0);
        inventory.EquipItem(*item);
        if (data && !data->GetItem(item->Name)) data->Items().push_back({item->Name, 0});
    }
    game.Step();
}

const bool registered = Commands::Add({"give", "give TEMPLATE", 1, 1, &Give});

// The odds are the chest's: below X5 five pointers, below X3 three, else one.
void Wheel(Playthrough& game, const Line& line) {
    game.RequireRunning();
    Drovenix::Loot::WheelRequest::Ask(
        eng::Runtime::Active(),
        Drovenix::Gameplay::LootWheelOdds{std::stof(TextArg(line, 0)), std::stof(TextArg(line, 1)), 0});
    game.Step();
}

const bool registeredWheel = Commands::Add({"wheel", "wheel X3PROB X5PROB", 2, 2, &Wheel});

// place TEMPLATE DX DY: the copy lies DX, DY units from the survivor, as a chest or a drop would.
void Place(Playthrough& game, const Line& line) {
    game.RequireRunning();
    auto* manager = Drovenix::Gameplay::GameManager::Instance();
    auto* player = manager ? manager->GetPlayer() : nullptr;
    if (!player) throw CommandFailed("no player in this scene");
    const std::string& path = TextArg(line, 0);
    if (!eng::Content::Exists(path)) throw CommandFailed(fmt::format("no template '{}'", path));
    const eng::Vec2 at = player->Object().Position2D() + eng::Vec2{static_cast<float>(NumberArg(line, 1, "DX")),
                                                                   static_cast<float>(NumberArg(line, 2, "DY"))};
    eng::SceneObject& made = eng::Instantiate(eng::Templates::Get(path), nullptr);
    made.SetPosition(eng::Vec3{at.x, at.y, 0});
    game.Step();
}

const bool registeredPlace = Commands::Add({"place", "place TEMPLATE DX DY", 3, 3, &Place});

void Hurt(Playthrough& game, const Line& line) {
    game.RequireRunning();
    auto* manager = Drovenix::Gameplay::GameManager::Instance();
    auto* player = manager ? manager->GetPlayer() : nullptr;
    if (!player) throw CommandFailed("no player in this scene");
    Drovenix::Gameplay::ApplyHit(*player, Drovenix::Gameplay::Hit::Of(-static_cast<float>(NumberArg(line, 0, "life"))));
    game.Step();
}

const bool registeredHurt = Commands::Add({"hurt", "hurt LIFE", 1, 1, &Hurt});

std::string GearPart() {
    auto* manager = Drovenix::Gameplay::GameManager::Instance();
    auto* player = manager ? manager->GetPlayer() : nullptr;
    if (!player || !player->PowerUpInventory) return {};
    nlohmann::ordered_json powerUps = nlohmann::ordered_json::array();
    for (const auto& [type, powerUp] : player->PowerUpInventory->PowerUps())
        if (powerUp) powerUps.push_back({{"kind", eng::NameOf(powerUp->Name)}, {"level", powerUp->Level()}});
    nlohmann::ordered_json gear;
    gear["powerUps"] = std::move(powerUps);
    return gear.dump();
}

const bool registeredGear = GameState::AddPart("gear", &GearPart);

}  // namespace

}  // namespace playtest
