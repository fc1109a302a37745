#pragma once

#include "game/characters/hit.h"
#include "game/items/item.h"
#include "game/weapons/damage_rules.h"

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

/// An item's blow (`ItemHitDamage` with the run's terms, with the items'
/// factor while the item lives), pushing when the item pushes, counted under
/// the item's type.
Gameplay::Hit ItemHit(const Weapons::RunTerms& terms, float damage, const ItemSource& source);

/// An item hit through the one hit path, with the terms of the hit one's run.
void ApplyItemHit(Character& hit, float damage, const ItemSource& source);

}  // namespace Drovenix::Items
