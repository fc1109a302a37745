#pragma once

#include <glm/geometric.hpp>

namespace Drovenix {

/// `v` scaled to length 1; the zero vector when it is too short to have a direction.
template <class V>
V Unit(V v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : V{};
}

}  // namespace Drovenix
