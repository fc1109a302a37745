#pragma once

#include "engine/render/sprite_renderer.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/weapons/item_shots/arc_flight.h"

namespace Drovenix::Weapons {

/// A thrown capsule: its picture arcs to a marker on the ground, where it
/// opens: it may leave an object there, tells who threw it where it opened,
/// and puffs out its smoke before it goes.
class Capsule final : public Component {
public:
    static void Describe(Schema<Capsule>& schema);

    /// Where it opened and the drawing order of its smoke.
    Event<Vec3, int> OnOpened;

    /// Flies `distance` from `startPosition` along `direction`.
    void Setup(Vec2 direction, float distance, Vec3 startPosition);
    /// The arrival.
    void Explode();

    bool Exploding() const { return exploding; }
    float CurrentHeight() const { return flight.currentHeight; }

    Ref<SceneObject> content;  ///< Left where it opens; may be none.
    float speed = 6;           ///< World units per second of game time.
    float rotationSpeed = 0;
    Ref<SpriteRenderer> visuals;
    Ref<Gameplay::Animator2D> animator;
    Ref<SpriteRenderer> targetDot;
    float trajectoryHeight = 3;

private:
    void Update() override;
    void LateUpdate() override;
    Routine Smoke();

    ArcFlight flight;
    bool exploding = false;
    bool forDestroy = false;
};

}  // namespace Drovenix::Weapons
