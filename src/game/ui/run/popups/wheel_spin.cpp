/*
 * Turns the wheel by the caller's clock. DrawTimes must come before SpeedUp and Begin, because the
 * speed tween and the phase limits both read its times; Advance then turns the tweened speed into
 * degrees and ticks.
 */
#include "game/ui/run/popups/wheel_spin.h"

#include "engine/core/random.h"

namespace Drovenix::UI {

void WheelSpin::DrawTimes(float acceleration, Vec2 turnTimes, Vec2 brakeTimes) {
    accelerationTime = acceleration;
    wheelTime = Random::Range(turnTimes.x, turnTimes.y);
    wheelBrakeTime = Random::Range(brakeTimes.x, brakeTimes.y);
}

// The first tick waits for half a space more: the pointer starts in the
// middle of one.
void WheelSpin::SpeedUp(Referent* owner, float topSpeed, float sectorWidth) {
    sector = sectorWidth;
    rotationSoundCount = -0.5f * sector;
    speedTween = SpeedTo(owner, topSpeed, accelerationTime);
}

bool WheelSpin::Begin(double now) {
    if (Spun()) return false;
    phase = Phase::Turning;
    startTime = now;
    return true;
}

WheelSpin::Turn WheelSpin::Advance(Referent* owner, double now, float step) {
    Turn turn;
    if (!Turning()) return turn;
    // Both limits count from Begin, not from the phase before: with times of 1, 3 and 2 seconds,
    // braking starts past 4 and the stop comes past 6.
    const double t = now - startTime;
    if (phase == Phase::Braking) {
        if (t > accelerationTime + wheelTime + wheelBrakeTime) {
            phase = Phase::Stopped;
            return turn;
        }
    } else if (t > accelerationTime + wheelTime) {
        phase = Phase::Braking;
        speedTween = SpeedTo(owner, 0.f, wheelBrakeTime);
    }
    turn.degrees = speed * step;
    rotationSoundCount += speed * Deg2Rad * step;
    if (rotationSoundCount > sector) {
        turn.tick = true;
        // The overshoot is dropped, so a frame that crosses several spaces still gives one tick.
        rotationSoundCount = 0;
    }
    return turn;
}

Tween WheelSpin::SpeedTo(Referent* owner, float target, float seconds) {
    return TweenTo<float>(
        owner, [this] { return speed; }, [this](float v) { speed = v; }, target, seconds);
}

}  // namespace Drovenix::UI
