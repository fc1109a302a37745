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
    effects[Effect::None] = TimedEffect(baseColor, 0, 1);
    if (applyColor) applyColor(baseColor);
}

void ColorQueue::Add(Effect effect, eng::Color color, float duration, float transitionSpeed) {
    if (effect == Effect::None) return;
    const float speed =
        std::max(duration != 0 ? 1 / duration : std::numeric_limits<float>::infinity(), transitionSpeed);
    auto held = effects.find(effect);
    if (held != effects.end()) {
        const TimedEffect& e = held->second;
        if (e.duration > 0 && Now() + duration > e.start + e.duration)
            held->second = TimedEffect(color, duration, speed);
    } else {
        effects[effect] = TimedEffect(color, duration, speed);
    }
    if (desired < effect) desired = effect;
}

void ColorQueue::Update() {
    const TimedEffect& e = effects[desired];
    if (e.Expires() && e.start + e.duration < Now()) {
        CurrentColor = e.color;
        if (applyColor) applyColor(CurrentColor);
        Stop(desired);
        return;
    }
    const float dr = e.color.r - CurrentColor.r, dg = e.color.g - CurrentColor.g;
    const float db = e.color.b - CurrentColor.b, da = e.color.a - CurrentColor.a;
    if (dr * dr + dg * dg + db * db + da * da >= 1e-10f) Transition();
}

void ColorQueue::Transition() {
    const TimedEffect& e = effects[desired];
    const eng::Color t = e.color;
    const float s = Step() * e.speed;
    const float dr = t.r - CurrentColor.r, dg = t.g - CurrentColor.g, db = t.b - CurrentColor.b;
    const float length = std::sqrt(dr * dr + dg * dg + db * db);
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
    if (effect == Effect::None || !effects.contains(effect)) return;
    effects.erase(effect);
    std::erase_if(effects, [](const auto& entry) { return entry.first != Effect::None && entry.second.HasExpired(); });
    auto latest = effects.begin();
    for (auto it = effects.begin(); it != effects.end(); ++it)
        if (it->second.start > latest->second.start ||
            (it->second.start == latest->second.start && it->first > latest->first))
            latest = it;
    desired = latest->first;
}

void ColorQueue::StopAll() {
    desired = Effect::None;
    CurrentColor = effects[Effect::None].color;
    effects.clear();
    effects[Effect::None] = TimedEffect(CurrentColor, 0, 1);
    if (applyColor) applyColor(CurrentColor);
}

}  // namespace Brackenspire::Gameplay::Animation
