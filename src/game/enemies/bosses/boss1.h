#pragma once

#include <optional>

#include "game/enemies/bosses/boss_frame.h"

namespace Drovenix::Gameplay {

/// The bull toad's mind: it chases for a while, stops and shows a warning,
/// then either charges along the marked lane (glancing off the arena's edge
/// when it meets it at a shallow angle) or rears and slams; then it rests.
class CIBoss1AI final : public CIBossAI {
public:
    /// One of its two attacks: the warning shown while it winds it up, and
    /// the seconds of the wind-up and of the rest after the attack.
    struct AttackPlan {
        Ref<SceneObject> zone;
        float before = 1;
        float after = 1;
    };

    static void Describe(Schema<CIBoss1AI>& schema);

    Vec3 AttackDirection() const { return attackDirection; }

    Vec2 runTimes{3, 5};
    float maxReflectAngle = 20;  ///< Degrees.
    float attack1MoveSpeed = 5;
    AttackPlan charge;  ///< Attack 1.
    AttackPlan slam;    ///< Attack 2.

private:
    /// Attack 1 is the charge, any other the slam.
    const AttackPlan& Plan(int which) const { return which == 1 ? charge : slam; }
    void Update() override;
    Vec2 FirstChase() const override { return runTimes; }
    void Chase() override;
    void RestOrWindUp() override;
    /// The charge.
    void AttackA() override;
    /// The slam.
    void AttackB() override;
    void EndAttack();

    float idleStartTime = 0;
    float attackStartTime = 0;
    Vec3 attackDirection{0, 0, 0};
    int lastAttack = 0;
    std::optional<Vec2> jump;
};

/// The bull toad's body: it turns the mind's choices into its state, its
/// clips and the weapon it holds (its hide outside attacks, the charge's
/// horns, the slam).
class Boss1Controller final : public BossController {
public:
    Boss1Controller() : BossController(true) {}
    static void Describe(Schema<Boss1Controller>& schema);

    Ref<Weapons::Weapon> defaultWeapon;
    Ref<Weapons::Weapon> attack1Weapon;
    Ref<Weapons::Weapon> attack2Weapon;
    float attack2Delay = 0.5f;  ///< Real seconds from the slam's clip to its weapon.

private:
    void BeginAttack(int attack) override;
    void AfterAttack() override;
    void StartSlam();

    bool animatingAttack2 = false;
};

}  // namespace Drovenix::Gameplay
