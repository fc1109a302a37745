#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/product.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

class LevelChestScrollElement;

/// The boss-chest track: a strip with one chest per boss, the chest after
/// the last one claimed in the middle, its contents as counters below, and
/// a claim button while its boss has been beaten. A claim grants the
/// contents, shows them in the reward popup, saves the profile at once and
/// moves the strip on to the next chest.
class LevelChestsMenu final : public Component {
public:
    using Product = Brackenspire::Data::Product;

    using LevelChestClaimed = Event<>;
    static inline LevelChestClaimed OnLevelChestClaimed;
    static inline Event<int> OnClaimed;

    static void Describe(Schema<LevelChestsMenu>& schema);

    void ClaimReward();
    void BackToMenu();
    void UpdateElementSizes();
    void UpdateCounters();
    void HideCounters();
    std::string GetMessageText() const;
    void ShowChestRewardsPopup(std::vector<Product> rewards);
    /// What claiming chest `index` gives, in the order the popup shows it.
    std::vector<Product> ChestRewards(int index) const;

    Brackenspire::Data::User::SOLevelChests* LevelChests() const;
    int currentLevel() const { return currentChest / 3 + 1; }
    int CurrentChest() const { return currentChest; }
    const std::vector<Ref<LevelChestScrollElement>>& Elements() const { return elements; }

private:
    void Start() override;
    void LateUpdate() override;
    void SetClaimState();
    float Step() const;

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Drovenix::Data::SOSystemData* systemData = nullptr;
    Ref<eng::RectTransform> rectTransform, scrollContent, elementRect;
    Ref<eng::HorizontalLayoutGroup> horizontalLayout;
    Ref<LevelChestScrollElement> scrollElement;
    Ref<SceneObject> claimButton;
    Ref<eng::Text> claimText;
    Ref<ItemAutoView> goldCounter, gemCounter, keyCounter, specialKeyCounter;
    std::vector<Ref<ItemAutoView>> equipmentCounters;
    std::string equipmentIcon;
    std::vector<Brackenspire::Data::SOText*> messages;

    std::vector<Ref<LevelChestScrollElement>> elements;
    int currentChest = 0;
    Tween scrollTween;
};

/// One chest of the boss-chest strip: its chapter, its boss and whether it
/// has been opened, at full size in the middle of the screen and smaller
/// towards either edge.
class LevelChestScrollElement final : public Component {
public:
    static void Describe(Schema<LevelChestScrollElement>& schema);

    void Setup(int chestIndex);
    void UpdateSize();
    const std::string& GetBossSprite() const;
    void OnChestClaimed();
    bool ShowsOpen() const;
    float Scale() const { return scale; }
    int ChestIndex() const { return chestIndex; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void ChooseChestSprite();

    Ref<eng::RectTransform> rectTransform;
    Brackenspire::Vantorel::SOVantorelPlayer* levelChests = nullptr;
    Ref<SceneObject> scalableContent;
    Ref<eng::Text> chapterText;
    Vec3 smallScale{0.7f, 0.7f, 1};
    Ref<eng::Image> chestImage;
    std::string closeSprite, openSprite;
    Ref<eng::Image> bossIcon;
    std::string boss1, boss2, boss3, beacon;
    float scale = 0;
    int chestIndex = 0;
    int level = 0;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
