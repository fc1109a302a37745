#pragma once

#include <vector>

#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// A curve given as (time, value) keys in time order, read by straight lines
/// between keys and held flat beyond the first and last. No keys read as 0.
float EvaluateKeys(const std::vector<Vec2>& keys, float time);

/// The index of the first weight whose running sum exceeds `draw`; the first
/// entry when none does (weights short of 1 favour it with the remainder).
template <class Entries, class WeightOf>
std::size_t WeightedIndex(const Entries& entries, float draw, WeightOf weightOf) {
    float sum = 0;
    std::size_t index = 0;
    for (const auto& entry : entries) {
        sum += weightOf(entry);
        if (sum > draw) return index;
        ++index;
    }
    return 0;
}

}  // namespace Drovenix::Gameplay
