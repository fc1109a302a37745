#pragma once

#include "engine/animation/tween.h"
#include "game/common/engine.h"

namespace Drovenix::UI {

/// How the loot wheel turns: its speed starts rising to the top as soon as
/// the wheel is shown, and once spun it turns for the time it came up to
/// speed in and a drawn while more, then brakes to a stop over another drawn
/// while. It counts a tick each time a space passes the pointer.
class WheelSpin {
public:
    enum class Phase { Ready, Turning, Braking, Stopped };

    /// What one frame of turning did.
    struct Turn {
        float degrees = 0;
        /// A space passed the pointer.
        bool tick = false;
    };

    WheelSpin() = default;
    /// Its speed tween writes to this one.
    WheelSpin(const WheelSpin&) = delete;
    WheelSpin& operator=(const WheelSpin&) = delete;

    /// Takes the time the wheel comes up to speed in, and draws its turning
    /// and braking times between the bounds (x to y), turning first.
    void DrawTimes(float accelerationTime, Vec2 turnTimes, Vec2 brakeTimes);
    /// Starts the speed rising to `topSpeed` (degrees a second), for a wheel
    /// whose spaces are `sector` radians wide.
    void SpeedUp(Referent* owner, float topSpeed, float sector);
    /// Starts the turn at `now`; false when the wheel has been spun already.
    bool Begin(double now);
    /// One frame of `step` seconds at `now`. The frame that reaches the end
    /// of the braking stops the wheel and does not turn it.
    Turn Advance(Referent* owner, double now, float step);

    Phase State() const { return phase; }
    bool Spun() const { return phase != Phase::Ready; }
    bool Turning() const { return phase == Phase::Turning || phase == Phase::Braking; }
    bool Stopped() const { return phase == Phase::Stopped; }
    /// Seconds from the spin to the stop.
    float Duration() const { return accelerationTime + wheelTime + wheelBrakeTime; }
    float Speed() const { return speed; }

private:
    Tween SpeedTo(Referent* owner, float target, float seconds);

    Phase phase = Phase::Ready;
    float accelerationTime = 0;
    float wheelTime = 0;
    float wheelBrakeTime = 0;
    float sector = 0;              ///< Radians.
    float rotationSoundCount = 0;  ///< Radians.
    float speed = 0;               ///< Degrees a second.
    double startTime = 0;
    Tween speedTween;
};

}  // namespace Drovenix::UI
