#pragma once

#include "game/characters/character_controller.h"
#include "game/characters/input/character_input.h"

namespace Drovenix::Weapons {
class Weapon;
}

namespace Drovenix::Gameplay {

/// The mind of a boss that chases, stops to wind up an attack, attacks and
/// rests, paired with a `BossController` body. Each frame it runs the step
/// of the body's state and then the base input's step, which moves the body.
class CIBossAI : public CharacterInput {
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

/// The body of such a boss: it starts chasing, and turns its mind's choices
/// into its state and its clips ("Run", "WindupA" or "WindupB", "Idle") and
/// the weapon of each attack, which it takes off when the attack ends.
class BossController : public CharacterController {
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

    Ref<Weapons::Weapon> currentWeapon;

private:
    bool steersMirroring;
};

namespace BossTools {
/// Whether a move vector moves the body: its squared length is at least the
/// single-precision value just below 1e-10.
bool Moving(Vec2 move);
}  // namespace BossTools

}  // namespace Drovenix::Gameplay
