#pragma once

#include "engine/core/enum.h"
#include "game/common/engine.h"

namespace Drovenix::Weapons {

/// The way a shot that crosses the field in a straight line goes: a patrol's
/// row of planes, a portal's monkey. Stored by number.
BRACKEN_ENUM(CrossDirection, int, Left = 0, Right = 1, Up = 2, Down = 3)

/// The unit step of `direction`.
constexpr Vec2 Along(CrossDirection direction) {
    switch (direction) {
        case CrossDirection::Left:
            return {-1, 0};
        case CrossDirection::Right:
            return {1, 0};
        case CrossDirection::Up:
            return {0, 1};
        case CrossDirection::Down:
            return {0, -1};
    }
    return {0, 0};
}

/// Whether `direction` runs across the field's width.
constexpr bool Sideways(CrossDirection direction) {
    return direction == CrossDirection::Left || direction == CrossDirection::Right;
}

}  // namespace Drovenix::Weapons
