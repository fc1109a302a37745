#pragma once

#include "game/enemies/damage_area.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

/// A shot that ends in a ground area. In point mode it travels from where
/// it was set up to a point in a set time; in direction mode it flies along
/// a heading for a drawn lifetime; in falling mode it comes down `height`
/// onto the point where it was created, where its marker waits. Where it
/// ends or hits it leaves its area, or splits into fragments (`Subdivide`).
class StraightToAreaBullet final : public Projectile {
public:
    static void Describe(Schema<StraightToAreaBullet>& schema);

    /// Point mode, to the target's aim point.
    void SetupProjectile(Weapon* weapon, Body2D& target) override;
    /// Point mode, to `targetPosition`.
    void SetupProjectile(Weapon* weapon, Vec3 targetPosition) override;
    /// Direction mode.
    void SetupProjectile(Weapon* weapon, Vec2 direction) override;
    /// Falling mode: the bullet steps back `height` along its heading and
    /// comes down onto where it is now.
    void SetupProjectile(Weapon* weapon, Vec2 direction, float height);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    /// Ends the bullet in `subdivideCount` fragments spread over a full circle.
    void Subdivide();

    bool MovesByDirection() const { return moveByDirection; }
    float LifeTime() const { return lifeTime; }

    Ref<Gameplay::DamageArea> damageArea;
    bool ignoreCollisions = false;
    Ref<SceneObject> targetDot;
    bool subdivide = false;
    int subdivideCount = 4;
    Vec2 lifeTimes{1, 2};  ///< Seconds, in the direction modes.

private:
    void Update() override;
    void PointTo(Weapon* firing, Vec3 target);
    /// Leaves the area where the bullet is and spends it.
    void End(bool explode);

    Vec3 startPosition{0, 0, 0};
    Vec3 finalPosition{0, 0, 0};
    float lifeTime = 0;
    float startTime = 0;
    bool moveByDirection = false;
    float height = 0;
    bool destroyedByHeight = false;
};

}  // namespace Drovenix::Weapons
