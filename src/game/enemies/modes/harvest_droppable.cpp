/*
 * Takes a crate from waking to delivery, in step with the drop zone. `Awake` offers it to the
 * zone, a touch ties it to the player and records it as the zone's carried crate, and the zone
 * then calls `AnimateToDropZone`.
 */
#include "game/enemies/modes/harvest_droppable.h"

#include "game/characters/character_remover.h"
#include "game/enemies/modes/drop_zone.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<HarvestDroppable>();
}

void HarvestDroppable::Describe(Schema<HarvestDroppable>& schema) {
    schema.Base<Loot::Chest>()
        .Field("pulseEffect", &HarvestDroppable::pulseEffect)
        .Field("visuals", &HarvestDroppable::visuals);
}

// The body waits, off, for the drop zone to let the crate onto the map.
void HarvestDroppable::Awake() {
    // The body goes off before the event, because the zone turns it on inside that event; the
    // other order would undo the admission.
    if (body) body->SetEnabled(false);
    if (OnHarvesDroppableSpawned.HasSubscribers()) OnHarvesDroppableSpawned(*this);
}

Sprite HarvestDroppable::DroppableSprite() const {
    const SpriteRenderer* sprite = visuals.Get();
    return sprite ? sprite->GetSprite() : Sprite{};
}

// Whoever touches it, the crate rides on the player's back.
void HarvestDroppable::ExecuteEnterTriggerAction(Body2D&, Character&) {
    DropZone* zone = DropZone::Instance();
    // `delivered` stops a crate in flight from being lifted again, since `carried` is already
    // false by then.
    if (!zone || zone->GoalReached() || zone->CurrentCarriedDroppable() || carried || delivered) return;
    Player* player = RunContext::PlayerOf(*this);
    if (!player) return;
    if (pulseEffect) pulseEffect->SetActive(false);
    if (body) CharacterRemover::DisableBody(*body);
    carried = true;
    zone->SetCurrentCarriedDroppable(this);
    SceneObject& back = player->Object();
    Object().SetParent(&back);
    // A player mirrored by a negative x scale would mirror its child too. The matching sign
    // cancels that: -1 times -0.5 gives 0.5.
    const float x = back.LocalScale().x < 0 ? -0.5f : 0.5f;
    ScaleTo(Object(), Vec3{x, 0.5f, 0.5f}, 1);
    LocalMoveTo(Object(), Vec3{0, 1.75f, 0}, 0.5f);
    if (OnHarvesDroppableTook.HasSubscribers()) OnHarvesDroppableTook(*this);
}

void HarvestDroppable::AnimateToDropZone(Vec2 endPosition) {
    carried = false;
    delivered = true;
    // Detached first, so that the local move below works in world coordinates, as `endPosition`
    // does.
    Object().SetParent(nullptr);
    Ref<SceneObject> self(&Object());
    LocalMoveTo(Object(), Vec3{endPosition.x, endPosition.y, 0}, 0.5f).OnComplete([self] {
        if (self) CharacterRemover::DestroyObject(*self);
    });
}

}  // namespace Drovenix::Gameplay
