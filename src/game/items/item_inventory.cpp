/*
 * Equips a character with copies of item templates and takes them away again. `EquipItem` enters
 * each copy in two lists, `table` for lookup by class and `items` for lookup by name, and both
 * must change together. Unequipping just queues the item; `LateUpdate` then erases it from both
 * lists and destroys its object, so code running earlier in the frame can still use it.
 */
#include "game/items/item_inventory.h"

#include "game/characters/character.h"
#include "game/common/code_tools.h"
#include "game/run/gameplay_stats.h"
#include "game/run/run_context.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<ItemInventory>();
constexpr const char* NotFound = "Unequip item error, item not found";
}  // namespace

void ItemInventory::Describe(Schema<ItemInventory>&) {}

void ItemInventory::Initialize(Character& owner, const std::vector<Ref<Item>>& templates) {
    // Set before any equipping, because `EquipItem` gives each copy this character as its owner.
    character = owner;
    itemsToDestroy.clear();
    table.clear();
    BannedItemsByPrestige.clear();
    items.clear();
    for (const auto& itemTemplate : templates)
        if (itemTemplate) EquipItem(*itemTemplate);
    const Gameplay::GameplayStats* stats = Gameplay::RunContext::SheetOf(*this);
    Item* shield = stats ? stats->EnenemiesShield.Get() : nullptr;
    // Ordinary enemies also get the run's shield item, when the stats sheet names one; bosses and
    // non-enemies do not. `ShieldScale` multiplies the scale the copy already has: 1.5 with a
    // factor of 2 becomes 3.
    if (shield && owner.IsEnemy() && !owner.IsBoss()) {
        if (Item* copy = EquipItem(*shield))
            copy->Object().SetLocalScale(copy->Object().LocalScale() * owner.ShieldScale);
    }
}

Item* ItemInventory::EquipItem(const Item& itemTemplate) {
    SceneObject* parent = itemTemplate.SetAsChild ? &Object() : nullptr;
    Item& copy = Instantiate(itemTemplate, parent);
    // Owner, level and both list entries are in place before the event is raised, so a subscriber
    // can look the new item up in this inventory.
    copy.SetOwner(character.Get());
    copy.SetLevel(itemTemplate.Level());
    items.emplace_back(copy);
    table.emplace_back(&copy.Class(), &copy);
    if (OnItemEquiped.HasSubscribers()) OnItemEquiped(copy);
    return &copy;
}

void ItemInventory::UnEquipItem(Item& item) {
    // Checks that the item is held here before queueing it; an item of another inventory is logged
    // and left alone.
    for (const auto& held : items)
        if (held == &item) {
            Discard(item);
            return;
        }
    CodeTools::LogError(NotFound);
}

Item* ItemInventory::ItemOfClass(const ClassInfo& itemClass) const {
    for (const auto& [info, item] : table)
        if (info == &itemClass) return item.Get();
    return nullptr;
}

void ItemInventory::UnEquipItemByType(const ClassInfo& itemType) {
    if (Item* held = ItemOfClass(itemType)) {
        Discard(*held);
        return;
    }
    CodeTools::LogError(NotFound);
}

void ItemInventory::UnEquipItemByName(ItemType itemName) {
    if (Item* held = GetItemByName(itemName)) {
        Discard(*held);
        return;
    }
    CodeTools::LogError(NotFound);
}

Item* ItemInventory::GetItemByName(ItemType itemName) const {
    // An item queued by `Discard` is still found here until the late step erases it, so
    // `IsEquiped` also stays true until then.
    for (const auto& item : items)
        if (item && item->Name == itemName) return item.Get();
    return nullptr;
}

void ItemInventory::ClearForPooling() {
    // Walking one list is enough, since `EquipItem` enters each copy in both.
    for (const auto& [info, item] : table)
        if (item) eng::Destroy(item->Object());
    table.clear();
    items.clear();
}

void ItemInventory::Discard(Item& item) {
    itemsToDestroy.emplace_back(item);
    WakeLateUpdate();
}

// Most inventories are an enemy's, which never drops an item: they wait off
// the late step until one is discarded.
void ItemInventory::LateUpdate() {
    // The step that drains the queue stays awake; the next one finds it empty and rests until
    // `Discard` wakes it again.
    if (itemsToDestroy.empty()) RestLateUpdate();
    while (!itemsToDestroy.empty()) {
        // A copy of the reference, since `pop_back` ends the queue's own element while the item is
        // still to be erased and destroyed.
        Ref<Item> item = itemsToDestroy.back();
        itemsToDestroy.pop_back();
        std::erase_if(table, [&](const auto& entry) { return entry.second == item; });
        std::erase(items, item);
        if (item) eng::Destroy(item->Object());
    }
}

}  // namespace Drovenix::Items
