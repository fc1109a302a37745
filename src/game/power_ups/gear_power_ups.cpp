/*
 * Pushes the holder's power-up values into the weapons and items it carries. The setters walk the
 * gear already held, while Start subscribes through Listen so that gear equipped later receives
 * the value from the OnWeaponEquiped and OnItemEquiped handlers. Duplicator and Tabasco also mix
 * in the run's own bonus from the gameplay stats when gear is equipped. Unequip writes the neutral
 * value back: 0 for added projectiles, 1 for factors and scales.
 */
#include "game/power_ups/gear_power_ups.h"

#include "game/characters/character.h"
#include "game/items/item_inventory.h"
#include "game/run/game_manager.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run_context.h"
#include "game/weapons/machine_gun.h"
#include "game/weapons/projectile_weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::PowerUps {

namespace {
const bool registered = RegisterClasses<Duplicator>();
const auto registeredDuplicatorTable = RegisterClass<SODuplicatorProgression>("SODuplicatorProgression");
const bool registered2 = RegisterClasses<Dynamo>();
const auto registeredDynamoTable = RegisterClass<SODynamoProgression>("SODynamoProgression");
const bool registered3 = RegisterClasses<Tabasco>();
const auto registeredTabascoTable = RegisterClass<SOTabascoProgression>("SOTabascoProgression");
const bool registered4 = RegisterClasses<Transistor>();
const auto registeredTransistorTable = RegisterClass<SOTransistorProgression>("SOTransistorProgression");

// With no stats sheet the result is 0, which is neutral because callers add it; the speed factor
// below falls back to 1 because callers multiply by it.
int RunExtraBullets(const Component& from) {
    const Gameplay::GameplayStats* sheet = Gameplay::RunContext::SheetOf(from);
    return sheet ? sheet->PlayerExtraBullets : 0;
}
float RunAttackSpeedFactor(const Component& from) {
    const Gameplay::GameplayStats* sheet = Gameplay::RunContext::SheetOf(from);
    return sheet ? sheet->PlayerAttackSpeedFactor : 1;
}
}  // namespace

template <class F>
void GearPowerUp::ForEachWeapon(F&& visit) const {
    // The owner, its inventory and single entries can all be null. Without an owner or inventory
    // the visit is skipped quietly, so setters may be called before the power-up has a holder.
    Character* holder = Owner();
    Weapons::WeaponInventory* inventory = holder ? holder->WeaponsInventory.Get() : nullptr;
    if (!inventory) return;
    for (const auto& [body, weapon] : inventory->Weapons())
        if (weapon) visit(*weapon);
}

template <class F>
void GearPowerUp::ForEachItem(F&& visit) const {
    Character* holder = Owner();
    Items::ItemInventory* inventory = holder ? holder->ItemsInventory.Get() : nullptr;
    if (!inventory) return;
    for (const auto& [type, item] : inventory->Items())
        if (item) visit(*item);
}

// The flags choose which equip events to follow. Subscriptions are added without a look at earlier
// ones, so a second call would make the handlers run twice per equip; Start calls this once.
void GearPowerUp::Listen(bool weapons, bool items) {
    Character* holder = Owner();
    if (!holder) return;
    if (weapons && holder->WeaponsInventory)
        subscriptions += holder->WeaponsInventory->OnWeaponEquiped.Subscribe(this, &GearPowerUp::OnWeaponEquiped);
    if (items && holder->ItemsInventory)
        subscriptions += holder->ItemsInventory->OnItemEquiped.Subscribe(this, &GearPowerUp::OnItemEquiped);
}

void ProjectilesRow::Describe(Schema<ProjectilesRow>& schema) {
    schema.Field("ProjectilesAdded", &ProjectilesRow::ProjectilesAdded);
}
void Duplicator::Describe(Schema<Duplicator>& schema) {
    schema.Base<PowerUp>()
        .Field("progression", &Duplicator::progression)
        .Field("projectilesAdded", &Duplicator::projectilesAdded);
}

// Only the generic launchers take extra projectiles; other weapons keep their own counts.
void Duplicator::PushToAll(int value) {
    ForEachWeapon([value](Weapons::Weapon& weapon) {
        // The cast gives null for weapons that are not ProjectileWeapon, and those are passed
        // over.
        if (auto* launcher = dynamic_cast<Weapons::ProjectileWeapon*>(&weapon)) launcher->ProjectilesAdded = value;
    });
    ForEachItem([value](Items::Item& item) { item.SetProjectilesAdded(value); });
}

void Duplicator::SetProjectilesAdded(int value) {
    projectilesAdded = value;
    PushToAll(value);
}

void Duplicator::Start() {
    // Gear already held raises no new equip event, so it is served here and Listen covers what
    // comes later. With projectilesAdded 2 and 1 extra bullet from the run, launchers and items
    // get 3.
    PushToAll(projectilesAdded + RunExtraBullets(*this));
    Listen(true, true);
}

