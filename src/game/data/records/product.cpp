/*
 * Builds products, makes the random draws of parts and gear, and tidies reward lists. Constructors
 * that take no rarity either derive it from the type or leave the default. Random parts are drawn
 * one at a time and then summed per body part, which Normalize uses to replace undecided parts
 * with concrete ones. Reduce and Combine merge by product type instead and leave gear pieces
 * separate.
 */
#include "game/data/records/product.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/data/records/currency.h"
#include "game/data/user/owned_gear.h"

namespace Brackenspire::Data {

namespace {

// The CanExchange test has to come first, because GetRarity throws for a type that is no currency.
// Gems therefore get Epic from the currency rules, QuickPatrol gets Rare from the switch, and a
// type named in neither place is Common.
Data::Rarity RarityOf(Product::Type type) {
    if (Currency::CanExchange(type)) return Currency::GetRarity(type);
    switch (type) {
        case Product::Type::Exp:
        case Product::Type::QuickPatrol:
        case Product::Type::RandomRare:
            return Data::Rarity::Rare;
        case Product::Type::RandomEpic:
            return Data::Rarity::Epic;
        case Product::Type::RandomUncommon:
            return Data::Rarity::Uncommon;
        default:
            return Data::Rarity::Common;
    }
}

/// Sums amounts per body part, in the order each part first appears.
std::vector<Product> SumParts(std::span<const Product> parts) {
    std::vector<Product> sums;
    // Sums are built from part and amount alone, so other fields of the inputs are not carried
    // over. There are only six body parts, so the linear search stays short.
    for (const Product& part : parts) {
        auto it = std::find_if(sums.begin(), sums.end(), [&](const Product& p) { return p.part == part.part; });
        if (it == sums.end())
            sums.emplace_back(part.part, part.amount);
        else
            it->amount += part.amount;
    }
    return sums;
}

}  // namespace

Product::Product(Type type, int amount) : type(type), amount(amount), rarity(RarityOf(type)) {}

Product::Product(BodyPart part, int amount) : type(Type::EquipmentPart), amount(amount), part(part) {}

Product::Product(Data::Rarity rarity, BodyPart part, int amount)
    : type(Type::Wildcard), amount(amount), rarity(rarity), part(part) {}

Product::Product(const User::WeaponUserData& owned)
    : Product(owned.Id(), owned.Rarity(), 1, owned.Special(), owned.RarityRange()) {}

Product::Product(WeaponType weapon, Data::Rarity rarity, int amount, bool special, int rarityRange)
    : type(Type::Weapon), amount(amount), rarity(rarity), rarityRange(rarityRange), special(special), weapon(weapon) {}

Product::Product(const User::EquipmentUserData& owned)
    : Product(owned.Id(), owned.Rarity(), 1, owned.Special(), owned.RarityRange()) {}

Product::Product(EquipmentType equipment, Data::Rarity rarity, int amount, bool special, int rarityRange)
    : type(Type::Equipment),
      amount(amount),
      rarity(rarity),
      rarityRange(rarityRange),
      special(special),
      equipment(equipment) {}

bool Product::IsCurrency() const { return Currency::CanExchange(type); }

// The bounds are cumulative, so the order of the tests matters and each chance is the gap to the
// previous bound: Boots 10%, Gloves 10%, Necklace 15%, Belt 15%, Armor 20%, Weapon 30%. A roll of
// 0.4 passes the first three tests and gives Belt.
BodyPart Product::RandomPart() {
    float r = eng::Random::Value();
    if (r < 0.1f) return BodyPart::Boots;
    if (r < 0.2f) return BodyPart::Gloves;
    if (r < 0.35f) return BodyPart::Necklace;
    if (r < 0.5f) return BodyPart::Belt;
    if (r < 0.7f) return BodyPart::Armor;
    return BodyPart::Weapon;
}

Product Product::FixRarity(const Product& product) {
    if (product.IsGear()) return product;
    Product fixed(product.type, product.amount);
    // The constructor used above knows only type and amount, so the part would fall back to
    // Necklace without this copy.
    fixed.part = product.part;
    return fixed;
}

void Product::FixRarity(std::span<Product> products) {
    for (Product& product : products) product = FixRarity(product);
}

// Makes one draw per unit: an amount of 3 that rolls Boots, Armor, Boots returns Boots 2 and Armor
// 1. Zero or a negative amount returns an empty list.
std::vector<Product> Product::GenerateRandomParts(int amount) {
    std::vector<Product> draws;
    for (int i = 0; i < amount; ++i) draws.emplace_back(RandomPart(), 1);
    return SumParts(draws);
}

// Gold 100, two random parts and Belt 3, with Belt and Boots drawn, become Gold 100, Belt 4, Boots
// 1. Fixed parts are collected before drawn ones, so they lead the order of the sums.
std::vector<Product> Product::Normalize(std::span<const Product> products) {
    std::vector<Product> parts;
    for (const Product& product : products)
        if (product.type == Type::EquipmentPart) parts.push_back(product);
    for (const Product& product : products) {
        if (product.type != Type::RandomEquipmentPart) continue;
        auto drawn = GenerateRandomParts(product.amount);
        parts.insert(parts.end(), drawn.begin(), drawn.end());
    }
    // Other products are copied without merging, so two Gold entries stay two; Reduce is what
    // joins them.
    std::vector<Product> result;
    for (const Product& product : products)
        if (product.type != Type::EquipmentPart && product.type != Type::RandomEquipmentPart) result.push_back(product);
    auto sums = SumParts(parts);
    result.insert(result.end(), sums.begin(), sums.end());
    return result;
}

std::vector<EquipmentType> Product::GetRandomEquipmentTypes() {
    std::vector<EquipmentType> kinds;
    for (EquipmentType kind : eng::EnumValues<EquipmentType>()) {
        // Relies on the set x 5 + part numbering: Sports_Belt is 18, and 18 / 5 gives set 3, which
        // is skipped. Four sets of five pieces remain.
        int set = static_cast<int>(kind) / 5;
        // Galactic, Sports and Alien pieces are never drawn.
        if (set == 1 || set == 3 || set == 5) continue;
        kinds.push_back(kind);
    }
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

Product Product::GetRandomEquipment(int amount) {
    auto rarities = eng::EnumValues<Data::Rarity>();
    // The result indexes the list directly, so the upper bound of Range has to be exclusive.
    return GetRandomEquipment(rarities[eng::Random::Range(0, static_cast<int>(rarities.size()))], amount);
}

Product Product::GetRandomEquipment(Data::Rarity rarity, int amount) {
    auto kinds = GetRandomEquipmentTypes();
    // Numbers below 5 are the StarDust set, which is drawn only above Rare. The other three sets
    // remain, so the list can't be empty when it is indexed.
    if (rarity <= Data::Rarity::Rare)
        std::erase_if(kinds, [](EquipmentType kind) { return static_cast<int>(kind) < 5; });
    return Product(kinds[eng::Random::Range(0, static_cast<int>(kinds.size()))], rarity, amount, false, 0);
}

std::vector<WeaponType> Product::GetRandomWeaponTypes() { return {WeaponType::NutLauncher, WeaponType::MachineGun}; }

Product Product::GetRandomWeapon(int amount) {
    auto rarities = eng::EnumValues<Data::Rarity>();
    return GetRandomWeapon(rarities[eng::Random::Range(0, static_cast<int>(rarities.size()))], amount);
}

Product Product::GetRandomWeapon(Data::Rarity rarity, int amount) {
    auto weapons = GetRandomWeaponTypes();
    return Product(weapons[eng::Random::Range(0, static_cast<int>(weapons.size()))], rarity, amount, false, 0);
}

Product Product::GetRandomWeaponOrEquipment(Data::Rarity rarity, int amount) {
    // Kept as designed: the draw below the weapon count gives equipment,
    // so a weapon comes out more often than a piece of equipment.
    const int weapons = eng::EnumCount<WeaponType>();
    const int equipment = eng::EnumCount<EquipmentType>();
    // With 16 weapon names and 35 equipment names, rolls 0 to 15 give equipment and 16 to 50 give
    // a weapon. Adding a name to either enum shifts these odds.
    if (eng::Random::Range(0, weapons + equipment) < weapons) return GetRandomEquipment(rarity, amount);
    return GetRandomWeapon(rarity, amount);
}

// Gold 50, a sword, Gold 30 and Gems 5 become the sword, Gold 80 and Gems 5. Gear moves to the
// front, and a merged entry keeps the remaining fields of the first product of its type.
std::vector<Product> Product::Reduce(std::span<const Product> products) {
    std::vector<Product> gear;
    std::vector<Product> merged;
    for (const Product& product : products) {
        if (product.IsGear()) {
            gear.push_back(product);
            continue;
        }
        auto it = std::find_if(merged.begin(), merged.end(), [&](const Product& p) { return p.type == product.type; });
        if (it == merged.end())
            merged.push_back(product);
        else
            it->amount += product.amount;
    }
    gear.insert(gear.end(), merged.begin(), merged.end());
    return gear;
}

// Entries of the first list come first, so theirs are the ones that later amounts are added to.
std::vector<Product> Product::Combine(std::span<const Product> first, std::span<const Product> second) {
    std::vector<Product> both(first.begin(), first.end());
    both.insert(both.end(), second.begin(), second.end());
    return Reduce(both);
}

void Product::Describe(eng::Schema<Product>& schema) {
    schema.Field("type", &Product::type)
        .Field("amount", &Product::amount)
        .Field("rarity", &Product::rarity)
        .Field("rarityRange", &Product::rarityRange)
        .Field("special", &Product::special)
        .Field("weapon", &Product::weapon)
        .Field("equipment", &Product::equipment)
        .Field("part", &Product::part);
}

}  // namespace Brackenspire::Data

// Covers every field that the defaulted equality compares, so equal products hash alike. A new
// field joins the equality by itself; leaving it out here would only cause more collisions.
std::size_t std::hash<Brackenspire::Data::Product>::operator()(const Brackenspire::Data::Product& p) const noexcept {
    std::size_t h = 0;
    // The running hash feeds into each step, so the order of the calls is part of the result.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(p.type));
    mix(static_cast<std::size_t>(p.amount));
    mix(static_cast<std::size_t>(p.rarity));
    mix(static_cast<std::size_t>(p.rarityRange));
    mix(p.special);
    mix(static_cast<std::size_t>(p.weapon));
    mix(static_cast<std::size_t>(p.equipment));
    mix(static_cast<std::size_t>(p.part));
    return h;
}
