#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "game/common/engine.h"
#include "game/data/catalogues/so_gear.h"
#include "game/data/records/product.h"
#include "game/ui/equipment/equipment_item.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// The colour flash that acknowledges a level-up: the gradient of a graphic
/// runs through a list of colours, one step each, and settles on its fill.
class EquipmentPopupUpgradeEffect final : public Component {
public:
    static void Describe(Schema<EquipmentPopupUpgradeEffect>& schema);
    void Show();

    float oneShotFeedbackTime = 0.12f;
    Ref<eng::Image> gradient;
    Color fillColor = Color::White();
    std::vector<Color> feedbackColors;
    int feedbackColorIndex = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
    void HandleKey(eng::Key key);
    void BeginStep();
    void OnComplete();

    Tween tween1, tween2;
    eng::Subscriptions subscriptions;
};

/// "EquipmentItemPopup": one weapon or equipment piece of the equipment
/// screen, its rarity, level, points and texts, the price of the next level
/// against what the player holds, and level up once, level up as far as
/// affordable, equip or unequip, and recycle. It spends gold and parts in the
/// profile at once; the screen saves when it is hidden.
class EquipmentItemPopup final : public Component {
public:
    using BodyPart = Brackenspire::Data::BodyPart;
    using GearCategory = Brackenspire::Data::Items::SOGear::GearCategory;
    using Product = Brackenspire::Data::Product;

    using PopupOpen = Event<EquipmentItemPopup&>;
    static inline PopupOpen OnPopupOpen;
    using OperationDelegate = Event<BodyPart, GearCategory, int, int>;
    static inline OperationDelegate OnUpgraded;
    /// The levels reached (the new level + 1) and the number of levels: equal at the top.
    using ItemUpgraded = Event<int, int>;
    static inline ItemUpgraded OnItemUpgraded;
    static inline OperationDelegate OnRecycled;
    using ItemRecycled = Event<>;
    static inline ItemRecycled OnItemRecycled;

    static void Describe(Schema<EquipmentItemPopup>& schema);

    void Setup(EquipmentMenuController& controller, EquipmentItem_Equipment& item);
    void Setup(EquipmentMenuController& controller, EquipmentItem_Weapon& weapon);
    void LevelUp();
    void LevelUpMax();
    void EquipAndUnequip();
    void OpenRecyclePopup();
    void UpdateRecycleState(int level, int rarityRange);
    void UpdatePointsAndPrice();
    void UpdateItemLevel();
    int GetUserParts() const;
    void UpdateUserParts(int price);
    std::string GetGoldCostText() const;
    std::string GetpartsCostText() const;
    void Recycle(const std::vector<Brackenspire::Data::User::WildcardUserData>* wildcardPrice);
    static std::vector<Product> GenerateRewards(
        const std::optional<ProgressionPrice>& price, BodyPart part,
        const std::vector<Brackenspire::Data::User::WildcardUserData>* wildcardPrice);
    /// "9500" under ten thousand, "15.0K", "2.5M"; red tags when the holding is below the price.
    static std::string CostText(int owned, int price);

    EquipmentItem* Item() const { return item; }
    int MaxLevel() const { return maxLevel; }
    BodyPart Part() const { return part; }
    int Level() const;
    int RarityRange() const;

    Ref<eng::RectTransform> EquipButtonTransform;
    Brackenspire::Data::SORarities* raririties = nullptr;
    Ref<eng::Popup> popup;
    Ref<eng::Text> rarityTag, itemName, itemLevel, itemPoints, itemPointsType, itemDescription, goldCostText,
        partsCostText, equipButtonText, effectsText;
    Ref<eng::Image> rarityTagImage, itemBackImage, itemImage, typeImage, bodyCostImage, circleIcon, bodyPartImage;
    /// The icon of the piece's passive ability at its rarity, beside its text.
    Ref<eng::Image> effectsIcon;
    Brackenspire::Pasives::SOGearPasives* pasives = nullptr;
    std::string healthSprite, attackSprite;
    Ref<eng::Button> levelUpButton, fullLevelUpButton, recycleButton;
    Ref<eng::CanvasGroup> levelUpCanvasGroup, LevelUpMaxCanvasGroup, RecycleCanvasGroup;
    std::vector<std::string> bodyIconSprites, bodyPartSprites;
    Ref<SceneObject> costContainer, maxLevelText, omegaIcon;
    Ref<UIAlert> shopAlert;
    Ref<EquipmentPopupUpgradeEffect> levelUpgradeEffect, statsUpgradeEffect;
    Brackenspire::Data::SOText *atk = nullptr, *hp = nullptr, *level = nullptr, *equip = nullptr, *unequip = nullptr,
                               *notMaterials = nullptr;

private:
    template <class Tile>
    void Open(EquipmentMenuController& owner, Tile& tile);
    Brackenspire::Data::User::SOUserData* Profile() const;
    int Gold() const;
    /// Weapons are always damage; equipment by its part.
    GearCategory Category() const;
    void RecordLevelUp(int count);
    void RecordResetLevel();
    void RecordResetRange();
    void AfterLevelUp();
    void RecomputeMaxLevel();
    void ShowPasiveIcon(const Brackenspire::Data::Items::RarityData* entry);

    EquipmentMenuController* controller = nullptr;
    EquipmentItem* item = nullptr;
    Ref<EquipmentItem> itemRef;
    Brackenspire::Data::Items::SOEquipment* itemData = nullptr;
    Brackenspire::Data::User::EquipmentUserData* itemUserData = nullptr;
    Brackenspire::Data::Items::SOWeapon* weaponData = nullptr;
    Brackenspire::Data::User::WeaponUserData* weaponUserData = nullptr;
    std::optional<ProgressionPrice> levelUpdatePrice;
    std::optional<ProgressionPrice> fullLevelUpdatePrice;
    int maxLevel = 0;
    BodyPart part = BodyPart::Weapon;
};

}  // namespace Drovenix::UI
