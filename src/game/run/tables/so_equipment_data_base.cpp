/*
 * Turns the gear catalogues into flat equipment and part lists with look-ups by identifier.
 * `Gather` runs when the asset is enabled, makes one record per catalogue piece and fills both
 * lists. `Initialize` then indexes those lists into the two tables that the getters return, so it
 * needs `Gather` to have run before it. The database owns the records, and the list entries only
 * point to them.
 */
#include "game/run/tables/so_equipment_data_base.h"

#include "game/data/catalogues/so_body_parts.h"
#include "game/data/catalogues/so_gear.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/catalogues/table_index.h"
#include "game/data/so_text.h"

namespace Drovenix::Data {

namespace {
const bool registered = RegisterClasses<SOEquipmentData, SOEquipmentDataBase>();

using Brackenspire::Data::Rarity;
using Brackenspire::Data::SOText;
using Brackenspire::Data::Items::SOEquipment;
using Brackenspire::Data::Items::SOGear;

// The parts share their numbers with today's body parts.
EquipmentBodyPart PartOf(Brackenspire::Data::BodyPart part) { return static_cast<EquipmentBodyPart>(part); }
}  // namespace

void SOEquipmentData::ProgressionLevel::Describe(Schema<ProgressionLevel>& schema) {
    schema.Field("GoldPrice", &ProgressionLevel::GoldPrice)
        .Field("UpdatePartPrice", &ProgressionLevel::UpdatePartPrice)
        .Field("Points", &ProgressionLevel::Points);
}

void SOEquipmentData::Describe(Schema<SOEquipmentData>& schema) {
    schema.Field("Category", &SOEquipmentData::Category)
        .Field("BodyPart", &SOEquipmentData::BodyPart)
        .Field("Rarity", &SOEquipmentData::Rarity)
        .Field("Name", &SOEquipmentData::Name)
        .Field("Icon", &SOEquipmentData::Icon)
        .Field("Description", &SOEquipmentData::Description)
        .Field("EffectsDescription", &SOEquipmentData::EffectsDescription)
        .Field("Progression", &SOEquipmentData::Progression);
}

std::unique_ptr<SOEquipmentData> SOEquipmentData::Of(const SOEquipment& piece) {
    auto record = std::make_unique<SOEquipmentData>();
    // There are just two categories here, so a piece of any category other than `Damage` counts as
    // health.
    record->Category =
        piece.GetCategory() == SOGear::GearCategory::Damage ? EquipmentCategory::attack : EquipmentCategory::health;
    record->BodyPart = PartOf(piece.Part());
    record->Rarity = Rarity::Common;
    // A piece without a `Common` look still yields a record, with empty texts and no progression
    // levels.
    if (const auto* look = piece.GetRarity(Rarity::Common)) {
        record->Name = SOText::Of(look->Name());
        record->Icon = look->Image();
        record->Description = SOText::Of(look->Description());
        record->EffectsDescription = look->EffectsDescription();
        for (const auto& level : look->progression)
            record->Progression.push_back({level.GoldPrice(), level.PartPrice(), level.Points()});
    }
    return record;
}

// Only the two source catalogues are described; the lists, records and tables are derived from
// them.
void SOEquipmentDataBase::Describe(Schema<SOEquipmentDataBase>& schema) {
    schema.Field("equipments", &SOEquipmentDataBase::equipments).Field("parts", &SOEquipmentDataBase::parts);
}

// Clearing first lets the method run again without doubling rows. It also destroys the old
// records, so a `Data` pointer taken from an earlier run must not be kept.
void SOEquipmentDataBase::Gather() {
    equipmentPieces.clear();
    itemParts.clear();
    records.clear();
    if (equipments)
        for (const SOEquipment* piece : equipments->Equipments()) {
            if (!piece) continue;
            // The record lives on the heap, so the raw pointer stored in the next step stays good
            // when `records` grows and moves its owners.
            records.push_back(SOEquipmentData::Of(*piece));
            equipmentPieces.push_back({piece->Id(), records.back().get()});
        }
    // Either catalogue may be null; its list then just stays empty, and the other one is still
    // gathered.
    if (parts)
        for (const auto* part : parts->parts)
            if (part) itemParts.push_back({PartOf(part->Id()), part->Icon(), part->Name(), part->Description()});
}

// It is const yet fills the tables, which works because they are mutable. The text passed last
// names the table being indexed.
void SOEquipmentDataBase::Initialize() const {
    pieceTable = IndexRows<EquipmentEnum>(
        equipmentPieces, [](const EquipmentEntry& row) { return row.ID; }, "the equipment table");
    partTable = IndexRows<EquipmentBodyPart>(
        itemParts, [](const ItemPartEntry& row) { return row.Part; }, "the parts table");
}

const SOEquipmentDataBase::EquipmentTable& SOEquipmentDataBase::EquipmentPieces() const { return Indexed(pieceTable); }

const SOEquipmentDataBase::ItemPartTable& SOEquipmentDataBase::ItemParts() const { return Indexed(partTable); }

// Replaces the look-up only; the `equipmentPieces` list keeps its rows.
void SOEquipmentDataBase::SetEquipmentPieces(EquipmentTable table) { Replace(pieceTable, std::move(table)); }

void SOEquipmentDataBase::SetItemParts(ItemPartTable table) { Replace(partTable, std::move(table)); }

}  // namespace Drovenix::Data
