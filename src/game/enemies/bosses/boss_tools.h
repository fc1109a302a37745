#pragma once

#include <string>

#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/common/gear_fwd.h"

namespace eng {
class RigRenderer;
}  // namespace eng

namespace Drovenix::Gameplay {

/// What every boss reads the same way.
namespace BossTools {

/// The survivor of the run `in` plays in, or null.
Player* ThePlayer(const Component& in);
/// The unit vector from `from` to the player over all three coordinates, or
/// zero without a player or when they (nearly) coincide.
Vec2 DirectionToPlayer(const SceneObject& from);
/// A uniform draw from [x, y].
float Drawn(Vec2 range);
/// The game clock is past `span` seconds after `start` (strictly).
bool After(float start, float span);
/// Unsigned degrees between two vectors; 0 when either is (nearly) zero.
float AngleBetween(Vec2 u, Vec2 v);
/// Takes the weapon held under the boss's own body out of its inventory.
void UnequipBodyWeapon(Character& boss);
/// Equips a copy of `weapon` on the boss; null without one.
Weapons::Weapon* Equip(Character& boss, const Ref<Weapons::Weapon>& weapon, bool setLevel);
void Unequip(Character& boss, Ref<Weapons::Weapon>& weapon);
/// A boss killed outright (a passive ability's one-hit kill) still has life:
/// the rest comes off its stat, so its bar empties as after a lethal blow.
/// Its death is under way, so it does not die twice.
void SettleLife(Character& boss);

/// A falling rig boss's figure leaves the boss where and as big as it stands, plays its "DIE" clip and goes
/// once the clip is over, whatever becomes of the boss's own object.
void FellRig(eng::RigRenderer& figure);
/// Plays `clip` on a rig boss's figure, looping; nothing without a figure.
void PlayLooped(eng::RigRenderer* figure, const std::string& clip);
/// Turns a rig boss's figure to the side it moves to (`velocity`'s x); standing, it keeps its side.
void FaceMovement(eng::RigRenderer* figure, Vec2 velocity);
/// A change of a rig boss's life: the first that leaves it no life sets `falling` and fells the figure. True for
/// that one, so that the boss can stop what it has under way. The figure's hit tint is its `StatesController`'s.
bool HitOrFellRig(eng::RigRenderer* figure, bool& falling, float life);

}  // namespace BossTools
}  // namespace Drovenix::Gameplay
