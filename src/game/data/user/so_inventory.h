#pragma once

#include <memory>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/user/body_parts_user_data.h"
#include "game/data/user/owned_gear.h"

namespace Brackenspire::Data::User {

/// The gear the player owns: weapons, equipment pieces, wildcard stacks and
/// material parts, and what is equipped (one weapon, one piece per body
/// part). It keeps the bonus totals of the equipped gear in step by
/// listening to every record it holds, and relays each record's events, so
/// screens can watch the whole inventory through one object.
class SOInventory final : public DataAsset {
public:
    Event<WeaponUserData&> OnWeaponAdded, OnWeaponRemoved, OnWeaponEquiped, OnWeaponUnequiped, OnWeaponLevelUp,
        OnWeaponResetLevel, OnWeaponRarityRangeUp, OnWeaponResetRarityRange;
    Event<EquipmentUserData&> OnEquipmentAdded, OnEquipmentRemoved, OnEquipmentEquip, OnEquipmentUnequip,
        OnEquipmentLevelUp, OnEquipmentRarityRangeUp, OnEquipmentResetRarityRange, OnEquipmentResetLevel;
    Event<WildcardUserData&> OnWildcardAdded, OnWildcardRemoved;
    Event<BodyPartsUserData&, BodyPart, int> OnBodyPartUpdated;

    ~SOInventory() override;

    int LifeBonus() const { return lifeBonus; }
    float DamageBonus() const { return damageBonus; }
    float WeaponDamageBonus() const { return weaponDamageBonus; }
    /// The records themselves, in the order they were added.
    std::vector<WeaponUserData*> Weapons() const;
    std::vector<EquipmentUserData*> Equipment() const;
    std::vector<WildcardUserData*> Wildcards() const;
    BodyPartsUserData& BodyParts() { return bodyParts; }
    const BodyPartsUserData& BodyParts() const { return bodyParts; }
    int EpicEquipmentCount() const;
    int EpicWeaponCount() const;
    int EpicCount() const { return EpicEquipmentCount() + EpicWeaponCount(); }

    /// A new profile's inventory: one equipped nut launcher.
    void Reset();
    void Load();
    void Suscribe();
    void Unsuscribe();

    bool Equip(WeaponUserData* weapon);
    bool EquipWeapon(int index);
    bool Equip(EquipmentUserData* piece);
    bool EquipEquipment(int index);
    /// The inventory takes the record over; it arrives unequipped.
    WeaponUserData& Add(std::unique_ptr<WeaponUserData> weapon);
    void Remove(WeaponUserData& weapon);
    EquipmentUserData& Add(std::unique_ptr<EquipmentUserData> piece);
    void Remove(EquipmentUserData& piece);
    /// Gear and material parts; other products are not the inventory's.
    void Add(const Product& product);
    /// Appended as it is, never merged.
    WildcardUserData& Add(std::unique_ptr<WildcardUserData> stack);
    /// Takes one wildcard from the stack.
    void Remove(WildcardUserData& stack);

    WeaponUserData* GetEquipedWeapon() const;
    std::vector<EquipmentUserData*> GetEquipedEquipment() const;
    std::vector<EquipmentUserData*> GetEquipment(BodyPart part) const;
    EquipmentUserData* GetEquipedPart(BodyPart part) const;
    WeaponUserData* GetWeapon(WeaponType id) const;
    bool HasIngredients(const WeaponUserData& gear, bool sameGear, int count, int rarityRange) const;
    bool HasIngredients(const EquipmentUserData& gear, bool sameGear, int count, int rarityRange) const;
    void UpdateDamageBonus();
    void UpdateLifeBonus();
    WeaponUserData& CreateDefaultWeapon(WeaponType id);

    void SetLibraries(Items::SOWeapons* weapons, Items::SOEquipments* equipment);

    static void Describe(Schema<SOInventory>& schema);

private:
    const Items::SOEquipment* EntryOf(const EquipmentUserData& piece) const;
    int Points(const WeaponUserData& weapon) const;
    int Points(const EquipmentUserData& piece) const;
    void AddBonus(const WeaponUserData& weapon);
    void RemoveBonus(const WeaponUserData& weapon);
    void AddBonus(const EquipmentUserData& piece);
    void RemoveBonus(const EquipmentUserData& piece);
    void UpdateBonus(const EquipmentUserData& piece);
    void Subscribe(WeaponUserData& weapon);
    void Unsubscribe(WeaponUserData& weapon);
    void Subscribe(EquipmentUserData& piece);
    void Unsubscribe(EquipmentUserData& piece);
    void SetWeapons(const std::vector<WeaponUserData>& records);
    void SetEquipment(const std::vector<EquipmentUserData>& records);
    void SetWildcards(const std::vector<WildcardUserData>& records);

    void OnAnyWeaponEquip(WeaponUserData& weapon);
    void OnAnyWeaponUnequip(WeaponUserData& weapon);
    void OnAnyWeaponLevelUp(WeaponUserData& weapon);
    void OnAnyWeaponResetLevel(WeaponUserData& weapon);
    void OnAnyWeaponRarityRangeUp(WeaponUserData& weapon) { OnWeaponRarityRangeUp(weapon); }
    void OnAnyWeaponResetRarityRange(WeaponUserData& weapon) { OnWeaponResetRarityRange(weapon); }
    void OnAnyEquipmentEquip(EquipmentUserData& piece);
    void OnAnyEquipmentUnequip(EquipmentUserData& piece);
    void OnAnyEquipmentLevelUp(EquipmentUserData& piece);
    void OnAnyEquipmentResetLevel(EquipmentUserData& piece);
    void OnAnyEquipmentRarityRangeUp(EquipmentUserData& piece) { OnEquipmentRarityRangeUp(piece); }
    void OnAnyEquipmentResetRarityRange(EquipmentUserData& piece) { OnEquipmentResetRarityRange(piece); }
    void OnAnyBodyPartUpdated(BodyPartsUserData& parts, BodyPart part, int delta) {
        OnBodyPartUpdated(parts, part, delta);
    }

    int lifeBonus = 0;
    float damageBonus = 0;
    float weaponDamageBonus = 0;
    std::vector<std::unique_ptr<WeaponUserData>> weapons;
    std::vector<std::unique_ptr<EquipmentUserData>> equipment;
    std::vector<std::unique_ptr<WildcardUserData>> wildcards;
    BodyPartsUserData bodyParts;
    Subscription bodyPartsUpdated;
    Items::SOWeapons* weaponLibrary = nullptr;
    Items::SOEquipments* equipmentLibrary = nullptr;
};

}  // namespace Brackenspire::Data::User
