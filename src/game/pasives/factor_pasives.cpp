/*
 * Describes the value tables of the factor-moving abilities and applies them to the static factors
 * of GearPasiveController. For most of them one Shift serves both ways, with the sign of
 * `direction` choosing between gain and reversal. The critical-hit ability has separate methods
 * because it must remember how much chance it added, and the weapon-specific one sets and clears a
 * type. The factors are static, so each change builds on what other abilities have already written
 * there.
 */
#include "game/pasives/factor_pasives.h"

namespace Brackenspire {

namespace {
// The constant exists for its initialiser, which registers the classes during static
// initialisation. A new table must be added to this list.
const bool registered =
    RegisterClasses<SOWeaponDamageModification, SODamageVsEnemyType, SOResistenceModification, SOFootHealModification,
                    SOProjectileDodge, SOCriticModification, SOWeaponSpecificPasive>();
}  // namespace

void SOWeaponDamageModification::Describe(Schema<SOWeaponDamageModification>& schema) {
    // The table has two bases; the damage fields belong to DamageGain, which describes them
    // itself.
    schema.Base<SOPasiveValues>();
    DamageGain::DescribeIn(schema);
}

void SODamageVsEnemyType::Describe(Schema<SODamageVsEnemyType>& schema) {
    using S = SODamageVsEnemyType;
    schema.Base<SOPasiveValues>()
        .Field("bossDamageFactor", &S::bossDamageFactor)
        .Field("maxBossDamageFactor", &S::maxBossDamageFactor)
        .Field("eliteDamageFactor", &S::eliteDamageFactor)
        .Field("maxEliteDamageFactor", &S::maxEliteDamageFactor);
}

void SOResistenceModification::Describe(Schema<SOResistenceModification>& schema) {
    schema.Base<SOPasiveValues>()
        .Field("resistenceFactor", &SOResistenceModification::resistenceFactor)
        .Field("maxResistenceFactor", &SOResistenceModification::maxResistenceFactor);
}

void SOFootHealModification::Describe(Schema<SOFootHealModification>& schema) {
    schema.Base<SOPasiveValues>()
        .Field("healFactor", &SOFootHealModification::healFactor)
        .Field("maxhealFactor", &SOFootHealModification::maxhealFactor);
}

void SOProjectileDodge::Describe(Schema<SOProjectileDodge>& schema) {
    schema.Base<SOPasiveValues>().Field("dodgeProb", &SOProjectileDodge::dodgeProb);
}

void SOCriticModification::Describe(Schema<SOCriticModification>& schema) {
    using S = SOCriticModification;
    schema.Base<SOPasiveValues>()
        .Field("killsToEnable", &S::killsToEnable)
        .Field("criticProbFactor", &S::criticProbFactor)
        .Field("maxCriticProbFactor", &S::maxCriticProbFactor)
        .Field("criticDamageFactor", &S::criticDamageFactor)
        .Field("slowedCriticDamageFactor", &S::slowedCriticDamageFactor);
}

void SOWeaponSpecificPasive::Describe(Schema<SOWeaponSpecificPasive>& schema) {
    schema.Base<SOPasiveValues>().Field("specificWeaponPasive", &SOWeaponSpecificPasive::specificWeaponPasive);
}

}  // namespace Brackenspire

