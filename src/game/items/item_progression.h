#pragma once

#include <vector>

#include "game/items/item.h"

namespace Drovenix::Items {

/// Base of the items' level tables: one row per level, row 0 for the level at
/// which the item is gained. Read-only during a run.
class SOItemProgression : public DataAsset {};

/// An item class's table of `Row`s.
template <class Row>
class SOItemProgressionOf : public SOItemProgression {
public:
    using LevelStats = Row;
    std::vector<Row> Stats;
};

/// An item with its own table: setting the level clamps it to the rows and,
/// on a copy active in the scene, applies that row. A template only stores
/// the level, which equipping carries to the copy, whose setter applies it.
template <class Table, class Base = Item>
class ItemOf : public Base {
public:
    using Row = typename Table::LevelStats;

    int Level() const override { return this->level; }
    void SetLevel(int value) override {
        const std::size_t rows = progression ? progression->Stats.size() : 0;
        if (this->StoreLevel(value, rows)) ApplyRow(progression->Stats[static_cast<std::size_t>(this->level)]);
    }

    Table* progression = nullptr;

protected:
    virtual void ApplyRow(const Row& row) = 0;
    /// The row of the stored level, or null without a table.
    const Row* CurrentRow() const {
        if (!progression || progression->Stats.empty()) return nullptr;
        return &progression->Stats[static_cast<std::size_t>(this->level)];
    }
};

}  // namespace Drovenix::Items
