#include <glm/geometric.hpp>

#include "game/enemies/ci_follow_target_ai.h"

#include "game/characters/body2d.h"
#include "game/characters/character.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"

namespace Drovenix::Gameplay {

namespace {
const auto registered = RegisterClass<CIFollowTargetAI>("CIFollowTargetAI");
}

void CIFollowTargetAI::Describe(Schema<CIFollowTargetAI>& schema) {
    schema.Base<CharacterInput>().Field("JustFollowPlayer", &CIFollowTargetAI::JustFollowPlayer);
}

void CIFollowTargetAI::Push(float seconds, float power) {
    if (!Pushable) return;
    GameManager* manager = GameManager::Instance();
    const float factor = manager && manager->GameStats() ? manager->GameStats()->PushPowerFactor : 1;
    if (factor == 0) return;
    pushEnd = GameNow() + seconds;
    pushPower = power * factor;
}

void CIFollowTargetAI::Update() {
    GameManager* manager = GameManager::Instance();
    Player* player = manager ? manager->GetPlayer() : nullptr;
    moveVector = Vec2{0, 0};
    if (player && character && character->Life() > 0) {
        const Vec2 difference = player->Object().Position2D() - Object().Position2D();
        const float length = glm::length(difference);
        if (length > 1e-5f) moveVector = difference / length * static_cast<float>(ReverseDirection);
        if (GameNow() < pushEnd) moveVector *= -pushPower;
        character->UpdateInputTarget(&player->Object());
    }
    CharacterInput::Update();
}

}  // namespace Drovenix::Gameplay
