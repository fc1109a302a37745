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

/// Writes a level row's shot damage, life time and speed into a launcher's
/// shot template, when it has one.
template <class ShotRef, class Row>
void WriteShotRow(ShotRef& shot, const Row& row) {
    if (!shot) return;
    shot->damage = row.Damage;
    shot->lifeTime = row.LifeTime;
    shot->speed = row.Speed;
}

}  // namespace Drovenix::Items
