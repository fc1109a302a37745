#pragma once

#include "engine/render/sprite_renderer.h"
#include "game/items/item.h"

namespace Drovenix::Items {

/// A shield around its owner that takes the losses of one stat before they
/// reach the owner, and swallows heals of it up to its maximum. Once spent
/// while the owner lives, its picture hides for good; it keeps filtering.
class ShieldItem final : public Item {
public:
    static void Describe(Schema<ShieldItem>& schema);

    /// No item name of its own: the name look-ups of the cards never find it.
    ShieldItem() { Name = static_cast<ItemType>(0); }

    /// The shield item and its stat, after every change it filtered.
    using ShieldUpdated = Event<ShieldItem&, Gameplay::Stat&>;
    ShieldUpdated OnShieldUpdated;

    void FilterStatModification(Gameplay::Stat::StatType stat, float& value) override;

    Gameplay::Stat shieldStat;
    Ref<SpriteRenderer> renderer;
};

}  // namespace Drovenix::Items
