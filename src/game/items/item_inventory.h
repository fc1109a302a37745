#pragma once

#include <utility>
#include <vector>

#include "game/items/item.h"

namespace Drovenix::Items {

/// One character's in-run items: at most one per item class, each a copy of
/// a template on its own object. Unequipped items keep acting until the end
/// of the frame, then go.
class ItemInventory final : public Component {
public:
    static void Describe(Schema<ItemInventory>& schema);

    Event<Item&> OnItemEquiped;

    void Initialize(Character& character, const std::vector<Ref<Item>>& items);
    Item* EquipItem(const Item& item);
    void UnEquipItem(Item& item);
    void UnEquipItemByType(const ClassInfo& itemType);
    void UnEquipItemByName(ItemType itemName);
    Item* GetItemByName(ItemType itemName) const;
    bool IsEquiped(ItemType itemName) const { return GetItemByName(itemName) != nullptr; }
    /// The item held of exactly this class, or null.
    Item* ItemOfClass(const ClassInfo& itemClass) const;

    /// By concrete class, in equip order.
    const std::vector<std::pair<const ClassInfo*, Ref<Item>>>& Items() const { return table; }
    const std::vector<Ref<Item>>& ItemsList() const { return items; }
    std::vector<ItemType> BannedItemsByPrestige;
    /// Destroys every item at once and empties the tables (pooling).
    void ClearForPooling();

private:
    void LateUpdate() override;
    /// Queues the item for destruction in the late step.
    void Discard(Item& item);

    std::vector<std::pair<const ClassInfo*, Ref<Item>>> table;
    std::vector<Ref<Item>> items;
    std::vector<Ref<Item>> itemsToDestroy;
    Ref<Character> character;
};

}  // namespace Drovenix::Items
