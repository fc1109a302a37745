#pragma once

#include <limits>
#include <utility>
#include <vector>

#include "game/common/gear_fwd.h"
#include "game/pasives/pasive_of.h"

namespace Drovenix::Weapons {
class MachineGunBullet;
}

// The abilities that change the survivor's main weapon (the first of the
// run's weapons), and each weapon equipped while they are on. The weapons of
// a resumed run are new copies, so there these abilities put their change
// back on their first frame.

namespace Brackenspire {

class SOWeaponStartLevel final : public SOPasiveValues {
public:
    static void Describe(Schema<SOWeaponStartLevel>& schema);
    int StartLevel() const { return startLevel; }

    int startLevel = 0;  ///< Counted from 1.
};

class SOAttackDistanceModification final : public SOPasiveValues {
public:
    static void Describe(Schema<SOAttackDistanceModification>& schema);
    float DistanceFactor() const { return distanceFactor; }

    float distanceFactor = 0;
};

class SOAttackRatioModification final : public SOPasiveValues {
public:
    static void Describe(Schema<SOAttackRatioModification>& schema);
    float KillsToEnable() const { return static_cast<float>(killsToEnable); }
    float AttackFrecuencyIncrease() const { return attackFrecuencyIncrease; }
    float MaxFrecuency() const { return maxFrecuency; }

    int killsToEnable = 0;
    float attackFrecuencyIncrease = 0;
    float maxFrecuency = std::numeric_limits<float>::infinity();
};

class SOChangeBulletDestroyOnCollision final : public SOPasiveValues {
public:
    static void Describe(Schema<SOChangeBulletDestroyOnCollision>& schema);

    bool destroyOnCollision = false;
};

class SOChangeAreaSizeAndDamage final : public SOPasiveValues {
public:
    static void Describe(Schema<SOChangeAreaSizeAndDamage>& schema);
    float SizeBonus() const { return sizeBonus; }
    float DamageBonus() const { return damageBonus; }

    float sizeBonus = 0;
    float damageBonus = 0;
};

}  // namespace Brackenspire

namespace Brackenspire::Pasives {

using Drovenix::Weapons::Weapon;

/// The run's player data and main weapon, and the watch on the weapons
/// equipped afterwards.
template <class Values>
class WeaponPasiveOf : public PasiveOf<Values> {
public:
    static void Describe(Schema<WeaponPasiveOf>& schema) {
        schema.template Base<PasiveOf<Values>>().Field("playerData", &WeaponPasiveOf::playerData);
    }

protected:
    Data::Gameplay::SOPlayerData* PlayerData() const;
    /// The held weapon of the run's first weapon entry, or null.
    Weapon* MainWeapon() const;
    void Watch();
    void Unwatch() { watch.Reset(); }
    void OnDisable() override { Unwatch(); }
    virtual void OnWeaponEquiped(Weapon&) {}

    Data::Gameplay::SOPlayerData* playerData = nullptr;

private:
    Ref<Drovenix::Weapons::WeaponInventory> watched;
    Subscription watch;
};

/// The main weapon starts the run at a given level, and never lower than
/// it already is.
class StartWeaponLevel final : public WeaponPasiveOf<SOWeaponStartLevel> {
public:
    static void Describe(Schema<StartWeaponLevel>& schema);
    void Execute() override { LevelUpWeapon(MainWeapon()); }
    void Execute(Character&) override { LevelUpWeapon(MainWeapon()); }
    void LevelUpWeapon(Weapon* weapon);
};

/// The weapons reach further.
class AttackDistanceModification final : public WeaponPasiveOf<SOAttackDistanceModification> {
public:
    static void Describe(Schema<AttackDistanceModification>& schema);
    void Execute() override;
    void Execute(Character&) override { Execute(); }
    void Cancel() override;
    void Cancel(Character&) override { Cancel(); }
    void IncreaseDistance(Weapon* weapon, float factor);

protected:
    void Resume() override;
    void OnWeaponEquiped(Weapon& weapon) override { IncreaseDistance(&weapon, values->distanceFactor); }
};

/// The main weapon fires more often, by kills every so many, down to a
/// bound; a weapon equipped meanwhile starts at what was gained.
class AttackRatioModification final : public WeaponPasiveOf<SOAttackRatioModification> {
public:
    static void Describe(Schema<AttackRatioModification>& schema);
    void Execute() override;
    void Execute(Character&) override;
    void Cancel() override;
    void Cancel(Character&) override { Cancel(); }
    void ChageAttackTime(Weapon* weapon, float factor);
    void SaveState(std::vector<float>& state) const override;

protected:
    void RestoreState(SavedState& state) override;
    void Resume() override;
    void OnWeaponEquiped(Weapon& weapon) override;

private:
    float ratioAdded = 0;
    int killCount = 0;
};

/// The machine gun's bullets fly on through what they hit (or stop at it).
/// They share one bullet template: whatever it held before is put back when
/// the ability is cancelled or the run scene ends.
class ChangeBulletDestroyOnCollision final : public WeaponPasiveOf<SOChangeBulletDestroyOnCollision> {
public:
    static void Describe(Schema<ChangeBulletDestroyOnCollision>& schema);
    void Execute() override;
    void Execute(Character&) override { Execute(); }
    void Cancel() override;
    void Cancel(Character&) override { Cancel(); }
    void ChangeDestroyOnCollision(Weapon* weapon, bool destroyOnCollision);

protected:
    void Resume() override;
    void OnDisable() override;
    void OnWeaponEquiped(Weapon& weapon) override { ChangeDestroyOnCollision(&weapon, values->destroyOnCollision); }

private:
    void RestoreTemplates();
    std::vector<std::pair<Ref<Drovenix::Weapons::MachineGunBullet>, bool>> originals;
};

/// The bazinga's bursts grow and hurt more.
class ChangeAreaSizeAndDamage final : public WeaponPasiveOf<SOChangeAreaSizeAndDamage> {
public:
    static void Describe(Schema<ChangeAreaSizeAndDamage>& schema);
    void Execute() override;
    void Execute(Character&) override { Execute(); }
    void Cancel() override;
    void Cancel(Character&) override { Cancel(); }
    void ChangeDamageAndSize(Weapon* weapon, float damage, float size);

protected:
    void Resume() override;
    void OnWeaponEquiped(Weapon& weapon) override {
        ChangeDamageAndSize(&weapon, values->damageBonus, values->sizeBonus);
    }
};

}  // namespace Brackenspire::Pasives
