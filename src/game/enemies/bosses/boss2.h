#pragma once

#include "game/enemies/bosses/boss_frame.h"

namespace Drovenix::Gameplay {

/// The slime queen's mind: chase, stop and wind up, then a poison attack or
/// a pattern attack (in turn, or at random), then rest. Each span is drawn
/// from its own range; a timer at -1 is not running.
class CIBoss2AI final : public CIBossAI {
public:
    static void Describe(Schema<CIBoss2AI>& schema);

    int LastAttack() const { return lastAttack; }

    bool randomAttack = false;
    Vec2 poisonAttackTimes{3, 4};
    Vec2 patternAttackTimes{3, 4};
    Vec2 runTimesAfterPoisonAttack{3, 5};
    Vec2 runTimesAfterPatternAttack{3, 5};
    Vec2 idleTimesBeforePoisonAttack{1, 1.5f};
    Vec2 idleTimesBeforePatternAttack{1, 1.5f};
    Vec2 idleTimesAfterPoisonAttack{1, 1.5f};
    Vec2 idleTimesAfterPatternAttack{1, 1.5f};
    /// Shown while she winds up each attack.
    Ref<SceneObject> zoneAttack1;
    Ref<SceneObject> zoneAttack2;

private:
    Vec2 FirstChase() const override { return runTimesAfterPoisonAttack; }
    void Chase() override;
    void RestOrWindUp() override;
    void AttackA() override { AttackStep(1, poisonAttackTimes); }
    void AttackB() override { AttackStep(2, patternAttackTimes); }
    void AttackStep(int which, Vec2 range);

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
