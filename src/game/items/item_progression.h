#pragma once

#include "game/common/levelled_of.h"
#include "game/items/item.h"

namespace Drovenix::Items {

/// Base of the items' level tables: one row per level, row 0 for the level at
/// which the item is gained. Read-only during a run.
class SOItemProgression : public DataAsset {};

/// An item class's table of `Row`s.
template <class Row>
using SOItemProgressionOf = LevelTableOf<SOItemProgression, Row>;

/// An item with its own table (see `LevelledOf`).
template <class Table, class Base = Item>
using ItemOf = LevelledOf<Table, Base>;

}  // namespace Drovenix::Items
