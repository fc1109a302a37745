#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/schema.h"

namespace Drovenix {

/// A gear class's level table of `Row`s, one per level, the first for the
/// level at which the piece is gained. `Family` is the data asset that names
/// the tables of one kind of gear. Each table is registered under its own
/// name; two tables of one row need classes of their own.
template <class Family, class Row>
class LevelTableOf : public Family {
public:
    using LevelStats = Row;
    static void Describe(eng::Schema<LevelTableOf>& schema) { schema.Field("Stats", &LevelTableOf::Stats); }

    std::vector<Row> Stats;
};

/// A piece of gear (an item, a power-up) with its own table: setting the
/// level clamps it to the rows and, on a copy active in the scene, applies
/// that row. A template only stores the level, which equipping carries to
/// the copy, whose setter applies it.
template <class Table, class Base>
class LevelledOf : public Base {
public:
    using Row = typename Table::LevelStats;

    int Level() const override { return this->level; }
    void SetLevel(int value) override {
        const int rows = progression ? static_cast<int>(progression->Stats.size()) : 0;
        this->level = std::clamp(value, 0, std::max(0, rows - 1));
        if (rows > 0 && this->Object().ActiveInHierarchy()) ApplyRow(*CurrentRow());
        LevelSet();
    }

    Table* progression = nullptr;

protected:
    virtual void ApplyRow(const Row& row) = 0;
    /// After every level change, also of a template.
    virtual void LevelSet() {}
    /// The row of the stored level, or null without a table.
    const Row* CurrentRow() const {
        if (!progression || progression->Stats.empty()) return nullptr;
        return &progression->Stats[static_cast<std::size_t>(this->level)];
    }
};

}  // namespace Drovenix
