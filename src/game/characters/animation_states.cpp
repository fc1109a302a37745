/*
 * Runs two kinds of timed effect on the game clock: a State with start, update and stop callbacks,
 * and a ColorQueue that blends one colour toward the effect in charge. Both advance only when
 * their owner calls Update, once per step, as each call uses a whole GameDelta. The queue passes
 * its colour changes to the apply callback. When an effect ends, it falls back to the latest one
 * still held, and at last to the base colour in slot 0.
 */
#include "game/characters/animation_states.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/run/game_time.h"

namespace Brackenspire::Gameplay::Animation {

namespace {
float Now() { return Drovenix::Gameplay::GameNow(); }
float Step() { return Drovenix::Gameplay::GameDelta(); }
}  // namespace

void State::Start(float duration) {
    Duration = duration;
    Elapsed = 0;
    RunningTime = 0;
    StartTime = Now();
    IsRunning = true;
    if (start_) start_(*this);
}

float State::ClampedDelta() const { return std::clamp(Delta(), 0.0f, 1.0f); }

void State::Update() {
    if (!IsRunning || IsPaused) return;
    const float step = Step();
    RunningTime += step;
    Elapsed += step;
    // The step that crosses the end calls stop_ and not update_: a 0.2 s state at 0.19 with a step
    // of 0.02 ends without an update at 0.21.
    if (Duration > 0 && Elapsed > Duration) {
        if (stop_) stop_(*this);
        IsRunning = false;
        return;
    }
    if (update_) update_(*this);
}

void State::Stop() {
    if (IsRunning && stop_) stop_(*this);
    IsRunning = false;
}

ColorQueue::TimedEffect::TimedEffect(eng::Color color, float duration, float speed)
    : color(color), start(Now()), duration(duration), speed(speed) {}

float ColorQueue::TimedEffect::Expiration() const {
    return Expires() ? start + duration : std::numeric_limits<float>::infinity();
}

bool ColorQueue::TimedEffect::HasExpired() const { return Expires() && start + duration < Now(); }

ColorQueue::ColorQueue(eng::Color baseColor, std::function<void(eng::Color)> apply)
    : CurrentColor(baseColor), applyColor(std::move(apply)) {
    Put(Effect::None, TimedEffect(baseColor, 0, 1));
    if (applyColor) applyColor(baseColor);
}

void ColorQueue::Put(Effect effect, const TimedEffect& e) {
    std::optional<TimedEffect>& slot = At(effect);
    // Only a slot that was empty raises the count, so held - 1 is the number of effects besides
    // the base colour, which IsRunning relies on.
    if (!slot) ++held;
    slot = e;
}

void ColorQueue::Add(Effect effect, eng::Color color, float duration, float transitionSpeed) {
    if (effect == Effect::None) return;
    settled = false;
    // The speed is at least one colour unit per duration: 0.5 s with a transitionSpeed of 1 gives
    // 2 units per second. A duration of 0 gives an infinite speed, so the colour jumps.
    const float speed =
        std::max(duration != 0 ? 1 / duration : std::numeric_limits<float>::infinity(), transitionSpeed);
    if (const std::optional<TimedEffect>& e = At(effect)) {
        // A held effect gives way only to one that ends later; an endless one stays as it is.
        if (e->duration > 0 && Now() + duration > e->start + e->duration)
            Put(effect, TimedEffect(color, duration, speed));
    } else {
        Put(effect, TimedEffect(color, duration, speed));
    }
    if (desired < effect) desired = effect;
}

void ColorQueue::Update() {
    if (settled) return;
    const TimedEffect& e = *At(desired);
    // An effect that runs out snaps to its full colour first; Stop then picks the next one, and
    // blending toward it begins with the next Update.
    if (e.Expires() && e.start + e.duration < Now()) {
        CurrentColor = e.color;
        if (applyColor) applyColor(CurrentColor);
        Stop(desired);
        return;
    }
    const float dr = e.color.r - CurrentColor.r, dg = e.color.g - CurrentColor.g;
    const float db = e.color.b - CurrentColor.b, da = e.color.a - CurrentColor.a;
    if (dr * dr + dg * dg + db * db + da * da >= 1e-10f)
        Transition();
    else if (!e.Expires())
        settled = true;
}

void ColorQueue::Transition() {
    const TimedEffect& e = *At(desired);
    const eng::Color t = e.color;
    const float s = Step() * e.speed;
    const float dr = t.r - CurrentColor.r, dg = t.g - CurrentColor.g, db = t.b - CurrentColor.b;
    const float length = std::sqrt(dr * dr + dg * dg + db * db);
    // A step that would overshoot lands exactly on the target. This branch also keeps the division
    // from a zero length when only alpha differs.
    if (length > s) {
        CurrentColor.r += dr / length * s;
        CurrentColor.g += dg / length * s;
        CurrentColor.b += db / length * s;
        CurrentColor.a += (t.a - CurrentColor.a) / length * s;
    } else {
        CurrentColor = t;
    }
    if (applyColor) applyColor(CurrentColor);
}

void ColorQueue::Stop(Effect effect) {
    if (effect == Effect::None || !At(effect)) return;
    settled = false;
    At(effect).reset();
    --held;
    // Update watches only the desired effect, so others may have run out meanwhile and are cleared
    // here before the choice.
    for (std::size_t i = 1; i < effects.size(); ++i)
        if (effects[i] && effects[i]->HasExpired()) {
            effects[i].reset();
            --held;
        }
    // The latest effect wins; at the same start, the higher one.
    std::size_t latest = 0;
    for (std::size_t i = 1; i < effects.size(); ++i)
        if (effects[i] && effects[i]->start >= effects[latest]->start) latest = i;
    desired = static_cast<Effect>(latest);
}

void ColorQueue::StopAll() {
    desired = Effect::None;
    settled = false;
    // The base colour is read before the slots are emptied. It applies at once, without blending.
    CurrentColor = At(Effect::None)->color;
    effects = {};
    held = 0;
    Put(Effect::None, TimedEffect(CurrentColor, 0, 1));
    if (applyColor) applyColor(CurrentColor);
}

}  // namespace Brackenspire::Gameplay::Animation
