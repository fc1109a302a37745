#pragma once

#include <optional>
#include <string>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/ui/equipment/body_part_icons.h"
#include "game/ui/equipment/rarity_marks.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// What levelling or recycling a piece of gear costs or pays back.
struct ProgressionPrice {
    int Gold = 0;
    int Parts = 0;
    int LevelCount = 0;
};

/// The tile of one owned thing on the equipment screen: a weapon, an
/// equipment piece, a stack of material parts or of wildcards. The gear
/// kinds also hold the gear's price rules, read from its level table at the
/// record's rarity and range. A tile changes only its own record's equipped
/// flag, level and range.
class EquipmentItem : public Component, public BodyPartIcons {
public:
    using BodyPart = Brackenspire::Data::BodyPart;
    using Rarity = Brackenspire::Data::Rarity;

    static void Describe(Schema<EquipmentItem>& schema);

    virtual bool Equiped() const { return false; }
    virtual void SetEquiped(bool) {}
    virtual void Setup(EquipmentMenuController&, Brackenspire::Data::Items::SOWeapon&,
                       Brackenspire::Data::User::WeaponUserData&, int /*level*/, int /*order*/) {}
    virtual void Setup(EquipmentMenuController&, Brackenspire::Data::Items::SOEquipment&,
                       Brackenspire::Data::User::EquipmentUserData&, int /*level*/, int /*order*/) {}
    virtual void Setup(const Brackenspire::Data::Items::SOBodyPart&, int /*count*/) {}
    virtual void Setup(Brackenspire::Data::User::WildcardUserData&) {}
    virtual void UseItem() {}
    virtual void ResetLevelProgress() {}
    virtual void ResetRarityProgress() {}
    virtual std::optional<ProgressionPrice> GetLevelUpdatePrice(int /*level*/) const { return std::nullopt; }
    virtual std::optional<ProgressionPrice> GetFullUpdatePrice(int /*level*/, int /*userGold*/,
                                                               int /*userParts*/) const {
        return std::nullopt;
    }
    virtual std::optional<ProgressionPrice> GetRecyclePrice(int /*level*/) const { return std::nullopt; }
    virtual int GetMaxLevel() const { return 0; }
    virtual float GetPoints() const { return 0; }
    virtual void UpdateLevel() {}
    virtual bool IsUpgradeAvailable() const { return false; }
    void UpdateUpgradeArrow();

    void SetIcon(BodyPart part);

    int TypeOrder = 0;
    int LevelOrder = 0;
    int RarityOrder = 0;
    int ValueOrder = 0;
    BodyPart Part() const { return bodyPart; }

    Ref<eng::Image> itemImage;
    Ref<eng::Button> button;
    Brackenspire::Data::SORarities* rarities = nullptr;
    Ref<SceneObject> upgradeArrow;
    Ref<SceneObject> omegaIcon;
    RarityMarks rarityMarks;
    Ref<eng::Image> icon;
    /// Everything drawn above the plate; off while the tile is scrolled far out of view.
    Ref<SceneObject> face;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnItemUpgrade(int level, int maxLevel);
    void OnItemRecycled();

    bool equiped = false;
    BodyPart bodyPart = BodyPart::Weapon;
    EquipmentMenuController* controller = nullptr;
    eng::Subscriptions subscriptions;
};

/// The price rules that weapon and equipment tiles share, over the record's
/// rarity entry and range.
template <class Gear, class Record>
class GearItemOf : public EquipmentItem {
public:
    Gear* Data = nullptr;
    Record* UserData = nullptr;
    Ref<eng::Text> levelText;

    bool Equiped() const override { return equiped; }
    void SetEquiped(bool value) override;
    void Setup(EquipmentMenuController& owner, Gear& data, Record& userData, int level, int order) override;
    void UseItem() override;
    void ResetLevelProgress() override;
    void ResetRarityProgress() override;
    std::optional<ProgressionPrice> GetLevelUpdatePrice(int level) const override;
    std::optional<ProgressionPrice> GetFullUpdatePrice(int level, int userGold, int userParts) const override;
    std::optional<ProgressionPrice> GetRecyclePrice(int level) const override;
    int GetMaxLevel() const override;
    float GetPoints() const override;
    void UpdateLevel() override;
    bool IsUpgradeAvailable() const override;
    /// The record's rarity entry, or none when the catalogue has no entry at that rarity.
    const Brackenspire::Data::Items::RarityData* Entry() const;
};

class EquipmentItem_Weapon final
    : public GearItemOf<Brackenspire::Data::Items::SOWeapon, Brackenspire::Data::User::WeaponUserData> {
public:
    using EquipmentItem::Setup;
    using GearItemOf::Setup;
    /// Bound to the tile's button: reports the slot used, the equipped weapon's or the backpack's.
    void LaunchAnalyticEvent();
    static void Describe(Schema<EquipmentItem_Weapon>& schema);

    Ref<Services::Analytics::AnalyticsButtonUsedEvent> analyticsEventLauncher;
    std::string analyticsSlotName_Weapon, analyticsSlotName_Unequiped;
};

class EquipmentItem_Equipment final
    : public GearItemOf<Brackenspire::Data::Items::SOEquipment, Brackenspire::Data::User::EquipmentUserData> {
public:
    using EquipmentItem::Setup;
    using GearItemOf::Setup;
    /// Bound to the tile's button: reports the slot used with its body part's name.
    void LaunchAnalyticsEvent();
    static void Describe(Schema<EquipmentItem_Equipment>& schema);

    Ref<Services::Analytics::AnalyticsButtonUsedEvent> analyticsEventLauncher;
    std::string analyticsSlotName_Equiped, analyticsSlotName_Unequiped;
};

/// A stack of material parts of one body part.
class EquipmentItem_Part final : public EquipmentItem {
public:
    using EquipmentItem::Setup;
    static void Describe(Schema<EquipmentItem_Part>& schema);
    void Setup(const Brackenspire::Data::Items::SOBodyPart& data, int count) override;

    Ref<eng::Text> counter;
};

/// A stack of wildcards of one body part and rarity.
class EquipmentItem_Wildcard final : public EquipmentItem {
public:
    using EquipmentItem::Setup;
    static void Describe(Schema<EquipmentItem_Wildcard>& schema);
    void Setup(Brackenspire::Data::User::WildcardUserData& data) override;

    Brackenspire::Data::Items::SOWildcards* wildcards = nullptr;
    Ref<eng::Text> counter;
};

}  // namespace Drovenix::UI