namespace Brackenspire::Pasives {

namespace {
const bool registered2 =
    RegisterClasses<WeaponDamageModification, DamageVsEnemyType, ResistenceModification, FoodHealModification,
                    ProjectileDodge, CriticModification, WeaponSpecificPasive>();
using C = GearPasiveController;
}  // namespace

void WeaponDamageModification::Describe(Schema<WeaponDamageModification>& schema) {
    schema.Base<FactorPasiveOf<SOWeaponDamageModification>>();
}

// The factor starts at 0, so its first gain lifts it to the bound of 1: the
// shots then take the run's whole weapon bonus.
void WeaponDamageModification::Shift(float direction) {
    // With a damageFactor of 0.3 the first gain gives 0.3, raised to 1; the second gives 1.3, and
    // a step back returns to 1.
    const float factor = C::WeaponDamageFactor + direction * values->damageFactor;
    C::WeaponDamageFactor = ClampPasive(factor, 1, values->maxDamageFactor);
    C::WeaponDamageBonus =
        ClampPasive(C::WeaponDamageBonus + direction * values->damageBonus, 0, values->maxDamageBonus);
}

void DamageVsEnemyType::Describe(Schema<DamageVsEnemyType>& schema) {
    schema.Base<FactorPasiveOf<SODamageVsEnemyType>>();
}

void DamageVsEnemyType::Shift(float direction) {
    // Elite and boss factors move by their own steps and have their own maxima, but share the
    // floor of 1, so a reversal cannot push the damage below normal.
    const float elite = C::EliteDamageFactor + direction * values->eliteDamageFactor;
    C::EliteDamageFactor = ClampPasive(elite, 1, values->maxEliteDamageFactor);
    const float boss = C::BossDamageFactor + direction * values->bossDamageFactor;
    C::BossDamageFactor = ClampPasive(boss, 1, values->maxBossDamageFactor);
}

void ResistenceModification::Describe(Schema<ResistenceModification>& schema) {
    schema.Base<FactorPasiveOf<SOResistenceModification>>();
}

void ResistenceModification::Shift(float direction) {
    // The resistance is a share whose neutral value is 0, so its maximum is used as it stands,
    // without the + 1 that factors around 1 need.
    C::Resistence = ClampPasive(C::Resistence + direction * values->resistenceFactor, 0, values->maxResistenceFactor);
}

void FoodHealModification::Describe(Schema<FoodHealModification>& schema) {
    schema.Base<FactorPasiveOf<SOFootHealModification>>();
}

void FoodHealModification::Shift(float direction) {
    // The table's maximum is the gain above the neutral factor 1: a maxhealFactor of 0.5 lets the
    // factor run from 1 to 1.5.
    C::FoodBonus = ClampPasive(C::FoodBonus + direction * values->healFactor, 1, values->maxhealFactor + 1);
}

void ProjectileDodge::Describe(Schema<ProjectileDodge>& schema) { schema.Base<FactorPasiveOf<SOProjectileDodge>>(); }
void ProjectileDodge::Shift(float direction) { C::PasiveProjectilDodge += direction * values->dodgeProb; }

void CriticModification::Describe(Schema<CriticModification>& schema) {
    schema.Base<IncreasingPasiveOf<SOCriticModification>>();
}

void CriticModification::Execute(Character&) {
    // The count lives in the ability and is part of its saved state, so progress towards the next
    // gain survives a resumed run.
    if (PassKillGate(killCount, values->killsToEnable)) IncreaseValues();
}

void CriticModification::IncreaseValues() {
    // Sums the full step even where the clamp below cuts the factor. Three gains of 0.2 from 1
    // make the factor 1.6 and probAdded 0.6, provided the maximum allows it; a cancellation then
    // returns to 1.
    probAdded += values->criticProbFactor;
    C::CriticDamageFactor += values->criticDamageFactor;
    C::CriticProbFactor =
        ClampPasive(C::CriticProbFactor + values->criticProbFactor, 1, values->maxCriticProbFactor + 1);
    C::SlowedCriticDamageFactor += values->slowedCriticDamageFactor;
}

void CriticModification::DecreaseValues() {
    C::CriticDamageFactor -= values->criticDamageFactor;
    C::CriticProbFactor = ClampPasive(C::CriticProbFactor - probAdded, 1, values->maxCriticProbFactor + 1);
    C::SlowedCriticDamageFactor -= values->slowedCriticDamageFactor;
    // Clearing the sum keeps a second cancellation from subtracting the same chance again.
    probAdded = 0;
}

void CriticModification::SaveState(std::vector<float>& state) const {
    // The state is a plain list without keys: the base's values come first, and RestoreState must
    // read everything in this same order.
    GearPasive::SaveState(state);
    state.push_back(static_cast<float>(killCount));
    state.push_back(probAdded);
}

void CriticModification::RestoreState(SavedState& state) {
    GearPasive::RestoreState(state);
    killCount = state.Whole();
    probAdded = state.Number();
}

void WeaponSpecificPasive::Describe(Schema<WeaponSpecificPasive>& schema) {
    schema.Base<PasiveOf<SOWeaponSpecificPasive>>();
}

// The type is overwritten, not added up, so the ability executed last decides it, and a Cancel
// clears it whoever set it.
void WeaponSpecificPasive::Execute() { C::WeaponSpecialPasive = values->specificWeaponPasive; }
void WeaponSpecificPasive::Cancel() { C::WeaponSpecialPasive = C::WeaponSpecificPasiveType::None; }

}  // namespace Brackenspire::Pasives
