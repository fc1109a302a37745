#pragma once

#include "game/items/item.h"

namespace Drovenix::Items {

/// What a shot, blade or area keeps of the item that made it. The item may be
/// destroyed while they live on (a recipe consumes it): then `item` reads
/// null and they go on as having no item, still reporting under `name`.
struct ItemSource {
    Ref<Item> item;
    ItemType name = ItemType::HeatShield;

    void Set(Item* source) {
        item = source;
        if (source) name = source->Name;
    }
};

/// The life change of an item hit (negative): the run's damage bonus, the
/// items' damage factor when the hit comes from a living item, and the damage
/// power-up.
float ItemDamageValue(float damage, bool fromItem);

/// An item hit in the common order: report the change to the damage totals,
/// apply it to life, then push when the item pushes.
void ApplyItemHit(Character& hit, float damage, const ItemSource& source);

}  // namespace Drovenix::Items
