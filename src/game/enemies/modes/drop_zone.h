#pragma once

#include "engine/render/sprite.h"
#include "game/characters/movement/body2d.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/common/singleton.h"

namespace Drovenix::Gameplay {

class HarvestDroppable;

/// The landing pad of a harvest map. It lets a limited number of harvest
/// crates onto the map, and counts one delivered each time the player walks
/// in carrying a crate; the run is won when the count reaches the goal. Once
/// it has, no crate is let on or lifted any more, so the count stops there.
class DropZone final : public SceneInstanceOf<DropZone>, public IOnEnterTrigger {
public:
    static void Describe(Schema<DropZone>& schema);

    /// A crate was delivered.
    static inline Event<> OnDropped;

    /// Empty when none is carried, or when the carried one is gone.
    HarvestDroppable* CurrentCarriedDroppable() const;
    void SetCurrentCarriedDroppable(HarvestDroppable* droppable);
    int CompletedDroppables() const { return completedDroppables; }
    void SetCompletedDroppables(int value) { completedDroppables = value; }
    int CurrentDroppables() const { return currentDroppables; }
    bool GoalReached() const { return completedDroppables >= DroppablesToGet; }

    void OnDroppableSpawned(HarvestDroppable& droppable);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;

    int DroppablesToGet = 10;
    int MaxDroppables = 3;
    Sprite DroppableIcon;
    Sprite DropZoneIcon;
    Ref<Animator2D> animator;

private:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<HarvestDroppable> carried;
    int completedDroppables = 0;
    int currentDroppables = 0;
    Subscriptions listening;  ///< While enabled.
};

}  // namespace Drovenix::Gameplay
