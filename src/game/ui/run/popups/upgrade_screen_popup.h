#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/common/gear_fwd.h"
#include "game/data/records/gear_types.h"
#include "game/items/item_type.h"
#include "game/power_ups/power_up_type.h"
#include "game/run/gear_offer.h"

namespace Drovenix::Gameplay {
class SORecipeElement;
class SOFixedUpgradesByChapter;
}

namespace Drovenix::UI {

class UpgradeCard;

/// The level-up choice: the slots of what the player holds, and up to three
/// cards dealt from what the run can still give: the next level of the main
/// weapon, a new or stronger item or power-up, or a prestige evolution whose
/// recipe is complete. One free reroll per run, and one more by ad or by
/// gems per showing. When nothing can be offered the two fallback cards
/// (life and gold) stand in. It holds the game clock while it is open, heals
/// by the run's share when it closes and clears the display's level-up flag.
class UpgradeScreenPopup final : public Component {
public:
    using WeaponType = Brackenspire::WeaponType;
    using ItemType = Brackenspire::ItemType;
    using PowerUpType = Brackenspire::PowerUpType;

    static void Describe(Schema<UpgradeScreenPopup>& schema);

    /// The open level-up popup of the run `in` plays in, or null; set from
    /// the first deal to the close.
    static eng::Popup* Shown(const Component& in);
    static inline Event<bool> OnUpgradeScreen;
    static inline Event<Items::Item&> OnItemAdquired;
    static inline Event<PowerUps::PowerUp&> OnPowerUpAdquired;

    /// Builds the pools and deals the cards; `disableButton` for a reroll.
    void Setup(bool disableButton);
    void NotifyPopupOpen();
    void ReRoll() { Setup(true); }
    void ReRollWithAds();
    void ReRollWithGems();
    void OnAdFinished(const Services::Ads::AdReward& reward);
    void UpgradeWeapon(int cardIndex);
    void UpgradeItem(int cardIndex);
    void UpgradePowerUp(int cardIndex);

    /// What the cards of this showing offer, weapons, then items, then power-ups.
    const std::vector<WeaponType>& WeaponPool() const { return pools.weapons; }
    const std::vector<ItemType>& ItemPool() const { return pools.items; }
    const std::vector<PowerUpType>& PowerUpPool() const { return pools.powerUps; }
    int CardCount() const { return cardCount; }
    /// Held things at the top level with nothing to evolve into, which take
    /// card slots that cannot be dealt.
    int MaxedRewards() const { return pools.maxedEquipedWeapon + pools.maxedEquipedItems + pools.maxedEquipedPowerUps; }

    bool IsPrestige(WeaponType weapon) const;
    bool IsPrestige(ItemType item) const;
    /// A recipe that takes this item (weapon) as an ingredient is ready.
    bool IsThisItemPrestigeReady(ItemType item) const;
    bool IsThisWeaponPrestigeReady(WeaponType weapon) const;
    /// The recipe that yields this evolution exists and is ready.
    bool IsThisPestigeReady(ItemType item) const;
    bool IsThisPestigeReady(WeaponType weapon) const;

    int rerollGemsPrice = 30;
    int maxSlots = 6;
    int minLevelForPowerUps = 2;

    Services::Ads::SORewardedAd* rewardedAd = nullptr;
    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Brackenspire::Data::Gameplay::SOPlayerData* playerData = nullptr;
    Gameplay::SOIngameGears* library = nullptr;
    Gameplay::SORecipes* recipes = nullptr;
    Gameplay::SOFixedUpgradesByChapter* fixedUpgradesByChapter = nullptr;
    Ref<SceneObject> fakeExpBar;
    Ref<eng::Text> remainingText;
    std::vector<Ref<eng::Image>> itemSlots;
    /// The plate under the first slot, the weapon's: its rarity's frame.
    Ref<eng::Image> weaponPlate;
    Brackenspire::Data::SORarities* rarities = nullptr;
    std::vector<Ref<eng::Image>> powerUpSlots;
    std::vector<Ref<UpgradeCard>> cards;
    std::string empty;
    Ref<SceneObject> cardsLayoutGroup;
    Ref<eng::Popup> popup;
    Ref<SceneObject> rerollButton;
    Ref<SceneObject> rerollAdsButton;
    Ref<SceneObject> rerollGemsButton;
    Ref<eng::Image> rerollAdsIcon;
    std::string noAdsIcon;
    Brackenspire::Data::SOText* remaining = nullptr;
    Brackenspire::Data::SOText* adReason = nullptr;

private:
    /// The kind and id of a thing in the pools, to leave out of its own icons.
    struct Piece {
        enum class Kind { Weapon, Item, PowerUp } kind;
        int id;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetupItemSlots();
    void SetupPowerUpSlots();
    void SetupUpdatePool();
    void SetupCard(int cardIndex, int fixedIndex);
    /// What the run can hand out; null without the run's data or catalogues.
    std::optional<Gameplay::GearOffer> Offer() const;
    std::vector<std::string> GetSpritesFromRecipeElements(const std::vector<Gameplay::SORecipeElement*>& elements,
                                                          std::optional<Piece> ignoreElement) const;
    std::vector<std::string> OtherIngredientIcons(Piece piece) const;
    bool RemoveAds() const;
    bool Recommended(ItemType item) const;
    bool Recommended(PowerUpType powerUp) const;
    int Gems() const;
    Brackenspire::Data::Rarity EquipedRarity() const;
    void Heal();

    /// What is left to deal this showing; a dealt card takes its entry out.
    Gameplay::GearOffer::CardPools pools;
    std::array<int, 3> rewards{};
    std::vector<int> fixedUpgrades;
    int rewardCount = 0;
    int cardCount = 0;
    bool adWatched = false;
    bool rerollBought = false;
    bool used = false;
    Subscriptions listening;
    Subscription shown;
};

}  // namespace Drovenix::UI
