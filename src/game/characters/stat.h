#pragma once

#include <vector>

#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// One number of a fighting unit (life, speed, flee speed) with its maximum.
/// Setting the value clamps it to [0, maximum]; a locked stat reports the
/// change and then keeps its old value.
class Stat final {
public:
    BRACKEN_NESTED_ENUM(StatType, int, life, speed, fleeSpeed)

    /// (value, maxValue, valueDelta, maxValueDelta)
    Event<float, float, float, float> OnStatUpdated;

    Stat() = default;
    /// Type, value and maximum only: neither the lock nor the subscribers.
    Stat(const Stat& other) : type(other.type), value(other.value), maxValue(other.maxValue) {}
    Stat& operator=(const Stat& other);
    Stat(int type, int value, int maxValue)
        : type(static_cast<StatType>(type)), value(static_cast<float>(value)), maxValue(static_cast<float>(maxValue)) {}
    Stat(StatType type, float value, float maxValue) : type(type), value(value), maxValue(maxValue) {}

    static void Describe(Schema<Stat>& schema);

    StatType Type() const { return type; }
    void SetType(StatType t) { type = t; }
    float Value() const { return value; }
    void SetValue(float v);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float m);

    bool locked = false;

private:
    StatType type = StatType::life;
    float value = 0;
    float maxValue = 0;
};

/// A list of stats: a unit kind's base stats, or the run's player stats.
class SOCharacterStats final : public DataAsset {
public:
    static void Describe(Schema<SOCharacterStats>& schema);

    /// Replaces this list with fresh copies of the other's stats.
    void CopyStats(const SOCharacterStats& other);
    Stat* GetStat(Stat::StatType type);
    /// Maximum first, then value, on every stat of that type.
    void SetStat(Stat::StatType type, float value, float maxValue);

    std::vector<Stat> Stats;
};

}  // namespace Drovenix::Gameplay
