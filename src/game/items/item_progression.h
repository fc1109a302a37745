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

/// The columns that open the tables of the items dropping copies of a
/// hitting template on their cooldown (the falling fist, the laser, the
/// lightning): the template's damage and hit radius, and the seconds between
/// volleys. Each of those tables adds a column of its own.
struct SpawnRow {
    float Damage = 0;
    float SpawnRatio = 2;  ///< Seconds.
    float AreaRadius = 0.5f;
    static void Describe(Schema<SpawnRow>& schema) {
        schema.Field("Damage", &SpawnRow::Damage)
            .Field("SpawnRatio", &SpawnRow::SpawnRatio)
            .Field("AreaRadius", &SpawnRow::AreaRadius);
    }

    /// Writes the damage and the hit radius into the template, when there is one.
    template <class Template>
    void WriteInto(Template* model) const {
        if (!model) return;
        model->damage = Damage;
        if (Body2D* area = model->body.Get()) area->Radius = AreaRadius;
    }
};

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
