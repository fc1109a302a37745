/*
 * Shared helpers that bosses call to aim, time phases, swap weapons and play out their death.
 * Weapon changes go through the boss's own inventory, and without one nothing is equipped. For a
 * rig figure, HitOrFellRig decides when death begins and FellRig then parts the figure from the
 * boss and destroys it later.
 */
#include "game/enemies/bosses/boss_tools.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/rig_renderer.h"
#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/characters/hit.h"
#include "game/characters/movement/body2d.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/weapons/enemy/enemy_weapon_tools.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay::BossTools {

Player* ThePlayer(const Component& in) { return RunContext::PlayerOf(in); }

Vec2 DirectionToPlayer(const SceneObject& from) {
    return Weapons::EnemyWeapons::DirectionToPlayer(from, from.Position());
}

float Drawn(Vec2 range) { return Random::Range(range.x, range.y); }

bool After(float start, float span) { return GameNow() > start + span; }

float AngleBetween(Vec2 u, Vec2 v) {
    const float lengths = std::sqrt(glm::dot(u, u) * glm::dot(v, v));
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. For (1,
    // 0) and (0, 2) the dot is 0 and the lengths give 2, so the result is 90.
    return std::acos(std::clamp(glm::dot(u, v) / lengths, -1.0f, 1.0f)) * 180 / std::numbers::pi_v<float>;
}

void UnequipBodyWeapon(Character& boss) {
    Weapons::WeaponInventory* inventory = boss.WeaponsInventory.Get();
    Body2D* body = boss.Body();
    if (!inventory || !body) return;
    if (Weapons::Weapon* held = inventory->WeaponUnder(*body)) inventory->UnEquipWeapon(*held);
}

Weapons::Weapon* Equip(Character& boss, const Ref<Weapons::Weapon>& weapon, bool setLevel) {
    Weapons::WeaponInventory* inventory = boss.WeaponsInventory.Get();
    if (!inventory || !weapon) return nullptr;
    return inventory->EquipWeapon(*weapon, setLevel);
}

void Unequip(Character& boss, Ref<Weapons::Weapon>& weapon) {
    Weapons::WeaponInventory* inventory = boss.WeaponsInventory.Get();
    if (inventory && weapon) inventory->UnEquipWeapon(*weapon);
    // Cleared even when there was no inventory, so a second call finds nothing to take off.
    weapon = nullptr;
}

void SettleLife(Character& boss) {
    const float life = boss.Life();
    if (life > 0) ApplyDirectLoss(boss, life);
}

void FellRig(eng::RigRenderer& figure) {
    SceneObject& object = figure.Object();
    // Read before the detach, which may change them, and written back after it.
    const Vec3 at = object.Position();
    const Vec3 scale = object.LocalScale();
    object.SetParent(nullptr, false);
    object.SetPosition(at);
    object.SetLocalScale(scale);
    figure.SetAnimation("DIE", false);
    eng::RigRenderer* rig = &figure;
    // Bound to the figure, not the boss, so it still fires once the boss is gone. A 1.2 s clip
    // leaves the figure up for 1.5 s.
    DelayedCall(rig, rig->ClipLength("DIE") + 0.3, [rig] { eng::Destroy(rig->Object()); });
}

void PlayLooped(eng::RigRenderer* figure, const std::string& clip) {
    if (figure) figure->SetAnimation(clip, true);
}

void FaceMovement(eng::RigRenderer* figure, Vec2 velocity) {
    if (!figure || velocity.x == 0) return;
    SceneObject& rig = figure->Object();
    Vec3 scale = rig.LocalScale();
    // Taking the magnitude first keeps repeated calls from flipping it back: -2 moving right
    // becomes 2, and stays 2.
    scale.x = velocity.x > 0 ? std::abs(scale.x) : -std::abs(scale.x);
    rig.SetLocalScale(scale);
}

bool HitOrFellRig(eng::RigRenderer* figure, bool& falling, float life) {
    if (!figure || falling || life > 0) return false;
    falling = true;
    FellRig(*figure);
    return true;
}

}  // namespace Drovenix::Gameplay::BossTools
