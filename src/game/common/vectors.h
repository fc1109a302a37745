#pragma once

#include <glm/geometric.hpp>

#include "engine/core/math.h"

namespace Drovenix {

/// `v` scaled to length 1; the zero vector when it is too short to have a direction.
template <class V>
V Unit(V v) {
    const float length = glm::length(v);
    return length > eng::DirectionEpsilon ? v / length : V{};
}

/// A direction drawn from the game's generator (x, then y, each in [-1, 1]) and scaled to length 1; the zero
/// vector in the rare draw of none.
eng::Vec2 RandomDirection();

}  // namespace Drovenix
