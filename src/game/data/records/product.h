#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/enum.h"
#include "engine/core/schema.h"
#include "game/data/records/gear_types.h"

namespace Brackenspire::Data::User {
class WeaponUserData;
class EquipmentUserData;
}  // namespace Brackenspire::Data::User

namespace Brackenspire::Data {

/// Anything that can be given or sold: a currency amount, experience, a
/// piece of gear, material parts or a draw still to be made. The static
/// helpers turn draws into concrete rewards and tidy reward lists.
class Product {
public:
    BRACKEN_NESTED_ENUM(Type, int, Equipment, EquipmentPart, Weapon, Gems, Gold, Exp, LifeToken, Keys, EvolutionToken,
                        SpecialKeys, MissionMedal, QuickPatrol, RandomEpic, Essences, Energy, RandomEquipmentPart, Time,
                        RandomUncommon, RandomRare, Wildcard)

    Type type = Type::Equipment;
    int amount = 0;
    Data::Rarity rarity = Data::Rarity::Common;
    int rarityRange = 0;
    bool special = false;
    WeaponType weapon = WeaponType::NotNeeded;
    EquipmentType equipment = EquipmentType::StarDust_Necklace;
    BodyPart part = BodyPart::Necklace;

    Product() = default;
    /// Rarity follows the type: a currency's display rarity, or the draw's.
    Product(Type type, int amount);
    Product(BodyPart part, int amount);
    /// A wildcard.
    Product(Data::Rarity rarity, BodyPart part, int amount);
    explicit Product(const User::WeaponUserData& weapon);
    Product(WeaponType weapon, Data::Rarity rarity, int amount, bool special, int rarityRange);
    explicit Product(const User::EquipmentUserData& equipment);
    Product(EquipmentType equipment, Data::Rarity rarity, int amount, bool special, int rarityRange);

    bool operator==(const Product&) const = default;

    bool IsCurrency() const;
    bool IsGear() const { return type == Type::Equipment || type == Type::Weapon; }

    static BodyPart RandomPart();
    /// Gear as it is; anything else rebuilt from its type and amount, keeping its part.
    static Product FixRarity(const Product& product);
    static void FixRarity(std::span<Product> products);
    static std::vector<Product> GenerateRandomParts(int amount);
    /// Concrete parts for random ones, and one part product per body part, after everything else.
    static std::vector<Product> Normalize(std::span<const Product> products);
    static std::vector<EquipmentType> GetRandomEquipmentTypes();
    static Product GetRandomEquipment(int amount);
    static Product GetRandomEquipment(Data::Rarity rarity, int amount);
    static std::vector<WeaponType> GetRandomWeaponTypes();
    static Product GetRandomWeapon(int amount);
    static Product GetRandomWeapon(Data::Rarity rarity, int amount);
    static Product GetRandomWeaponOrEquipment(Data::Rarity rarity, int amount);
    /// Gear one by one; every other type merged into its first product.
    static std::vector<Product> Reduce(std::span<const Product> products);
    static std::vector<Product> Combine(std::span<const Product> first, std::span<const Product> second);

    static void Describe(eng::Schema<Product>& schema);
};

}  // namespace Brackenspire::Data

template <>
struct std::hash<Brackenspire::Data::Product> {
    std::size_t operator()(const Brackenspire::Data::Product& product) const noexcept;
};
