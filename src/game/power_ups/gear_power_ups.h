#pragma once

#include "game/common/gear_fwd.h"
#include "game/power_ups/power_up.h"

// The power-ups that push one value into every weapon and item their owner
// holds, and into each one equipped after their first frame.

namespace Drovenix::PowerUps {

/// Common frame: the visits of the owner's weapons and items, weapons first,
/// and the equip listeners from the first frame until destruction.
class GearPowerUp : public PowerUp {
protected:
    template <class F>
    void ForEachWeapon(F&& visit) const;
    template <class F>
    void ForEachItem(F&& visit) const;
    /// Which equip events to hear.
    void Listen(bool weapons, bool items);

    virtual void OnWeaponEquiped(Weapons::Weapon&) {}
    virtual void OnItemEquiped(Items::Item&) {}

private:
    Subscriptions subscriptions;
};

struct ProjectilesRow {
    int ProjectilesAdded = 1;
    static void Describe(Schema<ProjectilesRow>& schema);
};
using SODuplicatorProgression = SOPowerUpProgressionOf<ProjectilesRow>;

/// Extra projectiles for every projectile weapon and item. The run's own
/// extra bullets are added on the first frame and for later equips only.
class Duplicator final : public PowerUpOf<SODuplicatorProgression, GearPowerUp> {
public:
    static void Describe(Schema<Duplicator>& schema);

    int ProjectilesAdded() const { return projectilesAdded; }
    void SetProjectilesAdded(int value);
    void Unequip() override;

private:
    void Start() override;
    void ApplyRow(const Row& row) override { SetProjectilesAdded(row.ProjectilesAdded); }
    void OnWeaponEquiped(Weapons::Weapon& weapon) override;
    void OnItemEquiped(Items::Item& item) override;
    void PushToAll(int value);

    int projectilesAdded = 1;
};

struct LifeTimeRow {
    float LifeTimeFactor = 1;
    static void Describe(Schema<LifeTimeRow>& schema);
};
using SODynamoProgression = SOPowerUpProgressionOf<LifeTimeRow>;

/// Longer item effects.
class Dynamo final : public PowerUpOf<SODynamoProgression, GearPowerUp> {
public:
    static void Describe(Schema<Dynamo>& schema);

    static inline Event<float> OnDynamoUpdated;

    float LifetimeFactor() const { return lifeTimeFactor; }
    void SetLifetimeFactor(float value);
    void Unequip() override;

private:
    void Start() override;
    void ApplyRow(const Row& row) override { SetLifetimeFactor(row.LifeTimeFactor); }
    void LevelSet() override;
    void OnItemEquiped(Items::Item& item) override;

    float lifeTimeFactor = 1;
};

struct AttackTimeRow {
    float AttackTimeFactor = 1;
    static void Describe(Schema<AttackTimeRow>& schema);
};
using SOTabascoProgression = SOPowerUpProgressionOf<AttackTimeRow>;

/// Shorter attack intervals for every weapon and item; later equips also
/// get the run's attack-speed factor.
class Tabasco final : public PowerUpOf<SOTabascoProgression, GearPowerUp> {
public:
    static void Describe(Schema<Tabasco>& schema);

    float AttacSpeedFactor() const { return attackSpeedFactor; }
    void SetAttacSpeedFactor(float value);
    void Unequip() override;

private:
    void Start() override;
    void ApplyRow(const Row& row) override { SetAttacSpeedFactor(row.AttackTimeFactor); }
    void OnWeaponEquiped(Weapons::Weapon& weapon) override;
    void OnItemEquiped(Items::Item& item) override;
    void PushToAll(float value);

    float attackSpeedFactor = 1;
};

struct ScaleRow {
    float Scale = 1;
    static void Describe(Schema<ScaleRow>& schema);
};
using SOTransistorProgression = SOPowerUpProgressionOf<ScaleRow>;

/// Bigger shots and effects. Taking it away shrinks the scalable weapons
/// but, among the items, only the rubber-ball launcher: the others keep
/// their size on purpose.
class Transistor final : public PowerUpOf<SOTransistorProgression, GearPowerUp> {
public:
    static void Describe(Schema<Transistor>& schema);

    static inline Event<float> OnTransistorUgraded;

    float Scale() const { return scale; }
    void SetScale(float value);
    void Unequip() override;

private:
    void Start() override;
    void ApplyRow(const Row& row) override { SetScale(row.Scale); }
    void LevelSet() override;
    void OnWeaponEquiped(Weapons::Weapon& weapon) override;
    void OnItemEquiped(Items::Item& item) override;

    float scale = 1;
};

}  // namespace Drovenix::PowerUps
