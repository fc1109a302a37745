#include "game/run/legacy/legacy_gear_data.h"

#include "game/items/item_progression.h"
#include "game/power_ups/power_up.h"
#include "game/weapons/so_weapon_progression.h"

namespace Drovenix::Data {

void WeaponData::UserWeapon::Describe(Schema<UserWeapon>& schema) {
    schema.Field("ID", &UserWeapon::ID).Field("Level", &UserWeapon::Level).Field("Equiped", &UserWeapon::Equiped);
}

void WeaponData::SystemContactWeapon::Describe(Schema<SystemContactWeapon>& schema) {
    schema.Field("ID", &SystemContactWeapon::ID)
        .Field("Damage", &SystemContactWeapon::Damage)
        .Field("AttackTime", &SystemContactWeapon::AttackTime);
}

void WeaponData::MeleeLevel::Describe(Schema<MeleeLevel>& schema) {
    schema.Field("Damage", &MeleeLevel::Damage).Field("AttackTime", &MeleeLevel::AttackTime);
}

void WeaponData::SystemMeleeWeapon::Describe(Schema<SystemMeleeWeapon>& schema) {
    schema.Field("Weapon", &SystemMeleeWeapon::Weapon).Field("Levels", &SystemMeleeWeapon::Levels);
}

void WeaponData::ProjectileLevel::Describe(Schema<ProjectileLevel>& schema) {
    schema.Field("Damage", &ProjectileLevel::Damage)
        .Field("AttackTime", &ProjectileLevel::AttackTime)
        .Field("BulletSpeed", &ProjectileLevel::BulletSpeed);
}

void WeaponData::SystemProjectileWeapon::Describe(Schema<SystemProjectileWeapon>& schema) {
    schema.Field("Weapon", &SystemProjectileWeapon::Weapon).Field("Levels", &SystemProjectileWeapon::Levels);
}

void WeaponData::Describe(Schema<WeaponData>& schema) {
    schema.Field("ID", &WeaponData::ID)
        .Field("Type", &WeaponData::Type)
        .Field("Prefab", &WeaponData::Prefab)
        .Field("Portrait", &WeaponData::Portrait)
        .Field("Progression", &WeaponData::Progression)
        .Field("Name", &WeaponData::Name)
        .Field("Description", &WeaponData::Description);
}

void LevelValue::Describe(Schema<LevelValue>& schema) { schema.Field("value", &LevelValue::value); }

void UpgradePartData::SystemUpgradePart::Describe(Schema<SystemUpgradePart>& schema) {
    schema.Field("ID", &SystemUpgradePart::ID)
        .Field("Type", &SystemUpgradePart::Type)
        .Field("Value", &SystemUpgradePart::Value);
}

void UpgradePartData::Describe(Schema<UpgradePartData>& schema) {
    schema.Field("ID", &UpgradePartData::ID)
        .Field("Type", &UpgradePartData::Type)
        .Field("Prefab", &UpgradePartData::Prefab)
        .Field("Portrait", &UpgradePartData::Portrait)
        .Field("Name", &UpgradePartData::Name)
        .Field("Description", &UpgradePartData::Description);
}

}  // namespace Drovenix::Data
