#pragma once

#include "game/characters/body2d.h"
#include "game/characters/stat.h"
#include "game/common/engine.h"
#include "game/items/item_type.h"

namespace Drovenix::Items {

using Brackenspire::ItemType;
using Gameplay::Body2D;
using Gameplay::Character;

/// Base of the in-run items: shooters, strikes and auras, companions, the
/// shield. Each lives on its own object, acts on its own timers, levels one
/// step at a time and may filter every stat change aimed at its owner.
class Item : public Component, public Gameplay::IOnTrigger {
public:
    static void Describe(Schema<Item>& schema);

    static inline Event<ItemType, float> OnItemDamage;

    virtual int Level() const { return level; }
    virtual void SetLevel(int value) { level = value; }
    virtual int ProjectilesAdded() const { return projectilesAdded; }
    virtual void SetProjectilesAdded(int value) { projectilesAdded = value; }
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    void ExecuteTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    virtual void FilterStatModification(Gameplay::Stat::StatType stat, float& value);

    /// Raises `OnItemDamage` with the applied life change.
    void LaunchItemDamageEvent(ItemType item, float value);

    Character* Owner() const { return owner.Get(); }
    void SetOwner(Character* value);

    float TransistorScale = 1;
    ItemType Name = ItemType::HeatShield;
    bool SetAsChild = true;
    float AttackTimeFactor = 1;
    float LifeTimeFactor = 1;
    bool CanPush = false;
    float PushPower = 2;
    float PushTime = 0.5f;  ///< Seconds.

protected:
    Ref<Character> owner;
    int projectilesAdded = 0;
    int level = 0;
};

/// Sits on an item's trigger body when that is another object than the item's.
class ItemOnTriggerReference final : public Component, public Gameplay::IOnTrigger {
public:
    static void Describe(Schema<ItemOnTriggerReference>& schema);

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& character) override;

    Ref<Item> item;
};

}  // namespace Drovenix::Items
