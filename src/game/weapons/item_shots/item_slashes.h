#pragma once

#include "game/characters/movement/body2d.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/items/item_hit.h"

namespace Drovenix::Weapons {

using Gameplay::Body2D;
using Gameplay::Character;

/// What the two sword items' slashes share: they start a little ahead of
/// the item, keep pace with a moving owner (its speed stat is added to
/// theirs) and hurt every unit they pass, each once per entry. With their
/// item gone they fly on at their own speed and hurt as nobody's.
class ItemSlash : public Component, public Gameplay::IOnTrigger {
public:
    /// Raised as a slash sets off, for its swing's sound.
    static inline Event<> OnSlashSwing;

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}
    void ExecuteExitTriggerAction(Body2D&, Character&) override {}
    float OwnerSpeed() const { return ownerSpeed; }

    Ref<Gameplay::Animator2D> animator;
    Ref<Body2D> trigger;
    float speed = 6;
    float damage = 10;
    float startDistance = 1;

protected:
    void PlaceAhead(Items::Item& owner, Vec2 direction);
    /// Adds the owner's speed while it moves and moves the trigger along the right axis.
    void Fly();

    Items::ItemSource item;
    float ownerSpeed = 0;
};

/// The broken sword's slash: it weaves, turning by a random angle to one side
/// and back at random intervals, for `duration` seconds.
class BrokenSwordSlash final : public ItemSlash {
public:
    static void Describe(Schema<BrokenSwordSlash>& schema);

    void Setup(Items::Item& owner, Vec2 direction);

    float duration = 0.6f;                 ///< Seconds.
    Vec2 changeDirectionTime{0.1f, 0.2f};  ///< The least and most seconds between turns.
    Vec2 changeDirectionAngle{20, 40};     ///< The least and most turn, degrees.

private:
    void Update() override;

    float startTime = 0;
    float changeAngle = 0;  ///< Degrees.
    float changeTime = 0;
    float lastChangeTime = 0;
};

/// The fixed sword's slash: straight on, for as long as its animation plays.
class FixedSwordSlash final : public ItemSlash {
public:
    static void Describe(Schema<FixedSwordSlash>& schema);

    void Setup(Items::Item& owner, Vec2 direction);

private:
    void Start() override;
    void Update() override { Fly(); }
    Routine Last();
};

}  // namespace Drovenix::Weapons
