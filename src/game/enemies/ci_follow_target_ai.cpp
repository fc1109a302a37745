#include "game/enemies/ci_follow_target_ai.h"

#include "game/characters/character.h"
#include "game/enemies/change_speed_over_time.h"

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

void CIFollowTargetAI::Start() {
    CharacterInput::Start();
    Direction = 1;
    Retarget();
}

// The beacon is not part of the map yet, so a chaser's home target is the player.
void CIFollowTargetAI::Retarget() { SetTarget(PlayerObject()); }

void CIFollowTargetAI::Update() {
    const bool alive = Alive();
    if (alive && JustFollowPlayer)
        SetTarget(PlayerObject());
    else if (!alive)
        moveVector = Vec2{0, 0};
    if (!target || !alive) {
        Retarget();
        CharacterInput::Update();
        return;
    }
    if (pushed) {
        moveVector = PushedMove();
    } else {
        move = ToTarget();
        moveVector = stopped ? Vec2{0, 0} : FlatDirection(move) * static_cast<float>(Direction);
    }
    CharacterInput::Update();
}

}  // namespace Drovenix::Gameplay
