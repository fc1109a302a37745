/*
 * Steers an enemy in straight sweeps. `Start` records the player as target and fallback and takes
 * the first heading; `Update` then keeps `move` unchanged until the enemy is too far away or in
 * the border strip, and re-aims it there. The base `Update` runs last on each path, after
 * `moveVector` is set.
 */
#include "game/enemies/ci_ping_pong_to_player.h"

#include "game/characters/character.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<CIPingPongToPlayer>();
}

void CIPingPongToPlayer::Describe(Schema<CIPingPongToPlayer>& schema) {
    schema.Base<CIKnockbackInput>().Field("distanceToTurn", &CIPingPongToPlayer::distanceToTurn);
}

void CIPingPongToPlayer::SetTarget(SceneObject* value) {
    if (character) character->UpdateInputTarget(value);
    target = value;
}

void CIPingPongToPlayer::Start() {
    CharacterInput::Start();
    Direction = 1;
    lastTarget = PlayerObject();
    SetTarget(PlayerObject());
    move = ToTarget();
}

void CIPingPongToPlayer::OnBeaconPartCompleted(int part) {
    // Earlier parts leave the target alone; the one whose number equals the maximum redirects the
    // sweep.
    if (part != BeaconZone::MaxParts(*this)) return;
    if (SceneObject* beacon = BeaconObject()) SetTarget(beacon);
}

bool CIPingPongToPlayer::IsOutsideMap() {
    outside = false;
    const auto* map = RunContext::MapDataOf(*this);
    if (!map) return outside;
    const Vec3 at = Object().Position();
    const Vec2 size = map->MapSize;
    // `MapSize` is measured from the centre: with a height of 50 and a top margin of 3, y is
    // outside below -45 or above 42.
    if (!map->InfiniteVerticalMap && (at.y < 5 - size.y || at.y > size.y - 5 - map->MapTopMargin)) outside = true;
    if (!map->InfiniteHorizontalMap && (at.x < 5 - size.x || at.x > size.x - 5)) outside = true;
    return outside;
}

void CIPingPongToPlayer::Update() {
    if (!target || !Alive()) {
        moveVector = Vec2{0, 0};
        CharacterInput::Update();
        return;
    }
    // `PushedMove` also overwrites `move`, so after the push the sweep resumes towards the target,
    // not on its old heading.
    if (pushed) {
        moveVector = PushedMove();
        CharacterInput::Update();
        return;
    }
    const Vec3 toTarget = ToTarget();
    const float flatSquared = toTarget.x * toTarget.x + toTarget.y * toTarget.y;
    if (flatSquared > distanceToTurn * distanceToTurn || IsOutsideMap()) move = stopped ? Vec3{0, 0, 0} : toTarget;
    moveVector = stopped ? Vec2{0, 0} : FlatDirection(move) * static_cast<float>(Direction);
    CharacterInput::Update();
}

}  // namespace Drovenix::Gameplay
