#pragma once

#include <cstddef>

#include "game/characters/movement/body2d.h"
#include "game/characters/stat.h"
#include "game/common/engine.h"
#include "game/common/ref_set.h"
#include "game/items/item_type.h"
#include "game/weapons/trigger_relay.h"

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

    /// What the run's damage totals hear of an item's blow: which item, and
    /// the value it dealt.
    using ItemDamage = Event<ItemType, float>;
    /// A blow of the item as it dealt it, before the critical hit; raised by `ApplyHit`.
    static inline ItemDamage OnItemDamage;
    /// Tells the run's damage totals of a blow of `item`: `value` is the
    /// change it made (negative for damage).
    static void LaunchItemDamageEvent(ItemType item, float value);

    virtual int Level() const { return level; }
    virtual void SetLevel(int value) { level = value; }
    virtual int ProjectilesAdded() const { return projectilesAdded; }
    virtual void SetProjectilesAdded(int value) { projectilesAdded = value; }
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    void ExecuteTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    virtual void FilterStatModification(Gameplay::Stat::StatType stat, float& value);

    Character* Owner() const { return owner.Get(); }
    void SetOwner(Character* value);

    /// True once `interval` seconds, times this item's and the run's cooldown
    /// factors, have passed since `lastTime` on the game clock (strictly).
    bool AttackDue(float lastTime, float interval) const;
    /// Copies the scale of the player's Transistor, when the player holds one.
    void ReadTransistorScale();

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

/// Whether a point of the world lies in the main camera's view, edges included.
bool OnScreen(Vec2 world);

/// The units an item has in its sights. While watched, a unit handed back to
/// its pool leaves the set at once, so it is never hit where it is used again.
class ItemTargets final {
public:
    /// Drops each unit the pool takes back, from now until `Unwatch` (while
    /// the item that holds the set is enabled).
    void Watch();
    void Unwatch() { watch.Reset(); }

    bool Add(Character& character);
    bool Remove(const Character& character);
    bool RemoveId(ObjectId id) { return units.RemoveId(id); }
    bool Contains(const Character& character) const;
    bool Empty() const { return units.Empty(); }
    std::size_t Size() const { return units.Size(); }
    void Clear() { units.Clear(); }
    /// Drops the units that are gone or no longer active in the scene.
    void DropAbsent();
    auto begin() const { return units.begin(); }
    auto end() const { return units.end(); }

private:
    RefSet<Character> units;
    Subscription watch;
};

}  // namespace Drovenix::Items
