#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>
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

/// A unit's stats, one slot per type, for the look-ups on every hit and
/// every step. It reads as a map keyed by type, in the order of the types:
/// adding a type it holds keeps the first, and clearing destroys the stats
/// with their subscribers.
class StatTable final {
public:
    static constexpr int Size = static_cast<int>(Stat::StatType::fleeSpeed) + 1;
    using value_type = std::pair<const Stat::StatType, Stat>;

    template <class Table, class Value>
    class Iterator {
    public:
        Iterator(Table* table, int at) : table_(table), at_(at) { Skip(); }
        Value& operator*() const { return *table_->slots_[at_]; }
        Value* operator->() const { return &*table_->slots_[at_]; }
        Iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void Skip() {
            while (at_ < Size && !table_->slots_[at_]) ++at_;
        }
        Table* table_;
        int at_;
    };
    using iterator = Iterator<StatTable, value_type>;
    using const_iterator = Iterator<const StatTable, const value_type>;

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, Size}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, Size}; }
    iterator find(Stat::StatType type) { return Holds(type) ? iterator(this, Slot(type)) : end(); }
    const_iterator find(Stat::StatType type) const { return Holds(type) ? const_iterator(this, Slot(type)) : end(); }
    bool contains(Stat::StatType type) const { return Holds(type); }
    std::size_t count(Stat::StatType type) const { return Holds(type) ? 1 : 0; }
    std::size_t size() const {
        return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s; }));
    }
    bool empty() const { return size() == 0; }

    void clear() {
        for (auto& slot : slots_) slot.reset();
    }
    /// Types beyond the table's are not kept.
    void emplace(Stat::StatType type, const Stat& stat) {
        if (InRange(type) && !slots_[Slot(type)]) slots_[Slot(type)].emplace(type, stat);
    }
    /// The stat of that type, a blank one made if there is none.
    Stat& operator[](Stat::StatType type) {
        if (!InRange(type)) throw std::out_of_range("no such stat type");
        if (!slots_[Slot(type)]) slots_[Slot(type)].emplace(type, Stat());
        return slots_[Slot(type)]->second;
    }
    Stat* Get(Stat::StatType type) { return Holds(type) ? &slots_[Slot(type)]->second : nullptr; }
    const Stat* Get(Stat::StatType type) const { return Holds(type) ? &slots_[Slot(type)]->second : nullptr; }

private:
    static int Slot(Stat::StatType type) { return static_cast<int>(type); }
    static bool InRange(Stat::StatType type) { return Slot(type) >= 0 && Slot(type) < Size; }
    bool Holds(Stat::StatType type) const { return InRange(type) && slots_[Slot(type)].has_value(); }

    std::array<std::optional<value_type>, Size> slots_;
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
