#pragma once

#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Weapons {

class Projectile;

/// What the enemies' and bosses' weapons share: the game clock, the player
/// they aim at and the factory that calls in more enemies.
namespace EnemyWeapons {

/// The unit vector from `from` to the player of the run `in` plays in, or
/// zero without a player or when they (nearly) coincide.
Vec2 DirectionToPlayer(const SceneObject& in, Vec3 from);
/// A timed weapon fires once the clock is strictly past its last shot plus its period.
bool Due(float last, float period);
/// A copy of a shot template at `at`, in the scene's root.
Projectile& Shoot(const Projectile& shot, Vec3 at);
/// An enemy built as a semi-boss, placed at `at` under the enemies of the run `by` plays in.
Gameplay::CharacterController* CallIn(const Component& by, Gameplay::SOCharacterData& data,
                                      const Gameplay::CharacterController& controller, Vec3 at);

}  // namespace EnemyWeapons
}  // namespace Drovenix::Weapons
