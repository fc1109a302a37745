/*
 * Keeps a stat's value between zero and its maximum when it is set, tells subscribers of changes,
 * and finds or sets stats by type through a linear search.
 */
#include "game/characters/stat.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<SOCharacterStats>();
}

// The target keeps its own lock and subscribers, and no event is raised.
Stat& Stat::operator=(const Stat& other) {
    type = other.type;
    value = other.value;
    maxValue = other.maxValue;
    return *this;
}

void Stat::Describe(Schema<Stat>& schema) {
    schema.Field("locked", &Stat::locked)
        .Field("type", &Stat::type)
        .Field("value", &Stat::value)
        .Field("maxValue", &Stat::maxValue);
}

void Stat::SetValue(float v) {
    const float old = value;
    value = v < 0 ? 0 : (v > maxValue ? maxValue : v);
    // With 80 of 100, setting 130 reports 100 and a delta of 20; if locked, the value returns to
    // 80 only after subscribers have run.
    if (OnStatUpdated.HasSubscribers()) OnStatUpdated(value, maxValue, value - old, 0);
    if (locked) value = old;
}

void Stat::SetMaxValue(float m) {
    const float old = maxValue;
    maxValue = m;
    if (OnStatUpdated.HasSubscribers()) OnStatUpdated(value, maxValue, 0, maxValue - old);
}

void SOCharacterStats::Describe(Schema<SOCharacterStats>& schema) { schema.Field("Stats", &SOCharacterStats::Stats); }

void SOCharacterStats::CopyStats(const SOCharacterStats& other) {
    Stats.clear();
    for (const Stat& stat : other.Stats) Stats.emplace_back(stat);
}

Stat* SOCharacterStats::GetStat(Stat::StatType type) {
    for (Stat& stat : Stats)
        if (stat.Type() == type) return &stat;
    return nullptr;
}

void SOCharacterStats::SetStat(Stat::StatType type, float value, float maxValue) {
    for (Stat& stat : Stats) {
        if (stat.Type() != type) continue;
        // Raising 50/50 to 80/80 value first would clamp the value at 50.
        stat.SetMaxValue(maxValue);
        stat.SetValue(value);
    }
}

}  // namespace Drovenix::Gameplay
