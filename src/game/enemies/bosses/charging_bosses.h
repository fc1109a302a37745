#pragma once

#include "engine/animation/tween.h"
#include "game/enemies/bosses/boss_frame.h"

namespace Drovenix::Gameplay {

/// The kind of boss on the mind-and-body frame that charges in legs: what
/// the two charging bosses' minds share, the draws of their lengths and legs
/// timed by the frame's phase timer.
class ChargingBossAI : public BossMind {
public:
    static void Describe(Schema<ChargingBossAI>& schema);

    Vec2 AttackDirection() const { return attackDirection; }
    int RunCount() const { return runCount; }

    Vec2 moveTimes{3, 4};
    Vec2 idleTimes{1, 1.2f};
    Vec2 runTimes{0.8f, 1};
    Vec2 runCounts{1, 2};  ///< Extra legs of a charge.

    /// A count drawn from `range`: a uniform float rounded to the nearest
    /// whole number, halves to even.
    static int DrawnCount(Vec2 range);

protected:
    void Start() override;

    float BodyRadius() const;
    bool InsideArena();
    /// A move along `direction` at `speed`, as the boss's speeds are tuned.
    virtual Vec2 Step(Vec2 direction, float speed) const { return direction * speed; }
    /// A walk at the player for a drawn time, at `speed` as `Step` takes it; false once the walk is over or
    /// there is no player to walk at, and the boss stands.
    bool WalkAtPlayer(float speed);
    /// The pause before a charge: once its drawn time is over, the first leg is aimed at the player.
    void PauseThenCharge(float speed);
    /// Each frame of a charge: its first draws the leg's time and the count of legs after it; the figure keeps
    /// its facing while it runs. Returns the controller's animator.
    Animator2D* KeepCharging();
    /// Another leg of the charge, re-aimed at the player.
    void NextLeg(Animator2D* animator, float speed);

    /// The attack is over and the walk after it heads for the player.
    void BackToWalk();
    /// This frame's step for the state of the boss's body, a `ChargingBossControllerOf`: the pause before a
    /// charge, the walk or the charge; every later state is the boss's own attack.
    template <class Body, class OwnAttack>
    void FollowBody(OwnAttack ownAttack);
    virtual void Pause() = 0;
    virtual void Walk() = 0;
    virtual void Charge() = 0;

    Ref<CharacterController> controller;
    Vec2 attackDirection{0, 0};
    int runCount = 0;
};

class CIBossRedhornAI;
class CIBossTumatAI;

/// What the two charging bosses' bodies share: the state their clips follow,
/// the warning shown through the pause before a charge (turned towards the
/// player, whom the charge's first leg aims at) and the weapon held. Each
/// frame the body follows its mind (`Mind`); a fallen body shows no warning.
template <class BossState, class Mind>
class ChargingBossControllerOf : public BossBody {
public:
    BossState State() const { return state; }

    Ref<SceneObject> chargeMark;

protected:
    /// The fight opens with a walk.
    void Start() override;
    void Update() override;
    /// The body is down and takes no further step.
    virtual bool Fallen() const { return currentState == State::dead; }
    /// This frame's step of every state but the pause before a charge, which
    /// ends when the mind moves.
    virtual void Follow(const Mind& mind, bool moving) = 0;
    /// Enters `next`, mirrored with the heading when `mirrorable`, playing `clip`.
    void Enter(BossState next, bool mirrorable, const char* clip);
    /// The pause before a charge ends when the mind moves: the charge runs, facing one way.
    void ChargeOnceMoving(bool moving) {
        if (moving) Enter(BossState::run, false, "Run");
    }

    BossState state = BossState::move;
};

BRACKEN_ENUM(RedhornState, int, idle, move, run, brake)
BRACKEN_ENUM(TumatState, int, idle, move, run, shout, smash)

/// The red rhino-beetle: walks at the player, stops, then charges in a
/// series of straight legs, each re-aimed at the player and glancing off the
/// arena's edge at shallow angles; the series ends in a skid whose dust
/// hurts. It grows faster as it loses life.
class BossRedhornController final : public ChargingBossControllerOf<RedhornState, CIBossRedhornAI> {
public:
    using BossState = RedhornState;
    static void Describe(Schema<BossRedhornController>& schema);

    Ref<Weapons::Weapon> brakeWeapon;

private:
    /// It is down once its life is gone, before its death is under way.
    bool Fallen() const override;
    void Follow(const CIBossRedhornAI& mind, bool moving) override;
    void OnDisable() override;
    void EndBrake();

    Tween brakeWeaponCall;
};

class CIBossRedhornAI final : public ChargingBossAI {
public:
    static void Describe(Schema<CIBossRedhornAI>& schema);

    float SpeedFactor() const { return speedFactor; }
    /// 1 at full life, `maxSpeedFactor` at none, linear between.
    float SpeedFactorAt(float life, float maxLife) const;

    float brakeTime = 1;
    float brakeSpeed = 60;
    float walkSpeed = 60;
    float runSpeed = 300;
    float maxSpeedFactor = 2;
    float maxReflectAngle = 30;  ///< Degrees.

private:
    void Update() override;
    void Pause() override;
    void Walk() override;
    void Charge() override;
    void Brake();
    void StartBrake();
    /// One frame of moving along `direction` at `speed`; the base step
    /// scales it by the speed stat and the frame step once more.
    Vec2 Step(Vec2 direction, float speed) const override;

    float speedFactor = 1;
};

/// The stone giant: walks at the player and smashes the ground when it gets
/// within reach; at the end of a walk it stops and charges in legs re-aimed
/// at the player (also whenever it leaves the arena), and ends the series
/// with a smash when the player is close or a slowing shout when not.
class BossTumatController final : public ChargingBossControllerOf<TumatState, CIBossTumatAI> {
public:
    using BossState = TumatState;
    static void Describe(Schema<BossTumatController>& schema);

    Ref<Weapons::Weapon> smashWeapon;
    Ref<Weapons::Weapon> shoutWeapon;

private:
    void Follow(const CIBossTumatAI& mind, bool moving) override;
    void BeginSmash();
};

class CIBossTumatAI final : public ChargingBossAI {
public:
    static void Describe(Schema<CIBossTumatAI>& schema);

    float LastSmashTime() const { return lastSmashTime; }
    bool ChangeRunDirection() const { return changeRunDirection; }

    Vec2 smashTimes{1, 1};
    Vec2 shoutTimes{1.5f, 1.5f};
    float runSpeed = 4;
    float smashDistance = 3;
    float minSmashTime = 2;

private:
    void Update() override;
    void Pause() override;
    void Walk() override;
    void Charge() override;
    void ShoutOrSmash();
    float SquaredDistanceToPlayer() const;

    bool changeRunDirection = false;
    float lastSmashTime = 0;
};

}  // namespace Drovenix::Gameplay
