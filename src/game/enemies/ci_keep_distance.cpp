/*
 * Holds an enemy in a band around its target with three states: run closes in, flee backs off and
 * idle rests. Update measures the distance, lets Enter switch state, rest flag and animation
 * together, then builds moveVector from Direction, stopped and stoppedByAI. Push and
 * ReverseDirecion set Direction to -1 from outside that loop and share directionTween to set it
 * back.
 */
#include "game/enemies/ci_keep_distance.h"

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/enemies/ci_knockback_input.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<CIKeepDistance>();
}

void CIKeepDistance::Describe(Schema<CIKeepDistance>& schema) {
    schema.Base<CharacterInput>()
        .Field("JustFollowPlayer", &CIKeepDistance::JustFollowPlayer)
        .Field("StopDistance", &CIKeepDistance::StopDistance)
        .Field("MinDistance", &CIKeepDistance::MinDistance);
}

void CIKeepDistance::Start() {
    CharacterInput::Start();
    Direction = 1;
    const RunContext* run = RunContext::Of(*this);
    Player* player = run ? run->ThePlayer() : nullptr;
    BeaconZone* beacon = run && run->BeaconActive && !JustFollowPlayer ? BeaconZone::Instance() : nullptr;
    target = beacon ? &beacon->Object() : player ? &player->Object() : nullptr;
    lastTarget = target;
    state = KeepDistaceState::run;
}

void CIKeepDistance::OnEnable() {
    beaconCompletion = BeaconZone::OnBeaconPartCompleted.Subscribe(this, &CIKeepDistance::OnBeaconPartCompleted);
    stoppedByAI = false;
}

void CIKeepDistance::OnBeaconPartCompleted(int part) {
    if (part != BeaconZone::MaxParts(*this)) return;
    if (RunContext* run = RunContext::Of(*this)) run->BeaconActive = true;
    // lastTarget is left alone, so OnDisable puts the enemy back on its earlier target.
    if (BeaconZone* beacon = BeaconZone::Instance()) target = &beacon->Object();
}

void CIKeepDistance::OnDisable() {
    beaconCompletion.Reset();
    // The timer is killed so that it doesn't fire on a disabled enemy.
    directionTween.Kill();
    target = lastTarget;
    stopped = false;
}

void CIKeepDistance::Enter(KeepDistaceState next, bool resting, const char* clip) {
    stoppedByAI = resting;
    state = next;
    CharacterController* controller = character ? character->Controller() : nullptr;
    if (Animator2D* animator = controller ? controller->GetAnimator() : nullptr) animator->PlayAnimation(clip);
}

void CIKeepDistance::Update() {
    if (!target || !character || character->Life() <= 0) {
        moveVector = Vec2{0, 0};
        CharacterInput::Update();
        return;
    }
    move = target->Position() - Object().Position();
    const float squared = move.x * move.x + move.y * move.y + move.z * move.z;
    // Compared as squares, which saves a root. With 7 and 6 the limits are 49 and 36: at 6.5
    // (42.25) a walking or fleeing enemy comes to rest and a resting one stays. MinDistance has to
    // stay below StopDistance, or no band is left to rest in.
    const float stopSquared = StopDistance * StopDistance, minSquared = MinDistance * MinDistance;
    switch (state) {
        case KeepDistaceState::run:
            if (squared < stopSquared) Enter(KeepDistaceState::idle, true, "Idle");
            break;
        case KeepDistaceState::flee:
            if (squared > minSquared) Enter(KeepDistaceState::idle, true, "Idle");
            break;
        case KeepDistaceState::idle:
            if (squared < minSquared) {
                Direction = -1;
                Enter(KeepDistaceState::flee, false, "Run");
            } else if (squared > stopSquared) {
                Direction = 1;
                Enter(KeepDistaceState::run, false, "Run");
            }
            break;
    }
    moveVector = stopped || stoppedByAI ? Vec2{0, 0} : FlatDirection(move) * static_cast<float>(Direction);
    CharacterInput::Update();
}

// Direction stays -1 through a flee and the rest after it, so a push or reversal is refused then,
// as it is while an earlier one still holds the direction and for bosses.
bool CIKeepDistance::Reversible() const { return Direction != -1 && !(character && character->IsBoss()); }

void CIKeepDistance::Push(float seconds, float power) {
    const GameplayStats* stats = RunContext::SheetOf(*this);
    const float factor = stats ? stats->PushPowerFactor : 1;
    // A factor of 0 turns pushes off here, before any state is changed.
    if (!Pushable || !Reversible() || factor == 0) return;
    lastSpeedFactor = SpeedFactor;
    Direction = -1;
    state = KeepDistaceState::run;
    stopped = false;
    SpeedFactor = factor * power;
    // A resting enemy stays at rest: only its speed changes for the push.
    Enter(KeepDistaceState::run, stoppedByAI, "Run");
    // With 0 seconds or less no timer runs, so neither the direction nor the speed factor is
    // restored here.
    if (seconds > 0)
        directionTween = DelayedCall(this, seconds, [this] {
            Direction = 1;
            SpeedFactor = lastSpeedFactor;
        });
}

void CIKeepDistance::ReverseDirecion(float seconds) {
    if (!Reversible()) return;
    Direction = -1;
    if (seconds > 0) directionTween = DelayedCall(this, seconds, [this] { Direction = 1; });
}

}  // namespace Drovenix::Gameplay
