#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

namespace Drovenix::Gameplay {

/// Whose start puts a run value back: the passive abilities' controller
/// resets its factors when it wakes as well as when a run starts.
enum class RunValueGroup { Pasives, Pickups };

/// A value that lives for one run, with its neutral value. Every run value
/// registers itself: a run's start resets them by group, and those with a
/// snapshot name go into the resume snapshot and come back from it.
class RunValueBase {
public:
    RunValueBase(const RunValueBase&) = delete;
    RunValueBase& operator=(const RunValueBase&) = delete;

    RunValueGroup Group() const { return group; }
    /// Its member in the resume snapshot; empty when it is not saved.
    std::string_view SnapshotName() const { return snapshotName; }
    /// Saved for the record, but a resumed run starts it again from neutral
    /// (a count of things the snapshot does not keep).
    bool ResumesNeutral() const { return resumesNeutral; }
    virtual bool IsWhole() const = 0;

    virtual void Reset() = 0;
    virtual double NeutralValue() const = 0;
    virtual double Saved() const = 0;
    virtual void Restore(double value) = 0;

    /// Every run value of the group back to neutral.
    static void ResetAll(RunValueGroup group);
    /// The values kept in the resume snapshot, by snapshot name.
    static std::vector<RunValueBase*> Snapshotted();

protected:
    RunValueBase(RunValueGroup group, std::string_view snapshotName, bool resumesNeutral);
    ~RunValueBase() = default;

private:
    RunValueGroup group;
    std::string_view snapshotName;
    bool resumesNeutral;
};

/// A run value of a number or enumeration: reads as its value, takes
/// assignments and the arithmetic updates that the factors use.
template <class T>
class RunValue final : public RunValueBase {
public:
    RunValue(RunValueGroup group, T neutral, std::string_view snapshotName = {}, bool resumesNeutral = false)
        : RunValueBase(group, snapshotName, resumesNeutral), neutral(neutral), value(neutral) {}

    operator T() const { return value; }
    T Get() const { return value; }
    T Neutral() const { return neutral; }
    RunValue& operator=(T newValue) {
        value = newValue;
        return *this;
    }
    RunValue& operator+=(T change) {
        value += change;
        return *this;
    }
    RunValue& operator-=(T change) {
        value -= change;
        return *this;
    }
    RunValue& operator*=(T factor) {
        value *= factor;
        return *this;
    }
    RunValue& operator++() {
        ++value;
        return *this;
    }
    RunValue& operator--() {
        --value;
        return *this;
    }

    bool IsWhole() const override { return !std::is_floating_point_v<T>; }
    void Reset() override { value = neutral; }
    double NeutralValue() const override { return AsNumber(neutral); }
    double Saved() const override { return AsNumber(value); }
    void Restore(double saved) override {
        if (ResumesNeutral())
            value = neutral;
        else if constexpr (std::is_enum_v<T>)
            value = static_cast<T>(static_cast<std::underlying_type_t<T>>(saved));
        else
            value = static_cast<T>(saved);
    }

private:
    static double AsNumber(T number) {
        if constexpr (std::is_enum_v<T>)
            return static_cast<double>(static_cast<std::underlying_type_t<T>>(number));
        else
            return static_cast<double>(number);
    }

    T neutral;
    T value;
};

}  // namespace Drovenix::Gameplay
