/*
 * Turns the current progression row of a power-up into a factor shared by the whole process.
 * ApplyRow is the way in: it copies the row's number to a static value that other code reads
 * without knowing the power-up. Manual and Neodimio also keep the number in a field of their own,
 * use it again in Start, and set the shared factor back to 1 in Unequip. Neodimio alone announces
 * its changes through an event as well.
 */
#include "game/power_ups/factor_power_ups.h"

#include "game/loot/loot_object.h"

namespace Drovenix::PowerUps {

namespace {
const bool registered = RegisterClasses<CreditCard>();
// The progression tables are aliases of one class template, so each is registered under a name
// spelled out here.
const auto registeredCreditCardTable = RegisterClass<SOCreditCardProgression>("SOCreditCardProgression");
const bool registered2 = RegisterClasses<Manual>();
const auto registeredManualTable = RegisterClass<SOManualProgression>("SOManualProgression");
const bool registered3 = RegisterClasses<Neodimio>();
const auto registeredNeodimioTable = RegisterClass<SONeodimioProgression>("SONeodimioProgression");
const bool registered4 = RegisterClasses<Punchout>();
const auto registeredPunchoutTable = RegisterClass<SOPunchoutProgression>("SOPunchoutProgression");
const bool registered5 = RegisterClasses<SmokeBomb>();
const auto registeredSmokeBombTable = RegisterClass<SOSmokeBombProgression>("SOSmokeBombProgression");

using Loot::LootExperience;
using Loot::LootGold;
}  // namespace

void GoldFactorRow::Describe(Schema<GoldFactorRow>& schema) { schema.Field("GoldFactor", &GoldFactorRow::GoldFactor); }
void CreditCard::Describe(Schema<CreditCard>& schema) {
    schema.Base<PowerUp>().Field("progression", &CreditCard::progression);
}
void CreditCard::ApplyRow(const Row& row) { LootGold::LootGoldFactor = row.GoldFactor; }

void ExperienceFactorRow::Describe(Schema<ExperienceFactorRow>& schema) {
    schema.Field("ExperienceFactor", &ExperienceFactorRow::ExperienceFactor);
}
void Manual::Describe(Schema<Manual>& schema) {
    schema.Base<PowerUp>()
        .Field("progression", &Manual::progression)
        .Field("experienceFactor", &Manual::experienceFactor);
}
// Writes the field and the shared factor together, so the getter and the pickups agree.
void Manual::SetExperienceFactor(float value) { experienceFactor = LootExperience::ExperienceFactor = value; }
void Manual::ApplyRow(const Row& row) { SetExperienceFactor(row.ExperienceFactor); }
// Puts the field's value into the shared factor again, which may hold something else by the time
// the power-up starts.
void Manual::Start() { LootExperience::ExperienceFactor = experienceFactor; }
// 1 is the neutral multiplier. The field keeps its value; only the shared factor is reset.
void Manual::Unequip() { LootExperience::ExperienceFactor = 1; }

void DistanceFactorRow::Describe(Schema<DistanceFactorRow>& schema) {
    schema.Field("MinDistanceFactor", &DistanceFactorRow::MinDistanceFactor);
}
void Neodimio::Describe(Schema<Neodimio>& schema) {
    schema.Base<PowerUp>()
        .Field("progression", &Neodimio::progression)
        .Field("minDistanceFactor", &Neodimio::minDistanceFactor);
}
void Neodimio::SetMinDistanceFactor(float value) {
    // The shared factor is written before the event goes out, so a listener that reads
    // DistanceFactor instead of the argument sees the new value.
    minDistanceFactor = DistanceFactor = value;
    OnNeodimioUpdate(value);
}
void Neodimio::ApplyRow(const Row& row) { SetMinDistanceFactor(row.MinDistanceFactor); }
void Neodimio::Start() { OnNeodimioUpdate(minDistanceFactor); }
void Neodimio::Unequip() {
    // Same order as in SetMinDistanceFactor: reset first, then tell the listeners to return to the
    // neutral 1.
    DistanceFactor = 1;
    OnNeodimioUpdate(1);
}

void DamageBonusRow::Describe(Schema<DamageBonusRow>& schema) {
    schema.Field("DamageBonusPercent", &DamageBonusRow::DamageBonusPercent);
}
void Punchout::Describe(Schema<Punchout>& schema) {
    schema.Base<PowerUp>().Field("progression", &Punchout::progression);
}
// Despite its name the number is a multiplier with 1 as neutral: 1.25 turns a hit of 20 into 25.
void Punchout::ApplyRow(const Row& row) { DamageBonusPercent = row.DamageBonusPercent; }

void DodgeRow::Describe(Schema<DodgeRow>& schema) { schema.Field("DodgeProb", &DodgeRow::DodgeProb); }
void SmokeBomb::Describe(Schema<SmokeBomb>& schema) {
    schema.Base<PowerUp>().Field("progression", &SmokeBomb::progression);
}
void SmokeBomb::ApplyRow(const Row& row) { SmokeBombDodgeProb = row.DodgeProb; }

}  // namespace Drovenix::PowerUps
