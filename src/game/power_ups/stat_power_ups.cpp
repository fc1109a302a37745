/*
 * Turns level rows into effects on the owner's speed and life. Applying a row stores its numbers;
 * Cafe and Pill also write to the owner's stat there and again on the first frame, StopSignal
 * waits until a stat change is passed to it, and StrangeBerries heals from its frame update. Cafe
 * overwrites its stat, so repeating it does not build up, whereas Pill multiplies and each
 * application counts.
 */
#include "game/power_ups/stat_power_ups.h"

#include <algorithm>

#include "game/characters/character.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run_context.h"

namespace Drovenix::PowerUps {

namespace {
const bool registered = RegisterClasses<Cafe>();
const auto registeredCafeTable = RegisterClass<SOCafeProgression>("SOCafeProgression");
const bool registered2 = RegisterClasses<Pill>();
const auto registeredPillTable = RegisterClass<SOPillProgression>("SOPillProgression");
const bool registered3 = RegisterClasses<StopSignal>();
const auto registeredStopSignalTable = RegisterClass<SOStopSignalProgression>("SOStopSignalProgression");
const bool registered4 = RegisterClasses<StrangeBerries>();
const auto registeredBerriesTable = RegisterClass<SOStrangeBerriesProgression>("SOStrangeBerriesProgression");

using Gameplay::Stat;
}  // namespace

void SpeedRow::Describe(Schema<SpeedRow>& schema) { schema.Field("Speed", &SpeedRow::Speed); }
void Cafe::Describe(Schema<Cafe>& schema) {
    schema.Base<PowerUp>().Field("progression", &Cafe::progression).Field("speed", &Cafe::speed);
}

void Cafe::SetSpeed(float value) {
    speed = value;
    ApplySpeed();
}

void Cafe::ApplySpeed() {
    Stat* stat = Owner() ? Owner()->GetStat(Stat::StatType::speed) : nullptr;
    if (!stat) return;
    const Gameplay::GameplayStats* stats = Gameplay::RunContext::SheetOf(*this);
    const float value = stats ? stats->PlayerSpeed.Of(speed) : speed;
    // The maximum goes first, so that a rise, say from 7 to 9, is not cut to the old maximum.
    stat->SetMaxValue(value);
    stat->SetValue(value);
}

void Cafe::ApplyRow(const Row& row) { SetSpeed(row.Speed); }
void Cafe::Start() { ApplySpeed(); }

void MaxLifeRow::Describe(Schema<MaxLifeRow>& schema) { schema.Field("MaxLifeMult", &MaxLifeRow::MaxLifeMult); }
void Pill::Describe(Schema<Pill>& schema) {
    schema.Base<PowerUp>().Field("progression", &Pill::progression).Field("maxLifeMult", &Pill::maxLifeMult);
}

void Pill::MultiplyMaxLife(float factor) {
    if (Stat* life = Owner() ? Owner()->GetStat(Stat::StatType::life) : nullptr)
        life->SetMaxValue(life->MaxValue() * factor);
}

void Pill::SetMaxLife(float value) {
    maxLifeMult = value;
    if (!restored) MultiplyMaxLife(value);
}

void Pill::ApplyRow(const Row& row) { SetMaxLife(row.MaxLifeMult); }

void Pill::Start() {
    if (restored) {
        // Clearing the mark here lets the next level multiply the life again.
        restored = false;
        return;
    }
    MultiplyMaxLife(maxLifeMult);
}

void ProtectionRow::Describe(Schema<ProtectionRow>& schema) {
    schema.Field("ProtectionPercentage", &ProtectionRow::ProtectionPercentage);
}
void StopSignal::Describe(Schema<StopSignal>& schema) {
    schema.Base<PowerUp>()
        .Field("progression", &StopSignal::progression)
        .Field("protectedStat", &StopSignal::protectedStat)
        .Field("protectionPercentage", &StopSignal::ProtectionPercentage);
}

void StopSignal::FilterStatModification(Stat::StatType stat, float& value) {
    // With 0.04, a change of -50 becomes -48 and a heal of 50 becomes 48; other stats pass
    // unchanged.
    if (stat == protectedStat) value *= 1 - ProtectionPercentage;
}

void HealRow::Describe(Schema<HealRow>& schema) {
    schema.Field("HealPercent", &HealRow::HealPercent).Field("HealTime", &HealRow::HealTime);
}
void StrangeBerries::Describe(Schema<StrangeBerries>& schema) {
    schema.Base<PowerUp>()
        .Field("progression", &StrangeBerries::progression)
        .Field("healPercent", &StrangeBerries::HealPercent)
        .Field("healTime", &StrangeBerries::HealTime);
}

void StrangeBerries::ApplyRow(const Row& row) {
    HealPercent = row.HealPercent;
    HealTime = row.HealTime;
}

void StrangeBerries::Update() {
    const float now = Gameplay::GameNow();
    // The last heal starts at 0, so a copy equipped at 60 s with a HealTime of 5 heals on its
    // first update, and next once the clock is past 65 s.
    if (!(now > lastHealTime + HealTime)) return;
    // Set before the life check, so an owner without that stat also waits a full interval.
    lastHealTime = now;
    Stat* life = Owner() ? Owner()->GetStat(Stat::StatType::life) : nullptr;
    if (!life) return;
    const float heal = life->MaxValue() * HealPercent;
    // Listeners hear the whole share, not the part that fits: at 95 of 100 life with a HealPercent
    // of 0.1 they get 10. At full life they hear nothing.
    if (life->Value() < life->MaxValue() && OnLifeCharged.HasSubscribers()) OnLifeCharged(heal);
    life->SetValue(life->Value() + heal);
}

}  // namespace Drovenix::PowerUps
