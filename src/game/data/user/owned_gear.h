#pragma once

#include "engine/core/event.h"
#include "engine/core/schema.h"
#include "game/data/records/gear_types.h"

namespace Brackenspire::Data {
class Product;
}

namespace Brackenspire::Data::User {

/// What an owned weapon and an owned equipment piece share: level, rarity,
/// step inside the rarity, the special flag and whether it is equipped.
/// Each change is announced, after the field changed, with the record
/// itself; the inventory listens and keeps its bonus totals in step.
/// Equipping twice announces once.
template <class Self, class IdType>
class GearUserData {
public:
    using Id_t = IdType;

    eng::Event<Self&> OnEquip;
    eng::Event<Self&> OnUnequip;
    eng::Event<Self&> OnLevelUp;
    eng::Event<Self&> OnResetLevel;
    eng::Event<Self&> OnRarityRangeUp;
    eng::Event<Self&> OnResetRarityRange;

    GearUserData() = default;
    explicit GearUserData(IdType id, Data::Rarity rarity = Data::Rarity::Common) : id(id), rarity(rarity) {}
    GearUserData(IdType id, int level, Data::Rarity rarity, int rarityRange, bool special, int enchantmentLevel)
        : id(id),
          level(level),
          rarity(rarity),
          rarityRange(rarityRange),
          special(special),
          enchantmentLevel(enchantmentLevel) {}

    IdType Id() const { return id; }
    int Level() const { return level; }
    Data::Rarity Rarity() const { return rarity; }
    int RarityRange() const { return rarityRange; }
    bool Special() const { return special; }
    int EnchantmentLevel() const { return enchantmentLevel; }
    bool Equiped() const { return equiped; }

    void Equip() {
        if (equiped) return;
        equiped = true;
        OnEquip(self());
    }
    void Unequip() {
        if (!equiped) return;
        equiped = false;
        OnUnequip(self());
    }
    /// No check against the level table: the screens keep the level in range.
    void LevelUp(int count) {
        level += count;
        OnLevelUp(self());
    }
    void RarityRangeUp() {
        ++rarityRange;
        OnRarityRangeUp(self());
    }
    void ResetLevel() {
        level = 0;
        OnResetLevel(self());
    }
    void ResetRarityRange() {
        rarityRange = 0;
        OnResetRarityRange(self());
    }

    static void Describe(eng::Schema<Self>& schema) {
        schema.Property("Id", &GearUserData::Id, &GearUserData::SetId)
            .Property("Level", &GearUserData::Level, &GearUserData::SetLevel)
            .Property("Rarity", &GearUserData::Rarity, &GearUserData::SetRarity)
            .Property("RarityRange", &GearUserData::RarityRange, &GearUserData::SetRarityRange)
            .Property("Special", &GearUserData::Special, &GearUserData::SetSpecial)
            .Property("EnchantmentLevel", &GearUserData::EnchantmentLevel, &GearUserData::SetEnchantmentLevel)
            .Property("Equiped", &GearUserData::Equiped, &GearUserData::SetEquiped);
    }

protected:
    IdType id{};
    int level = 0;
    Data::Rarity rarity = Data::Rarity::Common;
    int rarityRange = 0;
    bool special = false;
    int enchantmentLevel = 0;
    bool equiped = false;

private:
    Self& self() { return static_cast<Self&>(*this); }
    void SetId(IdType value) { id = value; }
    void SetLevel(int value) { level = value; }
    void SetRarity(Data::Rarity value) { rarity = value; }
    void SetRarityRange(int value) { rarityRange = value; }
    void SetSpecial(bool value) { special = value; }
    void SetEnchantmentLevel(int value) { enchantmentLevel = value; }
    void SetEquiped(bool value) { equiped = value; }
};

/// One owned weapon.
class WeaponUserData final : public GearUserData<WeaponUserData, WeaponType> {
public:
    using GearUserData::GearUserData;
    /// The product's weapon, rarity, rarity range and special flag.
    explicit WeaponUserData(const Product& product);
};

/// One owned equipment piece; equipped means it fills its body-part slot.
class EquipmentUserData final : public GearUserData<EquipmentUserData, EquipmentType> {
public:
    using GearUserData::GearUserData;
    /// The product's piece and rarity only: a reward piece starts at range 0 and is never special.
    explicit EquipmentUserData(const Product& product);
};

/// A stack of wildcards: forge ingredients standing for any piece of one body part and rarity.
class WildcardUserData final {
public:
    WildcardUserData() = default;
    WildcardUserData(Data::Rarity rarity, BodyPart part, int count) : rarity(rarity), part(part), count(count) {}

    Data::Rarity Rarity() const { return rarity; }
    BodyPart Part() const { return part; }
    int Count() const { return count; }

    /// Neither checks the result: callers test the count first.
    void Add(int amount) { count += amount; }
    void Remove(int amount) { count -= amount; }

    static void Describe(eng::Schema<WildcardUserData>& schema);

private:
    void SetRarity(Data::Rarity value) { rarity = value; }
    void SetPart(BodyPart value) { part = value; }
    void SetCount(int value) { count = value; }

    Data::Rarity rarity = Data::Rarity::Common;
    BodyPart part = BodyPart::Necklace;
    int count = 0;
};

}  // namespace Brackenspire::Data::User
