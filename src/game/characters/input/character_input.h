#pragma once

#include <vector>

#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Weapons {
class Weapon;
}

namespace Drovenix::Gameplay {

/// Base of every movement input: the player's joystick and every enemy and
/// boss behaviour. A behaviour sets `MoveVector` and then runs this step,
/// which turns it into the body's velocity for the frame (direction x speed
/// x the game clock's step), plus any outside force.
class CharacterInput : public Component {
public:
    BRACKEN_NESTED_ENUM(InputType, int, Joystick, FollowTargetAI, Boss, FollowPlayerAlways, KeepDistance, Semiboss,
                        FollowTargetAndRun, PingPongToPlayer)

    static void Describe(Schema<CharacterInput>& schema);

    Event<> OnCharacterMoving;

    Vec2 MoveVector() const { return moveVector; }
    void SetMoveVector(Vec2 value) { moveVector = value; }
    int Attack() const { return attack; }
    void SetAttack(int value) { attack = value; }
    bool Attacking() const { return attacking; }
    void SetAttacking(bool value) { attacking = value; }
    bool Stopped() const { return stopped; }
    Vec2 ExternalForce() const { return externalForce; }
    void SetExternalForce(Vec2 value) { externalForce = value; }

    virtual void Push(float seconds, float power);
    virtual void StopForTime(float time);

    float SpeedFactor = 1;
    int ReverseDirection = 1;
    bool Pushable = true;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    /// A freeze's late work: the frozen unit's weapons are disabled once.
    /// False when there is none to do.
    bool DisableFrozenWeapons();
    Routine Freeze(float time);

    Vec2 moveVector{0, 0};
    int attack = 0;
    bool attacking = false;
    bool stopped = false;
    Ref<Body2D> body;
    Ref<Character> character;
    float stopStartTime = 0;
    std::vector<Ref<Weapons::Weapon>> frozenWeapons;
    bool weaponsDisabled = false;
    Vec2 externalForce{0, 0};
};

/// The player's input: the on-screen joystick's deflection sets the
/// direction, and the player always moves at full speed.
class CIVirtualJoystick final : public CharacterInput {
public:
    static void Describe(Schema<CIVirtualJoystick>& schema);

    void Move(Vec2 inputVector);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<VirtualJoystick> moveJoystick;
    Subscription joystickMoved;
};

}  // namespace Drovenix::Gameplay
