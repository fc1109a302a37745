#pragma once

#include "game/characters/character_controller.h"
#include "game/characters/character_input.h"

namespace Drovenix::Weapons {
class Weapon;
}

namespace Drovenix::Gameplay {

class Boss2Controller;

/// The slime queen's mind: chase, stop and wind up, then a poison attack or
/// a pattern attack (in turn, or at random), then rest. Each span is drawn
/// from its own range; a timer at -1 is not running.
class CIBoss2AI final : public CharacterInput {
public:
    static void Describe(Schema<CIBoss2AI>& schema);

    bool IdleForAttack() const { return idleForAttack; }
    void SetIdleForAttack(bool value) { idleForAttack = value; }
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
    void Start() override;
    void Update() override;
    void Chase();
    void RestOrWindUp();
    void AttackStep(int which, Vec2 range);

    Ref<Boss2Controller> controller;
    float runStartTime = -1;
    float runTime = -1;
    float idleStartTime = -1;
    float attackStartTime = -1;
    bool idleForAttack = false;
    int lastAttack = 0;
};

/// The slime queen's body: her state, clips and the attack weapon she holds.
class Boss2Controller final : public CharacterController {
public:
    static void Describe(Schema<Boss2Controller>& schema);

    Ref<Weapons::Weapon> attack1Weapon;
    Ref<Weapons::Weapon> attack2Weapon;

private:
    void Start() override;
    void Update() override;

    Ref<Weapons::Weapon> currentWeapon;
};

}  // namespace Drovenix::Gameplay
