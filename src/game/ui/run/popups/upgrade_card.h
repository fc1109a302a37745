#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::UI {

/// One card of the level-up popup: the offer's name, description, portrait
/// and level stars, with the last star blinking for the level the choice
/// gives, a "NEW" badge for a thing not yet held and a mark for a
/// recommended one. Its colours tell an item from a power-up and from a
/// prestige evolution; an evolution shows the two pieces it is made of in
/// place of the stars, and any other piece the icons of what it evolves
/// with. A card that is used calls the popup back with its index; the two
/// fallback cards grant a share of life or a sum of gold directly.
class UpgradeCard final : public Component {
public:
    static void Describe(Schema<UpgradeCard>& schema);

    static inline Event<int> OnGoldUpgradeCard;

    /// `level` is the offer's current level, -1 when it is not held.
    void Setup(const std::string& name, const std::string& description, const std::string& portrait, int level,
               std::function<void(int)> callback, bool isPowerUp = false, bool isPrestige = false,
               const std::vector<std::string>& componentsSprites = {}, bool recommended = false);
    /// Clears what the last `Setup` showed: ingredient icons, the prestige look.
    void Reset();
    /// A piece of gear sits on its rarity's frame, as on every other gear plate,
    /// in place of the kind's tinted tile; the next `Setup` brings the tile back.
    void SetPlate(const std::string& plate);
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
    Ref<SceneObject> recommendedTag;
    Ref<SceneObject> starsLayoutGroup;
    Ref<eng::Image> backgroundIcon;
    std::string itemIcon;
    std::string powerUpIcon;
    Ref<SceneObject> prestigeContainer;
    Ref<eng::Image> prestigeComponentA;
    Ref<eng::Image> prestigeComponentB;
    Ref<SceneObject> otherPrestigeContainer;
    /// The icons of what the piece evolves with, as many as a piece can show.
    std::vector<Ref<eng::Image>> otherPrestigeComponents;
    Ref<eng::Image> frame;
    Ref<eng::Image> headerBackground;
    Color itemColor{1, 0.541f, 0.239f, 1};
    Color powerUpColor{0.29f, 0.659f, 1, 1};
    Color prestigeColor{0.69f, 0.424f, 1, 1};

private:
    void OnDisable() override;
    /// The popup that holds this card has begun to hide: a late tap grants nothing.
    bool Closing() const;
    void StopBlink();

    std::function<void(int)> callback;
    Tween starAnimation;
    Ref<eng::Image> blinking;
    std::string plainTile;
    bool plainTileKept = false;
};

}  // namespace Drovenix::UI
