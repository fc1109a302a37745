#pragma once

#include <string>

#include "game/characters/stat.h"
#include "game/common/character_fwd.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

class Projectile;

/// A semi-boss's melee blow: when asked, the owner plays its attack clip, the
/// blow's effect plays after `animationDelay` and, after `attackDelay` (real
/// seconds both), a shot leaves `attackOffset` for the player and whoever
/// stands in the weapon's area then is hurt.
class GobbMeleeWeapon final : public Weapon {
public:
    static void Describe(Schema<GobbMeleeWeapon>& schema);

    void Attack();
    float Damage() const { return damage; }
    void SetDamage(float value) { damage = value; }

    Ref<Projectile> projectile;
    float damage = 1;
    Gameplay::Stat::StatType statType = Gameplay::Stat::StatType::life;
    float attackDelay = 0.5f;
    Ref<SceneObject> attackOffset;
    bool playerOriented = false;
    Ref<Gameplay::Animator2D> animator;
    float animationDelay = 0.2f;
    std::string characterAttackAnimation = "Attack";

private:
    void Update() override;
    void Blow();

    float distanceToPlayer = -1;
};

}  // namespace Drovenix::Weapons
