#pragma once

#include "game/pasives/gear_pasive_controller.h"

namespace Drovenix::Gameplay {
class Player;
}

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

/// The run's survivor, or null outside a run.
Drovenix::Gameplay::Player* RunPlayer();

}  // namespace Brackenspire::Pasives
