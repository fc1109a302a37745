#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/data/records/pasive_type.h"
#include "game/data/records/pasive_values.h"

namespace Brackenspire::Data::Items {

class SOGearScale;

/// One level of a piece of gear: the bonus it gives at that level, and what
/// raising it from the level below costs in gold and material parts.
struct ProgressionData {
    int goldPrice = 0;
    int partPrice = 0;
    int points = 0;

    int GoldPrice() const { return goldPrice; }
    int PartPrice() const { return partPrice; }
    int Points() const { return points; }

    static void Describe(Schema<ProgressionData>& schema);
};

/// A passive ability and its values.
struct PasiveData {
    PasiveType type = PasiveType::WeaponDamageModification;
    SOPasiveValues* values = nullptr;

    PasiveType Type() const { return type; }
    SOPasiveValues* Values() const { return values; }

    static void Describe(Schema<PasiveData>& schema);
};

/// How one piece of gear looks and grows at one rarity. A rarity has one or
/// more ranges (steps the forge moves it through); each range opens the
/// first `maxLevelByRange[range]` levels of the one level table.
struct RarityData {
    SOText* name = nullptr;
    std::string image;  ///< Sprite path.
    SOText* description = nullptr;
    SOText* pasiveDescription = nullptr;
    std::vector<PasiveData> pasive;
    std::vector<SOText*> levelDescriptions;
    std::vector<int> maxLevelByRange;
    std::vector<ProgressionData> progression;

    SOText* Name() const { return name; }
    const std::string& Image() const { return image; }
    SOText* Description() const { return description; }
    SOText* PasiveDescription() const { return pasiveDescription; }
    const std::vector<PasiveData>& Pasive() const { return pasive; }
    const std::vector<SOText*>& LevelDescriptions() const { return levelDescriptions; }

    /// Index errors are the caller's: ranges and levels stay inside the tables.
    int GetCurrentMaxLevel(int rarityRange) const { return maxLevelByRange.at(rarityRange); }
    int GetRarityRangeLevelCount() const { return static_cast<int>(maxLevelByRange.size()); }
    const ProgressionData& GetCurrentProgression(int level) const { return progression.at(level); }
    /// The levels open at this range; the whole table when it is shorter.
    std::vector<ProgressionData> GetFullProgression(int rarityRange) const;
    /// The level descriptions, one per line.
    std::string EffectsDescription() const;

    static void Describe(Schema<RarityData>& schema);
};

/// One weapon or equipment piece as the catalogue describes it, per rarity.
///
/// The level tables may be left out of the content: a gear that names a
/// `scale` gets every missing rarity and level table from that designer
/// table, multiplied by its own `pointsFactor`, when it is loaded.
class SOGear : public DataAsset {
public:
    BRACKEN_NESTED_ENUM(GearCategory, int, Damage, Life)

    bool Special() const { return special; }
    virtual BodyPart GetPart() const = 0;
    GearCategory GetCategory() const { return GetCategory(GetPart()); }
    /// Weapons, necklaces and gloves add damage; armour, belts and boots life.
    static GearCategory GetCategory(BodyPart part);
    /// None outside the table.
    const RarityData* GetRarity(Data::Rarity rarity) const;
    /// Every survivor of the set may use it; an empty set always may.
    bool CanUse(PlayerCharacterId survivors) const;

    const std::vector<RarityData>& Rarities() const { return rarities; }

    void OnEnableAsset() override;

    static void Describe(Schema<SOGear>& schema);

protected:
    bool special = false;
    std::vector<RarityData> rarities;
    std::vector<PasiveData> enchantments;
    PlayerCharacterId characterCompatibilityMask = static_cast<PlayerCharacterId>(255);
    SOGearScale* scale = nullptr;
    float pointsFactor = 1;
};

class SOWeapon final : public SOGear {
public:
    WeaponType Id() const { return id; }
    const Ref<SceneObject>& Prefab() const { return prefab; }
    BodyPart GetPart() const override { return BodyPart::Weapon; }

    static void Describe(Schema<SOWeapon>& schema);

private:
    WeaponType id = WeaponType::NotNeeded;
    Ref<SceneObject> prefab;
};

class SOEquipment final : public SOGear {
public:
    BRACKEN_NESTED_ENUM(EquipmentSet, int, StarDust, Galactic, Protection, Sports, Holiday, Alien, Warrior)

    EquipmentType Id() const { return id; }
    void SetId(EquipmentType value) { id = value; }
    BodyPart Part() const { return part; }
    void SetPart(BodyPart value) { part = value; }
    EquipmentSet SetId() const { return setId; }
    void SetSetId(EquipmentSet value) { setId = value; }
    BodyPart GetPart() const override { return part; }

    static void Describe(Schema<SOEquipment>& schema);

private:
    EquipmentType id = EquipmentType::StarDust_Necklace;
    BodyPart part = BodyPart::Necklace;
    EquipmentSet setId = EquipmentSet::StarDust;
};

}  // namespace Brackenspire::Data::Items
