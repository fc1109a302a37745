/*
 * Runs the knock-back that derived inputs share. `Push` stores power, length and start time,
 * raises `pushed` and schedules a delayed call that lowers it again; while it is raised, a
 * subclass takes its movement from `PushedMove` instead of steering. Disabling ends both the
 * beacon subscription and a running push, so neither reaches into the next enabling.
 */
#include <glm/geometric.hpp>

#include "game/enemies/ci_knockback_input.h"

#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/common/key_curve.h"
#include "game/common/vectors.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<CIKnockbackInput>();

float PushPowerFactor(const Component& in) {
    const GameplayStats* stats = RunContext::SheetOf(in);
    return stats ? stats->PushPowerFactor : 1;
}
}  // namespace

// The z part is dropped after normalising, so a height difference shortens the result: (3, 0, 4)
// has length 5 and gives (0.6, 0).
Vec2 FlatDirection(Vec3 v) { return Vec2(Unit(v)); }

void CIKnockbackInput::Describe(Schema<CIKnockbackInput>& schema) { schema.Base<CharacterInput>(); }

void CIKnockbackInput::OnEnable() {
    beaconCompletion = BeaconZone::OnBeaconPartCompleted.Subscribe(this, &CIKnockbackInput::OnBeaconPartCompleted);
}

void CIKnockbackInput::OnDisable() {
    beaconCompletion.Reset();
    // A delayed call left running could lower `pushed` in the middle of a later push.
    pushTween.Kill();
    pushed = false;
    // A beacon taken as target does not outlast the disabling; the remembered target returns.
    target = lastTarget;
    stopped = false;
}

SceneObject* CIKnockbackInput::PlayerObject() const {
    Player* player = RunContext::PlayerOf(*this);
    return player ? &player->Object() : nullptr;
}

SceneObject* CIKnockbackInput::BeaconObject() {
    BeaconZone* beacon = BeaconZone::Instance();
    return beacon ? &beacon->Object() : nullptr;
}

bool CIKnockbackInput::Alive() const { return character && character->Life() > 0; }

Vec3 CIKnockbackInput::ToTarget() const {
    if (!target) return {0, 0, 0};
    return target->Position() - Object().Position();
}

void CIKnockbackInput::Push(float seconds, float power) {
    if (!Pushable || pushed || (character && character->IsBoss()) || PushPowerFactor(*this) == 0) return;
    pushPower = power;
    pushTime = seconds;
    pushed = true;
    pushStartTime = GameNow();
    pushTween = DelayedCall(this, seconds, [this] { pushed = false; });
}

Vec2 CIKnockbackInput::PushedMove() {
    const CharacterController* controller = character ? character->Controller() : nullptr;
    // A push of no length counts as finished, which also avoids dividing by zero. With 0.4 seconds
    // and 0.1 gone the share is 0.25, and without a controller the strength is 0.75.
    const float share = pushTime > 0 ? (GameNow() - pushStartTime) / pushTime : 1;
    const float strength = controller ? EvaluateKeys(controller->pushCurve, share) : 1 - share;
    push = pushPower * PushPowerFactor(*this) * strength;
    move = ToTarget();
    return -FlatDirection(move) * push;
}

}  // namespace Drovenix::Gameplay
