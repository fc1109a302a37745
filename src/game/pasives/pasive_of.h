#pragma once

#include <functional>

#include "game/common/character_fwd.h"
#include "game/pasives/gear_pasive_controller.h"

namespace Brackenspire::Pasives {

/// A passive ability that reads its values as its own table: the values the
/// controller hands over are checked for that type once, when it is set up.
template <class Values>
class PasiveOf : public GearPasive {
public:
    static void Describe(Schema<PasiveOf>& schema) { schema.template Base<GearPasive>(); }

    bool Reads(const SOPasiveValues& given) const override { return dynamic_cast<const Values*>(&given) != nullptr; }

protected:
    void ReadValues() override {
        values = dynamic_cast<const Values*>(Data());
        if (values) return;
        LogError("A passive ability was given values of another ability: it keeps its defaults");
        static const Values defaults;
        values = &defaults;
    }

    /// Never null once set up.
    const Values* values = nullptr;
};

/// An ability that increases its values when it acts and decreases them
/// when it is cancelled, whether or not a character set either off. One
/// that counts kills, or watches the life, first overrides the `Execute`
/// a kill or the life change calls.
template <class Values>
class IncreasingPasiveOf : public PasiveOf<Values> {
public:
    static void Describe(Schema<IncreasingPasiveOf>& schema) { schema.template Base<PasiveOf<Values>>(); }
    void Execute() override { IncreaseValues(); }
    void Execute(Character&) override { IncreaseValues(); }
    void Cancel() override { DecreaseValues(); }
    void Cancel(Character&) override { DecreaseValues(); }
    virtual void IncreaseValues() = 0;
    virtual void DecreaseValues() = 0;
};

/// An ability that moves run factors once up when it acts and back down
/// when it is cancelled.
template <class Values>
class FactorPasiveOf : public IncreasingPasiveOf<Values> {
public:
    static void Describe(Schema<FactorPasiveOf>& schema) { schema.template Base<IncreasingPasiveOf<Values>>(); }
    void IncreaseValues() final { Shift(1); }
    void DecreaseValues() final { Shift(-1); }

protected:
    /// Moves the factors by the values, up (+1) or down (-1), within their bounds.
    virtual void Shift(float direction) = 0;
};

/// The kill gate of the abilities that act every so many deaths: with no
/// count it always opens; otherwise it opens, and starts counting again,
/// once `counter` reaches `killsToEnable`.
inline bool PassKillGate(int& counter, int killsToEnable) {
    if (killsToEnable == 0) return true;
    if (++counter < killsToEnable) return false;
    counter = 0;
    return true;
}

/// The usual bound: below `low` gives `low`, above `high` gives `high`.
inline float ClampPasive(float x, float low, float high) { return x < low ? low : x > high ? high : x; }

/// An amount an ability adds up in steps, between 0 and a bound, so that
/// it can take back exactly what it added.
struct BoundedGain {
    float added = 0;
    /// Grows by `step` within the bounds; what it grew by, 0 once at `bound`.
    float Grow(float step, float bound) {
        if (!(added < bound)) return 0;
        const float before = added;
        added = ClampPasive(added + step, 0, bound);
        return added - before;
    }
};

/// The survivor of the run `from` plays in, or null outside a run.
Drovenix::Gameplay::Player* RunPlayer(const Component& from);
/// The survivor's life, or null outside a run.
Drovenix::Gameplay::Stat* PlayerLife(const Component& from);
/// Whether the survivor is walking; outside a run it stands still.
bool PlayerMoves(const Component& from);
/// Calls `handler` whenever the survivor's life changes, while the
/// subscription lives; empty outside a run.
[[nodiscard]] Subscription WatchPlayerLife(const Component& from, std::function<void()> handler);

/// An ability whose values may hold only while the player's life is inside
/// the window its values give: while it watches the life, it applies them
/// as the life enters the window and takes them back as it leaves.
template <class Values>
class LifeWindowPasiveOf : public IncreasingPasiveOf<Values> {
public:
    static void Describe(Schema<LifeWindowPasiveOf>& schema) { schema.template Base<IncreasingPasiveOf<Values>>(); }

    /// Applies or takes back the values as the life enters or leaves the window.
    void OnLifeUpdated() {
        const bool inside = this->IsLifeDependencyOK();
        if (inside && !Applied())
            Apply(true);
        else if (!inside && Applied())
            Apply(false);
    }

protected:
    void OnDisable() override { WatchLife(false); }
    void WatchLife(bool on) {
        lifeWatch = on ? WatchPlayerLife(*this, [this] { OnLifeUpdated(); }) : Subscription{};
    }
    virtual bool Applied() const = 0;
    /// Applies the values (true) or takes them back (false).
    virtual void Apply(bool on) {
        if (on)
            this->IncreaseValues();
        else
            this->DecreaseValues();
    }

private:
    Subscription lifeWatch;
};

}  // namespace Brackenspire::Pasives
