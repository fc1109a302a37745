#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/render/sprite.h"

namespace eng {

/// A simple emitter: particles leave its object at a rate and in bursts,
/// fly at a speed within a spread of angles, fall with gravity, and change
/// size and colour over their life. Particles stay in the world where they
/// were born. Drawn additively by default.
class ParticleEmitter final : public Drawable {
public:
    static void Describe(Schema<ParticleEmitter>& schema);

    Sprite sprite;
    std::string material = "Additive";
    /// Particles a second while playing.
    float rate = 10;
    /// Particles at once when it starts playing.
    int burst = 0;
    /// Seconds of emission; 0 emits until stopped.
    float duration = 0;
    float lifetime = 1;
    float speed = 2;
    /// Degrees: the mean direction and the full width around it.
    float angle = 90;
    float spread = 360;
    Vec2 gravity{0, 0};
    float startSize = 0.4f;
    float endSize = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    int maxParticles = 500;
    bool playOnAwake = true;
    std::string sortingLayer = "Effects";
    int order = 0;

    void Play();
    void Stop();
    void Emit(int count);
    bool Playing() const { return playing_; }
    std::size_t Count() const { return particles_.size(); }
    /// Moves the particles by `seconds` (the update does this each step).
    void Simulate(float seconds);

    void Draw(DrawFrame& frame) override;

private:
    void Awake() override;
    void Update() override;
    float Random01();

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float life;
    };
    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0;
    float owed_ = 0;
    std::uint32_t seed_ = 0x9e3779b9u;
};

/// A ribbon left behind a moving object: points are dropped as it moves and
/// fade out over `time`, narrowing from `startWidth` to `endWidth`.
class TrailRenderer final : public Drawable {
public:
    static void Describe(Schema<TrailRenderer>& schema);

    /// Seconds a point lasts.
    float time = 0.4f;
    float startWidth = 0.3f;
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    /// World units moved before a new point is dropped.
    float minDistance = 0.1f;
    Sprite sprite;
    std::string material = "Additive";
    std::string sortingLayer = "Effects";
    int order = 0;

    void Clear() { points_.clear(); }
    std::size_t PointCount() const { return points_.size(); }
    void Draw(DrawFrame& frame) override;

private:
    void OnEnable() override { Clear(); }
    void LateUpdate() override;

    struct Point {
        Vec2 position;
        double born;
    };
    std::vector<Point> points_;
};

}  // namespace eng
