#pragma once

#include "game/enemies/bosses/boss_frame.h"

namespace Drovenix::Gameplay {

/// The slime queen's mind: chase, stop and wind up, then a poison attack or
/// a pattern attack (in turn, or at random), then rest. Each span is drawn
/// from its own range; a timer at -1 is not running.
class CIBoss2AI final : public CIBossAI {
public:
    /// One of her two attacks: the warning shown while she winds it up, and
    /// the ranges of the wind-up, the attack, the rest after it and the
    /// chase after that.
    struct AttackPlan {
        Ref<SceneObject> zone;
        Vec2 idleTimesBefore{1, 1.5f};
        Vec2 times{3, 4};
        Vec2 idleTimesAfter{1, 1.5f};
        Vec2 runTimesAfter{3, 5};
    };

    static void Describe(Schema<CIBoss2AI>& schema);

    int LastAttack() const { return lastAttack; }

    bool randomAttack = false;
    AttackPlan poisonAttack;   ///< Attack 1.
    AttackPlan patternAttack;  ///< Attack 2.

private:
    /// Attack 1 is the poison, any other the pattern.
    const AttackPlan& Plan(int which) const { return which == 1 ? poisonAttack : patternAttack; }
    Vec2 FirstChase() const override { return poisonAttack.runTimesAfter; }
    void Chase() override;
    void RestOrWindUp() override;
    void AttackA() override { AttackStep(1); }
    void AttackB() override { AttackStep(2); }
    void AttackStep(int which);

    float idleStartTime = -1;
    float attackStartTime = -1;
    int lastAttack = 0;
};

/// The slime queen's body: her state, clips and the attack weapon she holds.
class Boss2Controller final : public BossController {
public:
    static void Describe(Schema<Boss2Controller>& schema);

    Ref<Weapons::Weapon> attack1Weapon;
    Ref<Weapons::Weapon> attack2Weapon;

private:
    void BeginAttack(int attack) override;
};

}  // namespace Drovenix::Gameplay
