/*
 * Binds the members of the old gear records to the keys they are stored under, one Describe per
 * record type. The keys are part of the stored layout: a member may be renamed freely, but its
 * string has to stay.
 */
#include "game/run/legacy/legacy_gear_data.h"

#include "game/items/item_progression.h"
#include "game/power_ups/power_up.h"
#include "game/weapons/so_weapon_progression.h"

namespace Drovenix::Data {

void WeaponData::UserWeapon::Describe(Schema<UserWeapon>& schema) {
    schema.Field("ID", &UserWeapon::ID).Field("Level", &UserWeapon::Level).Field("Equiped", &UserWeapon::Equiped);
}

// A contact weapon has one fixed damage and attack time, so both sit directly in the record
// instead of in rows per level.
void WeaponData::SystemContactWeapon::Describe(Schema<SystemContactWeapon>& schema) {
    schema.Field("ID", &SystemContactWeapon::ID)
        .Field("Damage", &SystemContactWeapon::Damage)
        .Field("AttackTime", &SystemContactWeapon::AttackTime);
}

void AttackLevel::Describe(Schema<AttackLevel>& schema) {
    schema.Field("Damage", &AttackLevel::Damage).Field("AttackTime", &AttackLevel::AttackTime);
}

// The base call brings in Damage and AttackTime, so a projectile row holds three values and a
// change to AttackLevel reaches it too.
void WeaponData::ProjectileLevel::Describe(Schema<ProjectileLevel>& schema) {
    schema.Base<AttackLevel>().Field("BulletSpeed", &ProjectileLevel::BulletSpeed);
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

// The key is lower-case here, unlike the "Value" of an upgrade part below.
void LevelValue::Describe(Schema<LevelValue>& schema) { schema.Field("value", &LevelValue::value); }

// An upgrade part carries a single value and no level rows.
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
