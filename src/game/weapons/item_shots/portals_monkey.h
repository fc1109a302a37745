#pragma once

#include "game/items/item_hit.h"
#include "game/weapons/item_shots/cross_direction.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

/// The monkey of the portals: it fades in at one portal, runs straight for
/// its distance hurting and pushing everything it runs into, and fades out
/// into the portal that opens at the far end.
class PortalsMonkey final : public Projectile {
public:
    static void Describe(Schema<PortalsMonkey>& schema);

    using MonkeyReachingEnd = Event<>;

    /// Raised once, `distanceToFade` before the end of the run.
    MonkeyReachingEnd OnMonkeyReachingEnd;

    void Setup(Items::Item& item, CrossDirection direction, float distance);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}

    float Distance() const { return distance; }
    bool Fading() const { return fading; }
    CrossDirection Direction() const { return direction; }

    Ref<SpriteRenderer> spriteRenderer;
    float fadeTime = 0.25f;  ///< Seconds of game time.
    float distanceToFade = 1;

private:
    void Update() override;
    void Fade();

    Items::ItemSource item;
    float pushTime = 0.5f;
    float pushPower = 2;
    float maxDistance = 0;
    float distance = 0;
    bool fading = false;
    CrossDirection direction = CrossDirection::Right;
    float fadeStart = 0;
};

}  // namespace Drovenix::Weapons
