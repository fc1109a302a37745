#pragma once

#include <cmath>

#include "game/common/engine.h"

namespace Drovenix::Weapons {

/// A lobbed shot's way over the ground: `range` along its heading, rising to
/// its height half way and coming down at the end. `ground` is the point
/// under the shot.
struct ArcFlight {
    void Begin(Vec3 from, float range) {
        ground = from;
        maxDistance = range;
        distance = 0;
    }
    /// One step of `dt` at `speed` along `heading`, lifted on an arc of
    /// `height`; gives how far along its range the shot is (1 without a range).
    float Advance(Vec2 heading, float speed, float dt, float height) {
        distance += speed * dt;
        normalizedDistance = maxDistance > 0 ? distance / maxDistance : 1;
        const Vec2 step = heading * speed * dt;
        ground += Vec3{step.x, step.y, 0};
        currentHeight = height * std::sin(normalizedDistance * eng::Pi);
        return normalizedDistance;
    }
    Vec3 Position() const { return ground + Vec3{0, currentHeight, 0}; }

    Vec3 ground{0, 0, 0};
    float distance = 0;
    float maxDistance = 0;
    float normalizedDistance = 0;
    float currentHeight = 0;
};

}  // namespace Drovenix::Weapons
