/*
 * Draws a point in a square and scales it to length 1: (0.3, 0.4) has length 0.5 and gives (0.6,
 * 0.8).
 */
#include "game/common/vectors.h"

#include <cmath>

#include "engine/core/random.h"

namespace Drovenix {

eng::Vec2 RandomDirection() {
    const float x = eng::Random::Range(-1.0f, 1.0f);
    const float y = eng::Random::Range(-1.0f, 1.0f);
    const float length = std::sqrt(x * x + y * y);
    return length > eng::DirectionEpsilon ? eng::Vec2{x / length, y / length} : eng::Vec2{0, 0};
}

}  // namespace Drovenix
