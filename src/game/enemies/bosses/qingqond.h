#pragma once

#include "game/enemies/bosses/boss_frame.h"

namespace Drovenix::Gameplay {

/// The fire lizard's body: it turns its mind's move, attack and retreat
/// requests into its state, its clips and the fire balls it throws.
class BossQingqondController final : public BossBody {
public:
    BRACKEN_NESTED_ENUM(BossState, int, idle, move, flee, run, threeBallsAttack, bigBallAttack)

    static void Describe(Schema<BossQingqondController>& schema);

    BossState state = BossState::move;
    Ref<Weapons::Weapon> threeFireBalls;
    Ref<Weapons::Weapon> bigFireBall;

private:
    void Start() override;
    void Update() override;
    void Enter(BossState next, const char* clip, bool mirror);
};

/// The fire lizard's mind: it walks up to the survivor, backs off fast
/// (gliding along the arena's rim once it reaches it), and then charges
/// where the survivor stood or throws fire balls: a big one and a volley, or
/// two volleys with a second retreat between them.
class CIBossQingqondAI final : public BossMind {
public:
    static void Describe(Schema<CIBossQingqondAI>& schema);

    /// +1, -1 or 0: on which side of `forward` `targetDirection` lies, seen along `up`.
    static float AngleDir(Vec3 forward, Vec3 targetDirection, Vec3 up);

    Vec2 moveTimes{2, 3};
    Vec2 idleTimes{0.8f, 1.2f};
    Vec2 runTimes{1.5f, 2};
    float attackTime = 2;
    float runProbability = 0.5f;
    float bigBallAttackProbability = 0.5f;
    float fleeSpeedFactor = 2;
    float runSpeed = 4;

    bool IsSecondThreeBallAttack() const { return isSecondThreeBallAttack; }
    Vec2 AttackDirection() const { return attackDirection; }

private:
    void Start() override;
    void Update() override;
    void Flee();
    void ChooseAfterFlee();

    Ref<SceneObject> player;
    Ref<BossQingqondController> controller;
    Vec2 attackDirection{0, 0};
    bool isSecondThreeBallAttack = false;
    bool isSecondFlee = false;
};

}  // namespace Drovenix::Gameplay
