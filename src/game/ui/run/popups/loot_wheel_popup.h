#pragma once

#include <optional>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/items/item_type.h"
#include "game/power_ups/power_up_type.h"
#include "game/run/run_context.h"
#include "game/ui/run/popups/wheel_spin.h"

namespace Drovenix::UI {

/// One won reward of the wheel, as the reveal shows it.
class LootWheelPopupItemInfo final : public Component {
public:
    static void Describe(Schema<LootWheelPopupItemInfo>& schema);

    void Setup(const std::string& picture, const std::string& titleText, const std::string& descriptionText,
               bool isPrestige, int level, bool isGoldOrFood, bool isPowerUp);
    /// A piece of gear sits on its rarity's frame, as on every other gear plate,
    /// in place of the kind's tinted tile; the next `Setup` brings the tile back.
    void SetPlate(const std::string& frame);

    Ref<eng::Image> image;
    Ref<eng::Text> title;
    Ref<eng::Text> description;
    Ref<SceneObject> starsContainer;
    Ref<SceneObject> redStar;
    std::vector<Ref<SceneObject>> stars;
    Ref<eng::Image> coloredBackground;
    Color itemColor{1, 0.541f, 0.239f, 1};
    Color powerUpColor{0.29f, 0.659f, 1, 1};
    Color PrestigeColor{0.69f, 0.424f, 1, 1};

private:
    std::string plainTile;
    bool plainTileKept = false;
};

/// The roulette a wheel chest opens: one, three or five pointers over a
/// wheel of eight or ten spaces, filled with more levels of what the player
/// holds (the further from the cap, the more spaces), complete evolutions,
/// food and gold. Spun, it speeds up, turns, brakes and stops; the spaces
/// under the pointers are shown and then granted. Once per wheel chest it
/// can be spun again, by video or by gems, as a new wheel of the same kind.
/// It holds the game clock while it is open.
class LootWheelPopup final : public Component {
public:
    using WeaponType = Brackenspire::WeaponType;
    using ItemType = Brackenspire::ItemType;
    using PowerUpType = Brackenspire::PowerUpType;

    /// One space: a value of one of the three enumerations. Food and gold
    /// are the item values `WheelFood` and `WheelGold`.
    struct EnumType {
        enum class Kind { Item, PowerUp, Weapon } type = Kind::Item;
        int value = 0;
        bool operator==(const EnumType&) const = default;
    };

    static void Describe(Schema<LootWheelPopup>& schema);

    /// The wheel switched on in the run `in` plays in, or null.
    static eng::Popup* Shown(const Component& in);
    /// Set while a loot wheel is open in the run `in` plays in, through the
    /// relaunch that puts a rerolled wheel in the place of the last
    /// (`RunContext::WheelOpen`); false outside a run.
    static bool IsPopupActive(const Component& in);
    static inline Event<> OnPopupClosed;
    static inline Event<> OnRuletteTick;

    void SetupItems();
    void Spin();
    void Resume();
    void ReRollWithAds();
    void ReRollWithGems();
    void OnAdFinished(const Services::Ads::AdReward& reward);

    /// The space under pointer `rewardIndex` of the wheel as it stands.
    int SpaceUnder(int rewardIndex) const;
    const std::vector<EnumType>& FinalPool() const { return finalPool; }
    int TotalRewards() const { return totalRewards; }
    int TotalSpaces() const { return totalSpaces; }
    bool Ended() const { return spin.Stopped(); }
    bool Revealed() const { return revealed; }
    /// The chosen wheel's turn, in degrees counter-clockwise.
    float Rotation() const;
    void SetRotation(float degrees);

