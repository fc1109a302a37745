#pragma once

#include <vector>

#include "game/common/engine.h"

namespace eng {
class Image;
}

namespace Drovenix::Gameplay {
class Character;
class CharacterController;
}  // namespace Drovenix::Gameplay

namespace Drovenix::UI {

/// The boss's life across the top while a boss fight lasts; a pair of
/// challenge bosses shares one bar. The display root shows and hides it,
/// and it keeps listening while hidden.
class BossLife final : public Component {
public:
    static void Describe(Schema<BossLife>& schema);

    void OnBossLifeUpdated(float value, float maxValue, float valueDelta, float maxValueDelta);

    Ref<eng::Image> barFill;

private:
    void Start() override;
    void OnDestroy() override;
    void HandleBossSpawned(Gameplay::CharacterController& boss, const std::string& bossName);
    void HandleChallengeBossSpawned(Gameplay::CharacterController& boss1, Gameplay::CharacterController& boss2,
                                    const std::string& bossName);
    void HandleBossDie();
    void Follow(Gameplay::CharacterController& boss);
    void Release();

    std::vector<Ref<Gameplay::Character>> bosses;
    float bossTotalLife = 0;
    float bossLife = 0;
};

}  // namespace Drovenix::UI
