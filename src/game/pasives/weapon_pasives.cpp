/*
 * Applies the abilities that change the main weapon's level, reach, firing rate, bullet
 * pass-through, and burst damage and size. The value classes hold the tuned numbers, which the
 * matching ability reads through values. Apart from the start level, which is neither watched nor
 * undone here, Execute changes the main weapon and starts a watch so that weapons equipped later
 * are changed too, while Cancel ends the watch and takes the change back. The active flag records
 * which of the two ran last, and Resume acts on a resumed run's weapons only when it is set.
 */
#include "game/pasives/weapon_pasives.h"

#include <algorithm>

#include "game/run/player.h"
#include "game/run/run.h"
#include "game/weapons/bazooka.h"
#include "game/weapons/gatlin.h"
#include "game/weapons/machine_gun.h"
#include "game/weapons/shots/machine_gun_bullet.h"
#include "game/weapons/weapon_inventory.h"

namespace Brackenspire {

namespace {
const bool registered = RegisterClasses<SOWeaponStartLevel, SOAttackDistanceModification, SOAttackRatioModification,
                                        SOChangeBulletDestroyOnCollision, SOChangeAreaSizeAndDamage>();
}  // namespace

void SOWeaponStartLevel::Describe(Schema<SOWeaponStartLevel>& schema) {
    schema.Base<SOPasiveValues>().Field("startLevel", &SOWeaponStartLevel::startLevel);
}

void SOAttackDistanceModification::Describe(Schema<SOAttackDistanceModification>& schema) {
    schema.Base<SOPasiveValues>().Field("distanceFactor", &SOAttackDistanceModification::distanceFactor);
}

void SOAttackRatioModification::Describe(Schema<SOAttackRatioModification>& schema) {
    schema.Base<SOPasiveValues>()
        .Field("killsToEnable", &SOAttackRatioModification::killsToEnable)
        .Field("attackFrecuencyIncrease", &SOAttackRatioModification::attackFrecuencyIncrease)
        .Field("maxFrecuency", &SOAttackRatioModification::maxFrecuency);
}

void SOChangeBulletDestroyOnCollision::Describe(Schema<SOChangeBulletDestroyOnCollision>& schema) {
    schema.Base<SOPasiveValues>().Field("destroyOnCollision", &SOChangeBulletDestroyOnCollision::destroyOnCollision);
}

void SOChangeAreaSizeAndDamage::Describe(Schema<SOChangeAreaSizeAndDamage>& schema) {
    schema.Base<SOPasiveValues>()
        .Field("sizeBonus", &SOChangeAreaSizeAndDamage::sizeBonus)
        .Field("damageBonus", &SOChangeAreaSizeAndDamage::damageBonus);
}

}  // namespace Brackenspire