    int rerollGemsPrice = 30;
    float maxWheelSpeed = 3;  ///< Degrees a second.
    float wheelAccelerationTime = 2;
    Vec2 wheelTimes{1, 2};
    Vec2 wheelBrakeTimes{2, 3};
    float rewardScale = 2;
    float rewardScaleTime = 1;
    float animationPauseTime = 1;
    float lifeRewardPercent = 0.3f;
    int goldReward = 50;
    Vec2 extraGoldReward{0, 0};
    Gameplay::LootWheelOdds odds;

    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Gameplay::SOIngameGears* library = nullptr;
    Brackenspire::Data::SORarities* rarities = nullptr;
    Gameplay::SORecipes* recipes = nullptr;
    Services::Ads::SORewardedAd* rewardedAd = nullptr;
    /// One of the three wheels: its pointers and spaces, the object shown
    /// when it is chosen, what turns (the ring its spaces sit on), its space
    /// images in wheel order, and what lights up once it stops: the whole
    /// wheel's burst, and the glow of each space a pointer stopped on.
    struct Wheel {
        int rewards = 1;
        int spaces = 8;
        Ref<SceneObject> root;
        Ref<SceneObject> rotationTransform;
        std::vector<Ref<eng::Image>> rewardImages;
        Ref<SceneObject> globalFX;
        std::vector<Ref<SceneObject>> localFXs;
    };
    Wheel x1{1, 8}, x3{3, 10}, x5{5, 10};
    Ref<SceneObject> selector;
    Ref<SceneObject> coinCountContainer;
    Ref<eng::Text> coinCount;
    Ref<SceneObject> spinButton, resumeButton, rerollAdsButton, rerollGemsButton;
    Ref<eng::Image> rerollAdsIcon;
    std::string noAdsIcon;
    Ref<eng::Popup> popup;
    Ref<SceneObject> itemsInfoContainer;
    std::vector<Ref<LootWheelPopupItemInfo>> itemsInfo;
    std::string lifeSprite, goldSprite;
    Brackenspire::Data::SOText *adReason = nullptr, *goldName = nullptr, *goldDescription = nullptr,
                               *burguerName = nullptr, *burguerDescription = nullptr;

private:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void SelectRulette();
    void FillWheelSpaces(const std::vector<Ref<eng::Image>>& spaces);
    void KeepSpacesUpright();
    Routine FinishRotationAndStartFX();
    /// Shows, and grants, the space under a pointer; the kinds' own take the
    /// space `index` and the pointer `rewardIndex`.
    void ShowReward(int rewardIndex);
    void ShowItemReward(int index, int rewardIndex);
    void ShowPowerUpReward(int index, int rewardIndex);
    void ShowWeaponReward(int index, int rewardIndex);
    void ShowInfo(int index, const std::string& image, const std::string& title, const std::string& description,
                  bool isPrestige, int level, bool isFoodOrGold, bool isPowerUp, const std::string& plate = {});
    void GiveReward(int rewardIndex);
    void GiveItemReward(int index, int rewardIndex);
    void GivePowerUpReward(int index, int rewardIndex);
    void GiveWeaponReward(int index, int rewardIndex);
    void RelaunchWheel();
    bool RemoveAds() const;
    int Gems() const;

    /// The draw that chose the wheel; a wheel spun again keeps it.
    float lastRandom = 0;
    std::vector<EnumType> finalPool;
    int totalRewards = 1;
    /// The pointer's turn at rest, before its first punch.
    std::optional<float> selectorRest;
    int totalSpaces = 8;
    const Wheel* chosen = nullptr;
    const std::vector<Ref<eng::Image>>* selectedSpaces = nullptr;
    SceneObject* rotationTransform = nullptr;
    float sectorRotation = 0;  ///< Radians.
    float startRotation = 0;   ///< Radians.
    WheelSpin spin;
    bool revealed = false;
    bool relaunching = false;
    bool granted = false;
    int extraGold = 0;
    bool adWatched = false;
    Tween goldTween;
    std::map<int, int> upgradedWeaponLevels, upgradedItemLevels, upgradedPowerUpsLevels;
    Subscriptions listening;
};

}  // namespace Drovenix::UI
