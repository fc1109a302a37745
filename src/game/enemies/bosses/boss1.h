#pragma once

#include <optional>

#include "game/characters/character_controller.h"
#include "game/characters/character_input.h"

namespace Drovenix::Weapons {
class Weapon;
}

namespace Drovenix::Gameplay {

class Boss1Controller;

/// The bull toad's mind: it chases for a while, stops and shows a warning,
/// then either charges along the marked lane (glancing off the arena's edge
/// when it meets it at a shallow angle) or rears and slams; then it rests.
class CIBoss1AI final : public CharacterInput {
public:
    static void Describe(Schema<CIBoss1AI>& schema);

    bool IdleForAttack() const { return idleForAttack; }
    void SetIdleForAttack(bool value) { idleForAttack = value; }
    Vec3 AttackDirection() const { return attackDirection; }

    Vec2 runTimes{3, 5};
    float maxReflectAngle = 20;  ///< Degrees.
    float attack1MoveSpeed = 5;
    Ref<SceneObject> zoneAttack1;
    Ref<SceneObject> zoneAttack2;
    float beforeAttack1Time = 1;
    float afterAttack1Time = 1;
    float beforeAttack2Time = 1;
    float afterAttack2Time = 1;

private:
    void Start() override;
    void Update() override;
    void Chase();
    void RestOrWindUp();
    void Charge();
    void AttackB();
    void EndAttack();
    void StartChase();

    Ref<Boss1Controller> controller;
    float runStartTime = 0;
    float runTime = 0;
    float idleStartTime = 0;
    bool idleForAttack = false;
    float attackStartTime = 0;
    Vec3 attackDirection{0, 0, 0};
    int lastAttack = 0;
    std::optional<Vec2> jump;
};

/// The bull toad's body: it turns the mind's choices into its state, its
/// clips and the weapon it holds (its hide outside attacks, the charge's
/// horns, the slam).
class Boss1Controller final : public CharacterController {
public:
    static void Describe(Schema<Boss1Controller>& schema);

    Ref<Weapons::Weapon> defaultWeapon;
    Ref<Weapons::Weapon> attack1Weapon;
    Ref<Weapons::Weapon> attack2Weapon;
    float attack2Delay = 0.5f;  ///< Real seconds from the slam's clip to its weapon.

private:
    void Start() override;
    void Update() override;
    void StartSlam();

    Ref<Weapons::Weapon> currentWeapon;
    bool animatingAttack2 = false;
};

}  // namespace Drovenix::Gameplay
