#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/core/enum.h"
#include "engine/core/math.h"

namespace Brackenspire::Gameplay::Animation {

/// Colour effects; a higher value wins when added.
BRACKEN_ENUM(Effect, int, None, Poison, Freeze)

/// A timed state on the game clock (a flash, a squash, an animation clock).
/// A duration of 0 or less runs until stopped; a paused state stands still.
class State final {
public:
    using Callback = std::function<void(State&)>;

    State(Callback start = {}, Callback update = {}, Callback stop = {})
        : start_(std::move(start)), update_(std::move(update)), stop_(std::move(stop)) {}

    void Start(float duration);
    /// Counts the elapsed time from now again; no callback.
    void Restart() { Elapsed = 0; }
    void Pause() { IsPaused = true; }
    void Resume() { IsPaused = false; }
    void Update();
    void Stop();

    float Delta() const { return Elapsed / Duration; }
    float ClampedDelta() const;

    float RunningTime = 0;
    float Duration = 0;
    float StartTime = 0;
    bool IsRunning = false;
    bool IsPaused = false;
    float Elapsed = 0;

private:
    Callback start_;
    Callback update_;
    Callback stop_;
};

/// The colour effects of one renderer: a base colour and timed effects, the
/// wanted one approached at its own speed.
class ColorQueue final {
public:
    struct TimedEffect {
        eng::Color color;
        float start = 0;
        float duration = 0;  ///< Seconds; 0 or less has no end.
        float speed = 1;     ///< Colour units per second.

        TimedEffect() = default;
        TimedEffect(eng::Color color, float duration, float speed);
        bool Expires() const { return duration > 0; }
        float Expiration() const;
        bool HasExpired() const;
        void CopySpeed(const TimedEffect& other) { speed = other.speed; }
    };

    ColorQueue(eng::Color baseColor, std::function<void(eng::Color)> applyColor);

    bool IsRunning() const { return held > 1; }
    bool HasPriority(Effect effect) const { return desired < effect; }
    void Add(Effect effect, eng::Color color, float duration, float transitionSpeed);
    void Update();
    void Stop(Effect effect);
    void StopAll();

    Effect Desired() const { return desired; }
    eng::Color CurrentColor;

private:
    void Transition();
    std::optional<TimedEffect>& At(Effect effect) { return effects[static_cast<int>(effect)]; }
    void Put(Effect effect, const TimedEffect& e);

    std::function<void(eng::Color)> applyColor;
    // One slot per effect, in the effects' order; the base colour's slot is
    // always held.
    std::array<std::optional<TimedEffect>, 3> effects;
    int held = 0;
    Effect desired = Effect::None;
    // The wanted colour is reached and never runs out: nothing to do until
    // an effect comes or goes.
    bool settled = false;
};

}  // namespace Brackenspire::Gameplay::Animation
