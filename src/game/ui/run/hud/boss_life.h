#pragma once

#include <vector>

#include "game/common/engine.h"
#include "game/data/records/map.h"
#include "game/ui/kit/forward.h"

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
    Subscriptions listening;
    Subscriptions lives;  ///< The followed bosses' life.
};

/// How far the level has come towards its end, with a percentage: the
/// time fought outside boss fights (and a beacon's ready time) over the
/// map's end time. Hidden while a boss lives.
class BossProgress final : public Component {
public:
    static void Describe(Schema<BossProgress>& schema);
    /// "07%" for 7.9 %, "100%" from the end on.
    static std::string ProgressText(float progress);

    Ref<SceneObject> bar;
    Ref<eng::Image> barFill;
    Ref<eng::Text> progressText;
    bool isFakeBar = false;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void HandleGameStarted(const Brackenspire::Data::Map& map);
    void HandleBossSpawned(Gameplay::CharacterController& boss, const std::string& bossName);
    void HandleBossDie();

    bool ready = false;
    float progress = 0;
    float gameTime = 0;
    Subscriptions listening;
};

}  // namespace Drovenix::UI
