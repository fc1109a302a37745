/*
 * Takes changes to one stat into the shield's own stat, passes on just the loss that exceeds it,
 * and hides and disables the item once it is spent.
 */
#include "game/items/gadgets/shield_item.h"

#include <algorithm>

#include "game/characters/character.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<ShieldItem>();
}

void ShieldItem::Describe(Schema<ShieldItem>& schema) {
    schema.Base<Item>().Field("shieldStat", &ShieldItem::shieldStat).Field("renderer", &ShieldItem::renderer);
}

void ShieldItem::FilterStatModification(Gameplay::Stat::StatType stat, float& value) {
    if (stat != shieldStat.Type()) return;
    const float before = shieldStat.Value();
    shieldStat.SetValue(before + value);
    if (OnShieldUpdated.HasSubscribers()) OnShieldUpdated(*this, shieldStat);
    // With 20 left, a loss of -30 passes on -10, while -15 or a gain of 5 passes on 0.
    value = std::min(value + before, 0.0f);
    Character* holder = Owner();
    if (shieldStat.Value() <= 0 && holder && holder->Life() > 0) {
        if (renderer) renderer->Object().SetActive(false);
        SetEnabled(false);
    }
}

}  // namespace Drovenix::Items
