#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/common/engine.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace Drovenix::UI {

/// One card of the level-up popup: the offer's name, description, portrait
/// and level stars, with the last star blinking for the level the choice
/// gives and a "NEW" badge for a thing not yet held. A card that is used
/// calls the popup back with its index; the two fallback cards grant a
/// share of life or a sum of gold directly.
class UpgradeCard final : public Component {
public:
    static void Describe(Schema<UpgradeCard>& schema);

    static inline Event<int> OnGoldUpgradeCard;

    /// `level` is the offer's current level, -1 when it is not held.
    void Setup(const std::string& name, const std::string& description, const std::string& portrait, int level,
               std::function<void(int)> callback);
    void UseCard();
    void UseLifeReward();
    void UseGoldReward();

    int cardIndex = 0;
    float lifeRewardPercent = 0.3f;
    int goldReward = 50;
    Ref<eng::Text> cardName;
    Ref<eng::Text> cardDescription;
    Ref<eng::Image> cardPortrait;
    std::vector<Ref<eng::Image>> stars;
    std::string fullStar;
    std::string emptyStar;
    Ref<SceneObject> newTag;

private:
    void OnDisable() override;
    /// The popup that holds this card has begun to hide: a late tap grants nothing.
    bool Closing() const;
    void StopBlink();

    std::function<void(int)> callback;
    Tween starAnimation;
    Ref<eng::Image> blinking;
};

}  // namespace Drovenix::UI
