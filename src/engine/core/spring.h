#pragma once

#include <algorithm>

namespace eng {

/// One axis of a critically damped spring towards `target` that arrives in
/// about `time` seconds; `velocity` is the spring's own, kept between calls.
/// It never overshoots: on reaching the target it stops there.
inline float SmoothDamp(float current, float target, float& velocity, float time, float dt) {
    time = std::max(0.0001f, time);
    const float omega = 2 / time;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace eng
