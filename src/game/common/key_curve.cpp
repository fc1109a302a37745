/*
 * Interpolates a value from the first key at or after the given time and the key before it.
 */
#include "game/common/key_curve.h"

namespace Drovenix::Gameplay {

float EvaluateKeys(const std::vector<Vec2>& keys, float time) {
    if (keys.empty()) return 0;
    if (time <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Vec2 a = keys[i - 1], b = keys[i];
        if (time > b.x) continue;
        const float span = b.x - a.x;
        // With keys (0, 10) and (4, 30), time 1 gives 10 + 20 * 1 / 4 = 15.
        return span > 0 ? a.y + (b.y - a.y) * (time - a.x) / span : b.y;
    }
    return keys.back().y;
}

}  // namespace Drovenix::Gameplay
