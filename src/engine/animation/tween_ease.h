#pragma once

#include "engine/core/enum.h"

namespace eng {

/// Easing curves of tweens. The default of every tween is `OutQuad`. Back
/// and elastic curves overshoot: their values leave [0, 1] on the way.
BRACKEN_ENUM(Ease, int, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, InOutBack,
             InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce, InSine, OutSine, InOutSine)

/// The curve at t in [0, 1]; every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

}  // namespace eng
