#pragma once

#include <limits>

#include "game/pasives/pasive_of.h"

// The abilities that move one of the controller's class-wide factors and,
// cancelled, move it back. A resumed run gets the factors back from its
// snapshot, so their first frame there adds nothing.

namespace Brackenspire {

class SOWeaponDamageModification final : public SOPasiveValues, public DamageGain {
public:
    static void Describe(Schema<SOWeaponDamageModification>& schema);
};

class SODamageVsEnemyType final : public SOPasiveValues {
public:
    static void Describe(Schema<SODamageVsEnemyType>& schema);

    float bossDamageFactor = 1;
    float maxBossDamageFactor = std::numeric_limits<float>::infinity();
    float eliteDamageFactor = 1;
    float maxEliteDamageFactor = std::numeric_limits<float>::infinity();
};

class SOResistenceModification final : public SOPasiveValues {
public:
    static void Describe(Schema<SOResistenceModification>& schema);

    float resistenceFactor = 0;
    float maxResistenceFactor = std::numeric_limits<float>::infinity();
};

class SOFootHealModification final : public SOPasiveValues {
public:
    static void Describe(Schema<SOFootHealModification>& schema);

    float healFactor = 0;
    float maxhealFactor = std::numeric_limits<float>::infinity();
};

class SOProjectileDodge final : public SOPasiveValues {
public:
    static void Describe(Schema<SOProjectileDodge>& schema);

    float dodgeProb = 0;
};

class SOCriticModification final : public SOPasiveValues {
public:
    static void Describe(Schema<SOCriticModification>& schema);

    int killsToEnable = 0;
    float criticProbFactor = 0;
    float maxCriticProbFactor = std::numeric_limits<float>::infinity();
    float criticDamageFactor = 0;
    float slowedCriticDamageFactor = 0;
};

class SOWeaponSpecificPasive final : public SOPasiveValues {
public:
    static void Describe(Schema<SOWeaponSpecificPasive>& schema);
    Pasives::GearPasiveController::WeaponSpecificPasiveType specificWeaponPasive =
        Pasives::GearPasiveController::WeaponSpecificPasiveType::None;
};

}  // namespace Brackenspire

namespace Brackenspire::Pasives {

/// Adds to the main weapon's flat damage and to the share of the run's
/// weapon bonus that its shots take; the share never falls below 1.
class WeaponDamageModification final : public FactorPasiveOf<SOWeaponDamageModification> {
public:
    static void Describe(Schema<WeaponDamageModification>& schema);

protected:
    void Shift(float direction) override;
};

/// More damage to bosses and elites.
class DamageVsEnemyType final : public FactorPasiveOf<SODamageVsEnemyType> {
public:
    static void Describe(Schema<DamageVsEnemyType>& schema);

protected:
    void Shift(float direction) override;
};

/// A share of every blow on the player does not land.
class ResistenceModification final : public FactorPasiveOf<SOResistenceModification> {
public:
    static void Describe(Schema<ResistenceModification>& schema);

protected:
    void Shift(float direction) override;
};

/// Food heals more; the factor never falls below 1.
class FoodHealModification final : public FactorPasiveOf<SOFootHealModification> {
public:
    static void Describe(Schema<FoodHealModification>& schema);

protected:
    void Shift(float direction) override;
};

/// A chance to dodge the enemies' shots, added up without a bound.
class ProjectileDodge final : public FactorPasiveOf<SOProjectileDodge> {
public:
    static void Describe(Schema<ProjectileDodge>& schema);

protected:
    void Shift(float direction) override;
};

/// Critical hits come more often and hurt more; by kills, every so many.
/// A cancellation takes back every gain of chance at once, and one gain of
/// damage.
class CriticModification final : public IncreasingPasiveOf<SOCriticModification> {
public:
    static void Describe(Schema<CriticModification>& schema);
    void Execute(Character&) override;
    void IncreaseValues() override;
    void DecreaseValues() override;
    void SaveState(std::vector<float>& state) const override;

protected:
    void RestoreState(SavedState& state) override;

private:
    int killCount = 0;
    float probAdded = 0;
};

/// A weapon's own trick (the nuts that split in two).
class WeaponSpecificPasive final : public PasiveOf<SOWeaponSpecificPasive> {
public:
    static void Describe(Schema<WeaponSpecificPasive>& schema);
    void Execute() override;
    void Execute(Character&) override { Execute(); }
    void Cancel() override;
    void Cancel(Character&) override { Cancel(); }
};

}  // namespace Brackenspire::Pasives
