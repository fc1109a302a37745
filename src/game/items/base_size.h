#pragma once

#include "game/common/character_fwd.h"

namespace Drovenix::Items {

/// The size a shot template or an aura is drawn and hits at, taken once so
/// that every later scaling starts from it and never from the last result:
/// its animator's scale factor and its trigger's radius.
struct BaseSize {
    float scaleFactor = 1;
    float radius = 0;

    /// Reads the parts that are there; a missing one keeps its value.
    void Take(const Gameplay::Animator2D* animator, const Gameplay::Body2D* trigger);
    /// Sets the parts that are there to this size times `factor`.
    void Give(Gameplay::Animator2D* animator, Gameplay::Body2D* trigger, float factor) const;
};

}  // namespace Drovenix::Items