namespace Brackenspire::Pasives {

namespace {
const bool registered2 = RegisterClasses<StartWeaponLevel, AttackDistanceModification, AttackRatioModification,
                                         ChangeBulletDestroyOnCollision, ChangeAreaSizeAndDamage>();
using Drovenix::Weapons::WeaponInventory;
}  // namespace

template <class Values>
Data::Gameplay::SOPlayerData* WeaponPasiveOf<Values>::PlayerData() const {
    return this->PlayerDataOr(playerData);
}

template <class Values>
Weapon* WeaponPasiveOf<Values>::MainWeapon() const {
    Data::Gameplay::SOPlayerData* data = PlayerData();
    const Drovenix::Gameplay::Player* player = RunPlayer(*this);
    // The run's first weapon entry names the main weapon, and the inventory is searched by that
    // entry's Id. Player data, entries, player or inventory may each be absent, so callers have to
    // accept null.
    if (!data || data->Weapons().empty() || !player || !player->WeaponsInventory) return nullptr;
    return player->WeaponsInventory->GetWeaponByName(data->Weapons().front().Id);
}

template <class Values>
void WeaponPasiveOf<Values>::Watch() {
    Drovenix::Gameplay::Player* player = RunPlayer(*this);
    WeaponInventory* inventory = player ? player->WeaponsInventory.Get() : nullptr;
    // Execute can run many times, for instance on successive kills, so a live watch on the same
    // inventory is kept. Without this test a repeat would subscribe again for nothing; a changed
    // inventory or a reset watch does subscribe anew.
    if (!inventory || (watch.Active() && watched.Get() == inventory)) return;
    watched = inventory;
    // The callback captures this, so it must not outlive the ability: Unwatch drops it both on
    // Cancel and on OnDisable.
    watch = inventory->OnWeaponEquiped.Subscribe([this](Weapon& weapon) { OnWeaponEquiped(weapon); });
}

void StartWeaponLevel::Describe(Schema<StartWeaponLevel>& schema) { schema.Base<WeaponPasiveOf<SOWeaponStartLevel>>(); }

// A resumed run's weapon is already at its level, which the run may have
// raised past the start: the ability only ever lifts it.
void StartWeaponLevel::LevelUpWeapon(Weapon* weapon) {
    Data::Gameplay::SOPlayerData* data = PlayerData();
    if (!data || data->Weapons().empty()) return;
    // startLevel counts from 1 and weapon levels from 0, so a startLevel of 3 gives level 2. An
    // entry already at 4 stays at 4, and the default startLevel of 0 gives -1, which lifts
    // nothing.
    const int level = values->startLevel - 1;
    auto& entry = data->Weapons().front();
    // The run's entry is raised even when no weapon is held; the held weapon is then raised
    // separately, since it carries its own level.
    entry.Level = std::max(entry.Level, level);
    if (weapon && weapon->Level() < level) weapon->SetLevel(level);
}

void AttackDistanceModification::Describe(Schema<AttackDistanceModification>& schema) {
    schema.Base<WeaponPasiveOf<SOAttackDistanceModification>>();
}

void AttackDistanceModification::IncreaseDistance(Weapon* weapon, float factor) {
    if (weapon) weapon->IncreaseAttackDistance(factor);
}

void AttackDistanceModification::Execute() {
    active = true;
    Watch();
    IncreaseDistance(MainWeapon(), values->distanceFactor);
}

void AttackDistanceModification::Cancel() {
    active = false;
    Unwatch();
    // The undo passes the reciprocal: a factor of 1.25 is taken back with 0.8. A factor of 0 has
    // no reciprocal, so the division is skipped.
    if (values->distanceFactor != 0) IncreaseDistance(MainWeapon(), 1 / values->distanceFactor);
}

void AttackDistanceModification::Resume() {
    if (active) Execute();
}

void AttackRatioModification::Describe(Schema<AttackRatioModification>& schema) {
    schema.Base<WeaponPasiveOf<SOAttackRatioModification>>();
}

void AttackRatioModification::Execute() {
    active = true;
    Watch();
    ChageAttackTime(MainWeapon(), values->attackFrecuencyIncrease);
}

void AttackRatioModification::Execute(Character&) {
    active = true;
    Watch();
    // The watch starts on the first call, but the firing rate rises only when the gate, given
    // killCount and killsToEnable, lets this call through.
    if (PassKillGate(killCount, values->killsToEnable)) ChageAttackTime(MainWeapon(), values->attackFrecuencyIncrease);
}

void AttackRatioModification::Cancel() {
    active = false;
    Unwatch();
    // The negated total is copied into the parameter before ChageAttackTime sets ratioAdded to 0,
    // so the whole gain is still handed back to the weapon.
    ChageAttackTime(MainWeapon(), -ratioAdded);
}

void AttackRatioModification::ChageAttackTime(Weapon* weapon, float factor) {
    // A positive factor is a gain and adds to the total; zero or less means an undo and clears it.
    // The total moves even with no weapon held, so one equipped later still gets what was gained.
    if (factor > 0)
        ratioAdded += factor;
    else
        ratioAdded = 0;
    // A smaller time factor means faster fire. With steps of 0.1 and maxFrecuency 0.3 the factor
    // goes 0.9, 0.8, 0.7 and then stays at 0.7, while ratioAdded goes on to 0.4. Undoing that
    // gives 0.7 + 0.4, which the upper bound cuts back to 1.
    if (weapon)
        weapon->SetPasiveAttackTimeFactor(
            ClampPasive(weapon->PasiveAttackTimeFactor() - factor, 1 - values->maxFrecuency, 1));
}

void AttackRatioModification::OnWeaponEquiped(Weapon& weapon) {
    // The factor is set from the total instead of being lowered step by step, so calling this
    // twice on one weapon changes nothing further.
    weapon.SetPasiveAttackTimeFactor(ClampPasive(1 - ratioAdded, 1 - values->maxFrecuency, 1));
}

void AttackRatioModification::Resume() {
    if (!active) return;
    Watch();
    // Execute would add another increase to the restored total, so the weapon is given the
    // existing total through the equip path instead.
    if (Weapon* weapon = MainWeapon()) OnWeaponEquiped(*weapon);
}

void AttackRatioModification::SaveState(std::vector<float>& state) const {
    GearPasive::SaveState(state);
    // RestoreState reads by position: the base class's values, then ratioAdded, then killCount.
    // Both methods must keep the same order.
    state.push_back(ratioAdded);
    state.push_back(static_cast<float>(killCount));
}

void AttackRatioModification::RestoreState(SavedState& state) {
    GearPasive::RestoreState(state);
    ratioAdded = state.Number();
    killCount = state.Whole();
}

void ChangeBulletDestroyOnCollision::Describe(Schema<ChangeBulletDestroyOnCollision>& schema) {
    schema.Base<WeaponPasiveOf<SOChangeBulletDestroyOnCollision>>();
}

void ChangeBulletDestroyOnCollision::ChangeDestroyOnCollision(Weapon* weapon, bool destroyOnCollision) {
    if (!weapon) return;
    Drovenix::Weapons::Projectile* shot = nullptr;
    // The type tests guard the static casts below. Other weapon types leave shot null, and a shot
    // that is not a MachineGunBullet is left alone as well.
    if (weapon->Is<Drovenix::Weapons::MachineGun>())
        shot = static_cast<Drovenix::Weapons::MachineGun*>(weapon)->projectile.Get();
    else if (weapon->Is<Drovenix::Weapons::Gatlin>())
        shot = static_cast<Drovenix::Weapons::Gatlin*>(weapon)->projectile.Get();
    if (!shot || !shot->Is<Drovenix::Weapons::MachineGunBullet>()) return;
    auto* bullet = static_cast<Drovenix::Weapons::MachineGunBullet*>(shot);
    const Ref<Drovenix::Weapons::MachineGunBullet> key(bullet);
    // Only the first value seen for a template is recorded. Weapons can share one template and
    // Execute can repeat, so a later visit would otherwise store the changed flag as the original.
    if (std::ranges::none_of(originals, [&](const auto& original) { return original.first == key; }))
        originals.emplace_back(key, bullet->DestroyOnCollison());
    bullet->SetDestroyOnCollison(destroyOnCollision);
}

void ChangeBulletDestroyOnCollision::Execute() {
    active = true;
    Watch();
    ChangeDestroyOnCollision(MainWeapon(), values->destroyOnCollision);
}

void ChangeBulletDestroyOnCollision::Cancel() {
    active = false;
    Unwatch();
    RestoreTemplates();
}

void ChangeBulletDestroyOnCollision::Resume() {
    if (active) Execute();
}

// The bullet template lives for the process: a run without this ability
// must find it as the content has it.
void ChangeBulletDestroyOnCollision::OnDisable() {
    // The watch is dropped first, so no weapon equipped afterwards can change a template that has
    // just been restored.
    WeaponPasiveOf::OnDisable();
    RestoreTemplates();
}

void ChangeBulletDestroyOnCollision::RestoreTemplates() {
    for (auto& [bullet, destroy] : originals)
        if (bullet) bullet->SetDestroyOnCollison(destroy);
    // Clearing makes a second restore do nothing, as when OnDisable follows Cancel, and lets a
    // later Execute record the flags anew.
    originals.clear();
}

void ChangeAreaSizeAndDamage::Describe(Schema<ChangeAreaSizeAndDamage>& schema) {
    schema.Base<WeaponPasiveOf<SOChangeAreaSizeAndDamage>>();
}

void ChangeAreaSizeAndDamage::ChangeDamageAndSize(Weapon* weapon, float damage, float size) {
    // Both the weapon's name and its class must match before the cast; for other weapons the
    // ability does nothing.
    if (!weapon || weapon->Name != WeaponType::Bazinga || !weapon->Is<Drovenix::Weapons::Bazooka>()) return;
    auto* bazinga = static_cast<Drovenix::Weapons::Bazooka*>(weapon);
    bazinga->PasiveAreaDamage += damage;
    bazinga->PasiveAreaSize += size;
}

void ChangeAreaSizeAndDamage::Execute() {
    active = true;
    Watch();
    ChangeDamageAndSize(MainWeapon(), values->damageBonus, values->sizeBonus);
}

void ChangeAreaSizeAndDamage::Cancel() {
    active = false;
    Unwatch();
    // The bonuses are sums, so the same amounts negated take them back: a damageBonus of 0.5 added
    // by Execute is removed by adding -0.5.
    ChangeDamageAndSize(MainWeapon(), -values->damageBonus, -values->sizeBonus);
}

void ChangeAreaSizeAndDamage::Resume() {
    if (active) Execute();
}

}  // namespace Brackenspire::Pasives
