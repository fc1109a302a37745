#pragma once

#include <algorithm>
#include <cstddef>

#include "game/common/engine.h"
#include "game/common/levelled_of.h"

namespace Drovenix::Weapons {

/// Base of the weapons' level tables: one row per level, applied by the
/// weapon's level setter.
class SOWeaponProgression : public DataAsset {};

/// A weapon class's table of `Row`s.
template <class Row>
using SOWeaponProgressionOf = LevelTableOf<SOWeaponProgression, Row>;

/// Stores a weapon's level clamped to the rows of its table and gives that
/// row; without a table, or with an empty one, the level is 0 and there is
/// no row.
template <class Table>
const typename Table::LevelStats* StoreLevel(const Table* progression, int value, int& level) {
    if (!progression || progression->Stats.empty()) {
        level = 0;
        return nullptr;
    }
    level = std::clamp(value, 0, static_cast<int>(progression->Stats.size()) - 1);
    return &progression->Stats[static_cast<std::size_t>(level)];
}

}  // namespace Drovenix::Weapons
