/*
 * Gives the enemy weapons their aim, timing, shot copies and reinforcements as free functions that
 * keep no state of their own.
 */
#include "game/weapons/enemy/enemy_weapon_tools.h"

#include <glm/geometric.hpp>

#include "game/characters/character_controller.h"
#include "game/characters/character_factory.h"
#include "game/common/vectors.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons::EnemyWeapons {

Vec2 DirectionToPlayer(const SceneObject& in, Vec3 from) {
    const Gameplay::RunContext* run = Gameplay::RunContext::Of(in);
    const Gameplay::Player* player = run ? run->ThePlayer() : nullptr;
    if (!player) return {0, 0};
    return Vec2(Unit(player->Object().Position() - from));
}

// With last 4 and period 2 this is false at 6 and true just after; even a zero period waits for
// the clock to move.
bool Due(float last, float period) { return Gameplay::GameNow() > last + period; }

Projectile& Shoot(const Projectile& shot, Vec3 at) {
    // The copy has a place but no direction yet; the caller goes on to SetupProjectile.
    Projectile& made = Instantiate(shot, nullptr);
    made.Object().SetPosition(at);
    return made;
}

Gameplay::CharacterController* CallIn(const Component& by, Gameplay::SOCharacterData& data,
                                      const Gameplay::CharacterController& controller, Vec3 at) {
    Gameplay::GameManager* manager = Gameplay::RunContext::ManagerOf(by);
    Gameplay::CharacterFactory* factory = manager ? manager->GetCharacterFactory() : nullptr;
    if (!factory) return nullptr;
    Gameplay::CharacterController* made = factory->GetCharacter(data, &controller, true, false, true, -1);
    if (!made) return nullptr;
    // Parent first, position second, so the enemy ends up at `at` whatever the change of parent
    // did to its place.
    made->Object().SetParent(manager->AliensContainer(), false);
    made->Object().SetPosition(at);
    return made;
}

}  // namespace Drovenix::Weapons::EnemyWeapons
