/*
 * Turns a movement direction into the body's velocity each frame and runs the freeze that holds a
 * unit for a time. The freeze is a routine that shares its state with the late step: the routine
 * lists the weapons and wakes that step, which disables them, and the routine enables them again
 * at the end. The joystick input only supplies the direction, through an event, and leaves the
 * rest to the base step.
 */
#include <glm/geometric.hpp>

#include "game/characters/input/character_input.h"

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/input/virtual_joystick.h"
#include "game/characters/movement/body2d.h"
#include "game/characters/states_controller.h"
#include "game/common/vectors.h"
#include "game/run/game_time.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<CharacterInput, CIVirtualJoystick>();
}  // namespace

void CharacterInput::Describe(Schema<CharacterInput>& schema) {
    schema.Field("SpeedFactor", &CharacterInput::SpeedFactor)
        .Field("ReverseDirection", &CharacterInput::ReverseDirection)
        .Field("Pushable", &CharacterInput::Pushable);
}

void CharacterInput::Start() {
    body = Get<Body2D>();
    character = Get<Character>();
}

void CharacterInput::Update() {
    // The body is looked up in Start, and without one there is nothing to move. A missing speed
    // stat counts as 0, so only the outside force acts.
    if (!body) return;
    const Stat* speed = character ? character->GetStat(Stat::StatType::speed) : nullptr;
    const float v = speed ? speed->Value() : 0;
    // The result is a step per frame: direction (1, 0), speed 4, a clock step of 0.02 and factor 1
    // give (0.08, 0). The outside force is added as it is, without the clock step or the factor.
    body->SetVelocity(externalForce + moveVector * v * GameDelta() * SpeedFactor);
    const Vec2 velocity = body->Velocity();
    // Compares the squared length, so the event is raised from a velocity of about 0.00001 upward.
    if (glm::dot(velocity, velocity) >= 1e-10f && OnCharacterMoving.HasSubscribers()) OnCharacterMoving();
}

// Does nothing by default; the joystick input does not override it, so a push sent to it has no
// effect.
void CharacterInput::Push(float, float) {}

void CharacterInput::StopForTime(float time) { StartRoutine(Freeze(time)); }

// Only a freeze gives this step work: until one, it waits off the late step.
void CharacterInput::LateUpdate() {
    if (!DisableFrozenWeapons()) RestLateUpdate();
}

bool CharacterInput::DisableFrozenWeapons() {
    // Does its work once per freeze: the flag stays set until the routine enables the weapons
    // again.
    if (!stopped || weaponsDisabled || frozenWeapons.empty()) return false;
    for (const auto& weapon : frozenWeapons)
        if (weapon) weapon->SetEnabled(false);
    weaponsDisabled = true;
    return true;
}

Routine CharacterInput::Freeze(float time) {
    stopped = true;
    stopStartTime = GameNow();
    Animator2D* animator = character && character->Controller() ? character->Controller()->GetAnimator() : nullptr;
    if (animator && animator->AnimationState()) animator->AnimationState()->Pause();
    // A pale ice tint: multiplied into the sprite it keeps the alien's own shading, and its light flash
    // frosts it over, where a saturated blue would flatten it to a silhouette.
    if (character) StartUnitColor(*character, Effect::Freeze, Color(0.62f, 0.86f, 1, 1), time, 10);
    // The list is a snapshot, so the weapons enabled at the end are the ones disabled at the
    // start; those destroyed meanwhile have null references and are skipped.
    frozenWeapons.clear();
    if (character && character->WeaponsInventory)
        for (const auto& weapon : character->WeaponsInventory->WeaponsList()) frozenWeapons.push_back(weapon);
    WakeLateUpdate();
    co_await NextFrame{};
    // Ends when the time is up or the unit dies or is gone, whichever comes first: a freeze of 2
    // begun at 10 ends at 12.
    co_await Until{[this, time] { return !(GameNow() < stopStartTime + time && character && character->Life() > 0); }};
    const bool alive = character && character->Life() > 0;
    // A unit that died while frozen keeps its weapons off.
    if (weaponsDisabled && alive) {
        for (const auto& weapon : frozenWeapons)
            if (weapon) weapon->SetEnabled(true);
        weaponsDisabled = false;
    }
    if (animator && animator->AnimationState()) animator->AnimationState()->Resume();
    stopped = false;
}

void CIVirtualJoystick::Describe(Schema<CIVirtualJoystick>& schema) { schema.Base<CharacterInput>(); }

void CIVirtualJoystick::Awake() { moveJoystick = Object().OwnerScene().FindObjectOfType<VirtualJoystick>(true); }

void CIVirtualJoystick::OnEnable() {
    // Needs the joystick found in Awake; without one there is no subscription and Move is not
    // called from here.
    if (moveJoystick) joystickMoved = moveJoystick->OnJoystickMove.Subscribe(this, &CIVirtualJoystick::Move);
}

void CIVirtualJoystick::OnDisable() {
    joystickMoved.Reset();
    // The direction otherwise persists between joystick events, so the player would run on after
    // being enabled again.
    moveVector = Vec2{0, 0};
    // The body is looked up afresh because the base's reference is set only in Start, which may
    // not have run yet. Update no longer runs to overwrite the last velocity, so it is zeroed
    // here.
    if (Body2D* own = Get<Body2D>()) own->SetVelocity(Vec2{0, 0});
}

// Only the direction of the stick counts: (0.3, 0.4) becomes (0.6, 0.8), the same speed as a full
// deflection.
void CIVirtualJoystick::Move(Vec2 inputVector) { moveVector = Unit(inputVector); }

}  // namespace Drovenix::Gameplay
