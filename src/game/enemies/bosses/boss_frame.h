#pragma once

#include "game/characters/character_controller.h"
#include "game/characters/input/character_input.h"

namespace Drovenix::Weapons {
class Weapon;
}

namespace Drovenix::Gameplay {

/// The mind of a boss made of a mind and a body: each frame it writes the
/// move and the attack that its body (a `BossBody`) follows, timing its
/// phases on the game clock.
class BossMind : public CharacterInput {
public:
    static void Describe(Schema<BossMind>& schema);

    /// When the phase under way ends, in game seconds; -1 while none runs.
    float CurrentStateEndTime() const { return currentStateEndTime; }

protected:
    bool TimerRunning() const { return currentStateEndTime != -1; }
    void StartTimer(float duration);
    void StopTimer() { currentStateEndTime = -1; }
    /// The timer's end has passed (strictly).
    bool TimerDone() const;
    /// Starts a phase of a length drawn from `range` when none runs; true
    /// once it is over, and then it is stopped. A phase that may not end yet
    /// (`mayEnd` false) runs on past its time.
    bool PhaseOver(Vec2 range, bool mayEnd = true);
    /// The same for a phase of a set `length`.
    bool PhaseOver(float length);

    float currentStateEndTime = -1;
};

/// The body of such a boss: it turns its mind's choices into its own state,
/// its clips and the weapon of the attack under way.
class BossBody : public CharacterController {
public:
    static void Describe(Schema<BossBody>& schema);

    Weapons::Weapon* CurrentWeapon() const { return currentWeapon.Get(); }

protected:
    /// Equips a copy of `model` as the weapon of the attack under way, at the
    /// boss's level when `setLevel`.
    void Hold(const Ref<Weapons::Weapon>& model, bool setLevel = true);
    /// Takes the attack's weapon off, when there is one.
    void PutAway();
    /// Plays `clip`, the sprite turning toward its heading when `mirrorable`.
    void Play(const char* clip, bool mirrorable);

    Ref<Weapons::Weapon> currentWeapon;
};

/// The kind of boss on that frame that chases, stops to wind up one of two
/// attacks, attacks and rests (the bull toad, the slime queen): each frame
/// the mind runs the step of the body's state and then the base input's
/// step, which moves the body.
class CIBossAI : public BossMind {
public:
    static void Describe(Schema<CIBossAI>& schema);

    /// The boss stopped to prepare an attack.
    bool IdleForAttack() const { return idleForAttack; }
    void SetIdleForAttack(bool value) { idleForAttack = value; }

protected:
    /// The base input's first frame, the body on this object, no attack and
    /// the first chase.
    void Start() override;
    void Update() override;

    /// The range the first chase's length is drawn from.
    virtual Vec2 FirstChase() const = 0;
    virtual void RestOrWindUp() = 0;
    virtual void Chase() = 0;
    virtual void AttackA() = 0;
    virtual void AttackB() = 0;

    /// A chase of a length drawn from `range`, from now, toward the player.
    void BeginChase(Vec2 range);

    Ref<CharacterController> controller;
    float runStartTime = 0;
    float runTime = 0;
    bool idleForAttack = false;
};

/// Its body: it starts chasing, and turns its mind's choices into its state
/// and its clips ("Run", "WindupA" or "WindupB", "Idle") and the weapon of
/// each attack, which it takes off when the attack ends.
class BossController : public BossBody {
public:
    static void Describe(Schema<BossController>& schema);

protected:
    /// `steersMirroring`: the body switches its sprite's turning toward its
    /// target off for the wind-up and on again for the run and the rest.
    explicit BossController(bool steersMirroring = false) : steersMirroring(steersMirroring) {}

    void Start() override;
    void Update() override;

    /// The mind chose attack 1 or 2 and its wind-up is over; the body is idle.
    virtual void BeginAttack(int attack) = 0;
    /// After the attack's weapon came off, back in `idle`.
    virtual void AfterAttack() {}
    /// Sets the animator's turning toward its target, for a body that steers it.
    void Mirror(bool on);

private:
    bool steersMirroring;
};

namespace BossTools {
/// Whether a move vector moves the body: its squared length is at least the
/// single-precision value just below 1e-10.
bool Moving(Vec2 move);
}  // namespace BossTools

}  // namespace Drovenix::Gameplay
