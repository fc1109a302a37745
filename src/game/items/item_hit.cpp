#include "game/items/item_hit.h"

#include "game/characters/character.h"
#include "game/weapons/damage_rules.h"

namespace Drovenix::Items {

Gameplay::Hit ItemHit(float damage, const ItemSource& source) {
    Item* item = source.item.Get();
    return Gameplay::Hit::FromItem(source.name, Weapons::ItemHitDamage(damage, item != nullptr))
        .Pushing(item && item->CanPush, item ? item->PushTime : 0, item ? item->PushPower : 0);
}

void ApplyItemHit(Character& hit, float damage, const ItemSource& source) {
    Gameplay::ApplyHit(hit, ItemHit(damage, source));
}

}  // namespace Drovenix::Items
