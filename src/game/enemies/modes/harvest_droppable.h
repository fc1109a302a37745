#pragma once

#include "game/loot/chest.h"

namespace Drovenix::Gameplay {

/// A harvest crate. The drop zone lets it onto the map or sends it away as
/// it wakes; a waiting crate is lifted onto the player's back by touch, one
/// at a time, and flies into the zone when the player walks in with it.
class HarvestDroppable final : public Loot::Chest, public IOnEnterTrigger {
public:
    static void Describe(Schema<HarvestDroppable>& schema);

    static inline Event<HarvestDroppable&> OnHarvesDroppableSpawned;
    static inline Event<HarvestDroppable&> OnHarvesDroppableTook;

    /// Leaves the player and flies to `endPosition`, then goes.
    void AnimateToDropZone(Vec2 endPosition);
    Sprite DroppableSprite() const;
    bool Carried() const { return carried; }

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;

    Ref<SceneObject> pulseEffect;
    Ref<SpriteRenderer> visuals;

private:
    void Awake() override;

    bool carried = false;
    bool delivered = false;
};

}  // namespace Drovenix::Gameplay
