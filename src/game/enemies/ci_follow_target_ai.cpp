/*
 * Steers a chaser: each Update settles the target first, then turns the way to it into moveVector.
 * Choice names a target where the chaser picks for itself, Retarget supplies the home target when
 * the current one is gone, and both results go through Keep. A push takes the place of walking.
 * Start sets beaconRun, which Choice relies on, so it has to come before the first Update.
 */
#include "game/enemies/ci_follow_target_ai.h"

#include "game/characters/character.h"
#include "game/enemies/change_speed_over_time.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/items/launchers/turret_launcher.h"
#include "game/run/game_manager.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<CIFollowTargetAI>();
}

void CIFollowTargetAI::Describe(Schema<CIFollowTargetAI>& schema) {
    schema.Base<CIKnockbackInput>().Field("JustFollowPlayer", &CIFollowTargetAI::JustFollowPlayer);
}

void CIFollowTargetAI::SetTarget(SceneObject* value) {
    if (character) character->UpdateInputTarget(value);
    lastTarget = target;
    target = value;
}

namespace {
/// A turret that draws enemies to itself, while one stands.
SceneObject* DrawingTurret(const Component& from) {
    Items::Turret* turret = Items::Turret::In(from);
    return turret && turret->IsEnemyTarget() ? &turret->Object() : nullptr;
}

bool BeaconCalls() {
    const BeaconZone* beacon = BeaconZone::Instance();
    return beacon && beacon->Ready();
}
}  // namespace

// Choice can return the same object frame after frame; then the character isn't told again, and
// just lastTarget catches up with target.
void CIFollowTargetAI::Keep(SceneObject* value) {
    if (value == target.Get())
        lastTarget = target;
    else
        SetTarget(value);
}

void CIFollowTargetAI::Start() {
    CharacterInput::Start();
    Direction = 1;
    const GameManager* manager = RunContext::ManagerOf(*this);
    beaconRun = manager && manager->Mode() == Brackenspire::Data::GameMode::Beacon;
    Retarget();
}

void CIFollowTargetAI::Retarget() {
    const RunContext* run = RunContext::Of(*this);
    Keep(run && run->BeaconActive && !JustFollowPlayer && BeaconCalls() ? BeaconObject() : PlayerObject());
}

SceneObject* CIFollowTargetAI::Choice() const {
    if (JustFollowPlayer) {
        SceneObject* turret = DrawingTurret(*this);
        return turret ? turret : PlayerObject();
    }
    if (!beaconRun) return nullptr;
    if (BeaconCalls()) return BeaconObject();
    SceneObject* turret = DrawingTurret(*this);
    return turret ? turret : PlayerObject();
}

// A beacon that has taken its last part calls every chaser on the map.
void CIFollowTargetAI::OnBeaconPartCompleted(int part) {
    if (part != BeaconZone::MaxParts(*this)) return;
    // BeaconActive is shared by the run: Retarget here and CIKeepDistance::Start read it, so
    // enemies that start later can go to the beacon too.
    if (RunContext* run = RunContext::Of(*this)) run->BeaconActive = true;
    if (SceneObject* beacon = BeaconObject()) SetTarget(beacon);
}

void CIFollowTargetAI::Update() {
    const bool alive = Alive();
    if (!alive)
        moveVector = Vec2{0, 0};
    else if (SceneObject* chosen = Choice())
        Keep(chosen);
    // A target found here is walked to from the next Update on, as this one returns before
    // moveVector is computed.
    if (!target || !alive) {
        Retarget();
        CharacterInput::Update();
        return;
    }
    if (pushed) {
        moveVector = PushedMove();
    } else {
        move = ToTarget();
        // A Direction of -1 turns the walk away from the target.
        moveVector = stopped ? Vec2{0, 0} : FlatDirection(move) * static_cast<float>(Direction);
    }
    CharacterInput::Update();
}

}  // namespace Drovenix::Gameplay
