/*
 * Turns an item's source record into a blow and sends it down the common hit path.
 */
#include "game/items/item_hit.h"

#include "game/characters/character.h"

namespace Drovenix::Items {

Gameplay::Hit ItemHit(const Weapons::RunTerms& terms, float damage, const ItemSource& source) {
    // Read once, so the damage factor and the push agree on whether the item still lives; without
    // it the push is off, with zero time and power.
    Item* item = source.item.Get();
    return Gameplay::Hit::FromItem(source.name, Weapons::ItemHitDamage(terms, damage, item != nullptr))
        .Pushing(item && item->CanPush, item ? item->PushTime : 0, item ? item->PushPower : 0);
}

void ApplyItemHit(Character& hit, float damage, const ItemSource& source) {
    Gameplay::ApplyHit(hit, ItemHit(Weapons::RunTerms::Of(hit), damage, source));
}

}  // namespace Drovenix::Items
