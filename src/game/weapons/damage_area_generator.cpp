/*
 * Keeps a repeating timer in startTime: Start backdates it, Update spawns an area and restarts it,
 * and disabling the weapon raises an event for listeners.
 */
#include "game/weapons/damage_area_generator.h"

#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/so_character_data.h"
#include "game/enemies/damage_area.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/weapons/enemy/enemy_weapon_tools.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<DamageAreaGenerator>();
}

void DamageAreaGenerator::Describe(Schema<DamageAreaGenerator>& schema) {
    schema.Base<Weapon>()
        .Field("damageArea", &DamageAreaGenerator::damageArea)
        .Field("generationTime", &DamageAreaGenerator::generationTime);
}

// Backdating by a whole interval uses up the first wait: at time 10 with a generationTime of 4,
// startTime becomes 6.
void DamageAreaGenerator::Start() { startTime = Gameplay::GameNow() - generationTime; }

void DamageAreaGenerator::Update() {
    if (!damageArea || !EnemyWeapons::Due(startTime, generationTime)) return;
    const Vec3 at = owner ? owner->Object().Position() : Object().Position();
    auto& area = Instantiate(*damageArea, nullptr);
    area.Object().SetPosition(at);
    // The next wait counts from the actual spawn, so time lost to a late frame is not made up.
    startTime = Gameplay::GameNow();
    const Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this);
    // Without a player the area gets its own position as the point to turn to.
    area.Setup(player ? player->Object().Position() : at, this);
}

void DamageAreaGenerator::AreaGeneratorDisabled() {
    if (OnAreaGeneratorDisabled.HasSubscribers()) OnAreaGeneratorDisabled();
}

void DamageAreaGenerator::OnDisable() { AreaGeneratorDisabled(); }

}  // namespace Drovenix::Weapons
