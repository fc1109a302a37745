#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/run/legacy/legacy_ids.h"

namespace Drovenix::Items {
class SOItemProgression;
}
namespace Drovenix::PowerUps {
class SOPowerUpProgression;
}
namespace Drovenix::Weapons {
class SOWeaponProgression;
}

/// The previous generation's descriptions of weapons, items, power-ups and
/// upgrade parts, with the records its user model and system tables kept of
/// them. Today's catalogues took their place; the records keep their layout.
namespace Drovenix::Data {

/// A piece's rows per level in the system tables, under its id, which the
/// weapons' tables stored as "Weapon" and the others' as "ID".
template <class Id, class Level, const char* IdName, Id None = Id{}>
struct LevelRows {
    Id ID = None;
    std::vector<Level> Levels;
    static void Describe(Schema<LevelRows>& schema) {
        schema.Field(IdName, &LevelRows::ID).Field("Levels", &LevelRows::Levels);
    }
};
inline constexpr char LegacyIdName[] = "ID";
inline constexpr char LegacyWeaponIdName[] = "Weapon";

/// The damage and the time between attacks of one level of a weapon.
struct AttackLevel {
    float Damage = 0;
    float AttackTime = 0;
    static void Describe(Schema<AttackLevel>& schema);
};

struct WeaponData {
    BRACKEN_NESTED_ENUM(WeaponType, int, contact, melee, projectile)

    /// A weapon the player owns.
    struct UserWeapon {
        WeaponEnum ID = WeaponEnum::NotNeeded;
        int Level = 0;
        bool Equiped = false;

        UserWeapon() = default;
        explicit UserWeapon(WeaponEnum id) : ID(id) {}
        bool operator==(const UserWeapon&) const = default;
        static void Describe(Schema<UserWeapon>& schema);
    };
    struct SystemContactWeapon {
        WeaponEnum ID = WeaponEnum::NotNeeded;
        float Damage = 0;
        float AttackTime = 0;
        static void Describe(Schema<SystemContactWeapon>& schema);
    };
    using MeleeLevel = AttackLevel;
    using SystemMeleeWeapon = LevelRows<WeaponEnum, MeleeLevel, LegacyWeaponIdName, WeaponEnum::NotNeeded>;
    struct ProjectileLevel : AttackLevel {
        float BulletSpeed = 0;
        static void Describe(Schema<ProjectileLevel>& schema);
    };
    using SystemProjectileWeapon = LevelRows<WeaponEnum, ProjectileLevel, LegacyWeaponIdName, WeaponEnum::NotNeeded>;

    WeaponEnum ID = WeaponEnum::NotNeeded;
    WeaponType Type = WeaponType::contact;
    Ref<SceneObject> Prefab;
    std::string Portrait;
    Weapons::SOWeaponProgression* Progression = nullptr;
    std::string Name;
    std::string Description;

    static void Describe(Schema<WeaponData>& schema);
};

/// A value per level of an item or a power-up, as the system tables held it.
struct LevelValue {
    float value = 0;
    static void Describe(Schema<LevelValue>& schema);
};

/// What the records held of an item or a power-up alike: its values per
/// level in the system tables, and its description, whose first three
/// members carry the kind's name ("ItemType", "PowerUpPrefab", ...).
template <class Id, class Progression, const char* Kind>
struct LevelledPieceData {
    using System = LevelRows<Id, LevelValue, LegacyIdName>;

    Id Type{};
    Ref<SceneObject> Prefab;
    std::string Portrait;
    Progression* progression = nullptr;
    std::string name;
    std::string description;

    static void Describe(Schema<LevelledPieceData>& schema) {
        const std::string kind = Kind;
        schema.Field(kind + "Type", &LevelledPieceData::Type)
            .Field(kind + "Prefab", &LevelledPieceData::Prefab)
            .Field(kind + "Portrait", &LevelledPieceData::Portrait)
            .Field("Progression", &LevelledPieceData::progression)
            .Field("name", &LevelledPieceData::name)
            .Field("description", &LevelledPieceData::description);
    }
};

BRACKEN_ENUM(LegacyItemEnum, int, FallingFist, HeatShield, MowerBlade, MrGrumpy, RubberBall)
BRACKEN_ENUM(LegacyPowerUpEnum, int, Duplicator, Manual, Neodimio, Tabasco)
inline constexpr char LegacyItemKind[] = "Item";
inline constexpr char LegacyPowerUpKind[] = "PowerUp";

using ItemData = LevelledPieceData<LegacyItemEnum, Items::SOItemProgression, LegacyItemKind>;
using PowerUpData = LevelledPieceData<LegacyPowerUpEnum, PowerUps::SOPowerUpProgression, LegacyPowerUpKind>;

struct UpgradePartData {
    BRACKEN_NESTED_ENUM(UpgradePartEnum, int, weaponBasic, necklaceBasic, glovesBasic, armorBasic, beltBasic,
                        bootsBasic)
    BRACKEN_NESTED_ENUM(UpgradePartType, int, weapon, necklace, gloves, armor, belt, boots)

    struct SystemUpgradePart {
        UpgradePartEnum ID = UpgradePartEnum::weaponBasic;
        UpgradePartType Type = UpgradePartType::weapon;
        float Value = 0;
        static void Describe(Schema<SystemUpgradePart>& schema);
    };

    UpgradePartEnum ID = UpgradePartEnum::weaponBasic;
    UpgradePartType Type = UpgradePartType::weapon;
    Ref<SceneObject> Prefab;
    std::string Portrait;
    std::string Name;
    std::string Description;

    static void Describe(Schema<UpgradePartData>& schema);
};

}  // namespace Drovenix::Data
