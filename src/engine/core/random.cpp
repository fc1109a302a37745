#include "engine/core/random.h"

namespace eng {

namespace {

std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

void RandomStream::Seed(std::uint64_t seed) {
    // Spread the seed so that small seeds still give an all-bits state, and
    // never the all-zero state the generator cannot leave.
    std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
    state_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
              static_cast<std::uint32_t>(b >> 32)};
    if (state_ == State{}) state_[0] = 1;
}

std::uint32_t RandomStream::NextUInt() {
    const std::uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

float RandomStream::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomStream::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

int RandomStream::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
    // Multiply-shift with rejection of the short last bucket: unbiased.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold) product = static_cast<std::uint64_t>(NextUInt()) * span;
    }
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(product >> 32));
}

Vec2 RandomStream::InsideUnitCircle() {
    // Rejection instead of an angle: sine and cosine differ between libraries.
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Vec2 RandomStream::OnUnitCircle() {
    for (;;) {
        Vec2 p = InsideUnitCircle();
        float lengthSquared = p.x * p.x + p.y * p.y;
        if (lengthSquared > 1e-4f) return p / std::sqrt(lengthSquared);
    }
}

}  // namespace eng
