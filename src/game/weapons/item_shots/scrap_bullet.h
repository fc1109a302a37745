#pragma once

#include "engine/animation/tween.h"
#include "game/items/item_hit.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

/// A piece of scrap from the scrap launcher: tossed up, it drifts to a
/// random side and falls under gravity, tipping over once past the top of
/// its throw; it hits up to `maxImpacts` units and bursts on the last.
class ScrapBullet final : public Projectile {
public:
    static void Describe(Schema<ScrapBullet>& schema);

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}
    void SetItem(Items::Item* owner) { item.Set(owner); }
    int ImpactsLeft() const { return impacts; }
    int HorizontalDirection() const { return horizontalDirection; }
    float VerticalSpeed() const { return velocity; }

    Ref<SceneObject> explosion;  ///< Left where the last hit lands.
    int maxImpacts = 3;
    Ref<SceneObject> bulletTrans;  ///< The drawn piece, which tips over.
    Vec2 horizontalSpeed{1, 3};    ///< The least and most sideways speed.
    float lifeTime = 2;            ///< Seconds.
    float gravity = -12;
    float gravityMultiplier = 1;
    float fallingRotationZ = 120;  ///< Degrees it tips to once falling.
    Vec2 rotationOffset{-30, 30};  ///< The range of its starting tilt, degrees.

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override { tween.Kill(); }

    Items::ItemSource item;
    float startTime = 0;
    float velocity = 0;
    float finalDamage = 0;
    float lastVelocity = 0;
    eng::Tween tween;
    float rOffset = 0;
    int horizontalDirection = 1;
    float hSpeed = 0;
    int impacts = 0;
};

}  // namespace Drovenix::Weapons
