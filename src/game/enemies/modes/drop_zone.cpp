/*
 * Admits crates to the map and counts those brought back. A waking crate raises its spawn event,
 * and `OnDroppableSpawned` either turns its body on or destroys it. The crate registers itself as
 * `carried` when touched, and the trigger here clears that, sends the crate flying and moves one
 * from the current count to the completed one.
 */
#include "game/enemies/modes/drop_zone.h"

#include "game/characters/animator_2d.h"
#include "game/characters/character_remover.h"
#include "game/enemies/modes/harvest_droppable.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_resume_gameplay_data.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<DropZone>();
}

void DropZone::Describe(Schema<DropZone>& schema) {
    schema.Field("DroppablesToGet", &DropZone::DroppablesToGet)
        .Field("MaxDroppables", &DropZone::MaxDroppables)
        .Field("DroppableIcon", &DropZone::DroppableIcon)
        .Field("DropZoneIcon", &DropZone::DropZoneIcon)
        .Field("animator", &DropZone::animator);
}

void DropZone::Awake() {
    SceneInstanceOf::Awake();
    const SOResumeGameplayData* snapshot = RunContext::SnapshotOf(*this);
    // Only the delivered count is restored; the count of crates on the map starts from 0.
    completedDroppables = snapshot ? snapshot->HarvestCompletedDroppables : 0;
}

void DropZone::Start() {
    if (!animator) return;
    animator->Setup();
    animator->Object().SetActive(false);
}

void DropZone::OnEnable() {
    listening += HarvestDroppable::OnHarvesDroppableSpawned.Subscribe(this, &DropZone::OnDroppableSpawned);
}

void DropZone::OnDisable() { listening.Clear(); }

HarvestDroppable* DropZone::CurrentCarriedDroppable() const { return carried.Get(); }

void DropZone::SetCurrentCarriedDroppable(HarvestDroppable* droppable) { carried = droppable; }

void DropZone::OnDroppableSpawned(HarvestDroppable& droppable) {
    // A carried crate still holds its place until delivery. With the default of 3, a fourth crate
    // is destroyed on arrival.
    if (currentDroppables >= MaxDroppables || GoalReached()) {
        CharacterRemover::DestroyObject(droppable.Object());
        return;
    }
    if (Body2D* body = droppable.Body()) body->SetEnabled(true);
    ++currentDroppables;
}

void DropZone::ExecuteEnterTriggerAction(Body2D&, Character&) {
    HarvestDroppable* droppable = carried.Get();
    if (!droppable) return;
    // Cleared first, so entering again without a new crate returns above and nothing is counted
    // twice.
    carried = nullptr;
    droppable->AnimateToDropZone(Object().Position2D());
    ++completedDroppables;
    --currentDroppables;
    if (OnDropped.HasSubscribers()) OnDropped();
    if (!animator) return;
    SceneObject& effect = animator->Object();
    effect.SetActive(true);
    Ref<SceneObject> shown(&effect);
    DelayedCall(this, animator->GetCurrentAnimationLength(), [shown] {
        if (shown) shown->SetActive(false);
    });
}

}  // namespace Drovenix::Gameplay
