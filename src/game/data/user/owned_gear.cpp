/*
 * Builds owned weapons and equipment pieces from products, unequipped and without announcing
 * anything, and describes wildcard stacks to the schema.
 */
#include "game/data/user/owned_gear.h"

#include "game/data/records/product.h"

namespace Brackenspire::Data::User {

// The two literal zeros are the starting level and enchantment level, which are not taken from the
// product.
WeaponUserData::WeaponUserData(const Product& product)
    : GearUserData(product.weapon, 0, product.rarity, product.rarityRange, product.special, 0) {}

EquipmentUserData::EquipmentUserData(const Product& product) : GearUserData(product.equipment, product.rarity) {}

void WildcardUserData::Describe(eng::Schema<WildcardUserData>& schema) {
    schema.Property("Rarity", &WildcardUserData::Rarity, &WildcardUserData::SetRarity)
        .Property("Part", &WildcardUserData::Part, &WildcardUserData::SetPart)
        .Property("Count", &WildcardUserData::Count, &WildcardUserData::SetCount);
}

}  // namespace Brackenspire::Data::User