void Duplicator::OnWeaponEquiped(Weapons::Weapon& weapon) {
    // The sum is worked out at equip time, so the weapon gets the run's extra bullets as they
    // stand at that moment.
    if (auto* launcher = dynamic_cast<Weapons::ProjectileWeapon*>(&weapon))
        launcher->ProjectilesAdded = projectilesAdded + RunExtraBullets(*this);
}
void Duplicator::OnItemEquiped(Items::Item& item) {
    item.SetProjectilesAdded(projectilesAdded + RunExtraBullets(*this));
}
// The count is assigned, not subtracted, so 0 clears the whole addition whatever was pushed
// before.
void Duplicator::Unequip() { PushToAll(0); }

void LifeTimeRow::Describe(Schema<LifeTimeRow>& schema) {
    schema.Field("LifeTimeFactor", &LifeTimeRow::LifeTimeFactor);
}
void Dynamo::Describe(Schema<Dynamo>& schema) {
    schema.Base<PowerUp>().Field("progression", &Dynamo::progression).Field("lifeTimeFactor", &Dynamo::lifeTimeFactor);
}

void Dynamo::SetLifetimeFactor(float value) {
    lifeTimeFactor = value;
    // The factor replaces the item's old one instead of multiplying it, so going from 1.2 to 1.5
    // leaves 1.5 and not 1.8.
    ForEachItem([value](Items::Item& item) { item.LifeTimeFactor = value; });
}

void Dynamo::LevelSet() {
    // The event carries the factor of the current row, not the field. Without a row there is
    // nothing to announce, and the pointer must be tested before it is read.
    if (const Row* row = CurrentRow(); row && OnDynamoUpdated.HasSubscribers()) OnDynamoUpdated(row->LifeTimeFactor);
}

// Only items have a life time to stretch here, so weapon equips are not followed.
void Dynamo::Start() { Listen(false, true); }
void Dynamo::OnItemEquiped(Items::Item& item) { item.LifeTimeFactor = lifeTimeFactor; }
void Dynamo::Unequip() {
    ForEachItem([](Items::Item& item) { item.LifeTimeFactor = 1; });
}

void AttackTimeRow::Describe(Schema<AttackTimeRow>& schema) {
    schema.Field("AttackTimeFactor", &AttackTimeRow::AttackTimeFactor);
}
void Tabasco::Describe(Schema<Tabasco>& schema) {
    schema.Base<PowerUp>()
        .Field("progression", &Tabasco::progression)
        .Field("attackSpeedFactor", &Tabasco::attackSpeedFactor);
}

void Tabasco::PushToAll(float value) {
    ForEachWeapon([value](Weapons::Weapon& weapon) { weapon.AttackTimeFactor = value; });
    ForEachItem([value](Items::Item& item) { item.AttackTimeFactor = value; });
}

void Tabasco::SetAttacSpeedFactor(float value) {
    attackSpeedFactor = value;
    PushToAll(value);
}

void Tabasco::Start() { Listen(true, true); }
void Tabasco::OnWeaponEquiped(Weapons::Weapon& weapon) {
    // The power-up's factor and the run's are multiplied: 0.8 with a run factor of 0.5 gives 0.4.
    // The product is assigned, so equipping the same weapon again does not compound it.
    weapon.AttackTimeFactor = attackSpeedFactor * RunAttackSpeedFactor(*this);
}
void Tabasco::OnItemEquiped(Items::Item& item) {
    item.AttackTimeFactor = attackSpeedFactor * RunAttackSpeedFactor(*this);
}
void Tabasco::Unequip() { PushToAll(1); }

void ScaleRow::Describe(Schema<ScaleRow>& schema) { schema.Field("Scale", &ScaleRow::Scale); }
void Transistor::Describe(Schema<Transistor>& schema) {
    schema.Base<PowerUp>().Field("progression", &Transistor::progression).Field("scale", &Transistor::scale);
}

void Transistor::SetScale(float value) {
    scale = value;
    ForEachWeapon([value](Weapons::Weapon& weapon) {
        // ITransistor is an interface that only some weapons implement, so the cast doubles as the
        // test for support. Items need no such test, as each has a TransistorScale.
        if (auto* scalable = dynamic_cast<Weapons::ITransistor*>(&weapon)) scalable->ApplyTransistorScale(value);
    });
    ForEachItem([value](Items::Item& item) { item.TransistorScale = value; });
}

void Transistor::LevelSet() {
    // Sends the scale field as it stands, so listeners get the last value written to it.
    if (OnTransistorUgraded.HasSubscribers()) OnTransistorUgraded(scale);
}

void Transistor::Start() { Listen(true, true); }
void Transistor::OnWeaponEquiped(Weapons::Weapon& weapon) {
    if (auto* scalable = dynamic_cast<Weapons::ITransistor*>(&weapon)) scalable->ApplyTransistorScale(scale);
}
void Transistor::OnItemEquiped(Items::Item& item) { item.TransistorScale = scale; }

void Transistor::Unequip() {
    ForEachWeapon([](Weapons::Weapon& weapon) {
        if (auto* scalable = dynamic_cast<Weapons::ITransistor*>(&weapon)) scalable->ApplyTransistorScale(1);
    });
    // Among the items only the rubber-ball launcher shrinks back.
    ForEachItem([](Items::Item& item) {
        // The match is on the exact class name, so renaming that class without changing this text
        // would silently leave its scale in place.
        if (item.Class().Name() == "RubberBallLauncher") item.TransistorScale = 1;
    });
}

}  // namespace Drovenix::PowerUps
