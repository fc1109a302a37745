#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/catalogues/table_index.h"
#include "game/data/so_system_data.h"
#include "game/run/legacy/legacy_ids.h"

namespace Drovenix::Data {

using EquipmentBodyPart = SOSystemData::EquipmentBodyPart;

/// One equipment piece as a single record: what it adds to, where it is
/// worn, its look and texts, and the price and bonus of each level.
class SOEquipmentData final : public DataAsset {
public:
    BRACKEN_NESTED_ENUM(EquipmentCategory, int, attack, health)

    struct ProgressionLevel {
        int GoldPrice = 0;
        int UpdatePartPrice = 0;
        int Points = 0;

        static void Describe(Schema<ProgressionLevel>& schema);
    };

    EquipmentCategory Category = EquipmentCategory::attack;
    EquipmentBodyPart BodyPart = EquipmentBodyPart::Necklace;
    Brackenspire::Data::Rarity Rarity = Brackenspire::Data::Rarity::Common;
    std::string Name;
    std::string Icon;
    std::string Description;
    std::string EffectsDescription;
    std::vector<ProgressionLevel> Progression;

    /// The record of a catalogue piece as it first comes, at `Common`.
    static std::unique_ptr<SOEquipmentData> Of(const Brackenspire::Data::Items::SOEquipment& piece);

    static void Describe(Schema<SOEquipmentData>& schema);
};

/// Every equipment piece and every kind of material part, looked up by
/// identifier. The lists are gathered from the gear catalogues when the
/// table is read; the look-ups are built from them on the first read.
class SOEquipmentDataBase final : public DataAsset, IndexedOnFirstRead<SOEquipmentDataBase> {
public:
    struct EquipmentEntry {
        EquipmentEnum ID = EquipmentEnum::StarDust_Necklace;
        const SOEquipmentData* Data = nullptr;
    };
    struct ItemPartEntry {
        EquipmentBodyPart Part = EquipmentBodyPart::Necklace;
        std::string icon;
        std::string name;
        std::string description;
    };

    using EquipmentTable = std::unordered_map<EquipmentEnum, EquipmentEntry>;
    using ItemPartTable = std::unordered_map<EquipmentBodyPart, ItemPartEntry>;

    std::vector<EquipmentEntry> equipmentPieces;
    std::vector<ItemPartEntry> itemParts;

    const EquipmentTable& EquipmentPieces() const;
    const ItemPartTable& ItemParts() const;
    void SetEquipmentPieces(EquipmentTable table);
    void SetItemParts(ItemPartTable table);

    void Gather();
    void OnEnableAsset() override { Gather(); }

    static void Describe(Schema<SOEquipmentDataBase>& schema);

private:
    friend IndexedOnFirstRead<SOEquipmentDataBase>;
    void Initialize() const;

    Brackenspire::Data::Items::SOEquipments* equipments = nullptr;
    Brackenspire::Data::Items::SOBodyParts* parts = nullptr;
    std::vector<std::unique_ptr<SOEquipmentData>> records;
    mutable EquipmentTable pieceTable;
    mutable ItemPartTable partTable;
};

}  // namespace Drovenix::Data
