#include "game/items/item.h"

#include "game/characters/character.h"

namespace Drovenix::Items {

namespace {
const auto registeredItem = RegisterClass<Item>("Item");
const auto registeredReference = RegisterClass<ItemOnTriggerReference>("ItemOnTriggerReference");
}  // namespace

void Item::Describe(Schema<Item>& schema) {
    schema.Field("TransistorScale", &Item::TransistorScale)
        .Field("Name", &Item::Name)
        .Field("SetAsChild", &Item::SetAsChild)
        .Field("AttackTimeFactor", &Item::AttackTimeFactor)
        .Field("LifeTimeFactor", &Item::LifeTimeFactor)
        .Field("ProjectilesAdded", &Item::projectilesAdded)
        .Field("CanPush", &Item::CanPush)
        .Field("PushPower", &Item::PushPower)
        .Field("PushTime", &Item::PushTime)
        .Field("level", &Item::level);
}

void Item::SetOwner(Character* value) { owner = value; }
void Item::ExecuteEnterTriggerAction(Body2D&, Character&) {}
void Item::ExecuteTriggerAction(Body2D&, Character&) {}
void Item::ExecuteExitTriggerAction(Body2D&, Character&) {}
void Item::FilterStatModification(Gameplay::Stat::StatType, float&) {}

void Item::LaunchItemDamageEvent(ItemType item, float value) {
    if (OnItemDamage.HasSubscribers()) OnItemDamage(item, value);
}

void ItemOnTriggerReference::Describe(Schema<ItemOnTriggerReference>& schema) {
    schema.Field("item", &ItemOnTriggerReference::item);
}
void ItemOnTriggerReference::ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) {
    if (item) item->ExecuteEnterTriggerAction(triggerBody, character);
}
void ItemOnTriggerReference::ExecuteTriggerAction(Body2D& triggerBody, Character& character) {
    if (item) item->ExecuteTriggerAction(triggerBody, character);
}
void ItemOnTriggerReference::ExecuteExitTriggerAction(Body2D& triggerBody, Character& character) {
    if (item) item->ExecuteExitTriggerAction(triggerBody, character);
}

}  // namespace Drovenix::Items
