#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

/// A small generator with its own algorithm (xoshiro128**), so that one seed
/// gives the same numbers with every compiler and standard library.
class RandomStream final {
public:
    using State = std::array<std::uint32_t, 4>;

    RandomStream() { Seed(0); }
    explicit RandomStream(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();

    /// A float in [0, 1], both ends included.
    float Value();
    /// A float in [lo, hi], both ends included.
    float Range(float lo, float hi);
    /// An integer in [lo, hi); `lo` when the range is empty.
    int Range(int lo, int hi);
    /// A point in the disc of radius 1.
    Vec2 InsideUnitCircle();
    /// A point on the circle of radius 1.
    Vec2 OnUnitCircle();

    const State& GetState() const { return state_; }
    void SetState(const State& state) { state_ = state; }

private:
    State state_{};
};

/// The one generator of the game. Gameplay draws from here only, so that a
/// seed fixes a whole run.
class Random final {
public:
    static void Seed(std::uint64_t seed) { stream.Seed(seed); }
    static float Value() { return stream.Value(); }
    static float Range(float lo, float hi) { return stream.Range(lo, hi); }
    static int Range(int lo, int hi) { return stream.Range(lo, hi); }
    static Vec2 InsideUnitCircle() { return stream.InsideUnitCircle(); }
    static Vec2 OnUnitCircle() { return stream.OnUnitCircle(); }
    static RandomStream::State GetState() { return stream.GetState(); }
    static void SetState(const RandomStream::State& state) { stream.SetState(state); }

private:
    static inline RandomStream stream;
};

}  // namespace eng
