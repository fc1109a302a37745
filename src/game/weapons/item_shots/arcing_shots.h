#pragma once

#include <optional>

#include "game/common/character_fwd.h"
#include "game/enemies/damage_area.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

/// The drawing order of a shot's picture from the ground point it heads
/// for: lower points draw in front.
int OrderFromMarker(const SceneObject& marker);

/// What the two shots that arc over the ground to a marker share: the
/// picture's height over the ground, the marker left where the shot comes
/// down, the area it may leave there and the burst it plays on landing.
class GroundArcShot : public Projectile {
public:
    static void Describe(Schema<GroundArcShot>& schema);

    Gameplay::Animator2D* Animator() const { return animator.Get(); }
    Gameplay::DamageArea* FireArea() const { return damageArea.Get(); }
    bool Exploding() const { return exploding; }
    float CurrentHeight() const { return currentHeight; }

    Ref<Gameplay::Animator2D> animator;
    Ref<Gameplay::DamageArea> damageArea;
    Ref<SceneObject> targetDot;
    float trajectoryHeight = 3;

protected:
    /// Turns the shot along `direction`, puts the marker `range` ahead of
    /// `startPosition` and draws the picture by it.
    void HeadFor(Vec2 direction, float range, Vec3 startPosition);
    /// Counts this step's way and gives how far along its range the shot is;
    /// `noRange` when it has none.
    float Advance(float dt, float noRange);
    /// The picture's height over the ground `along` its range.
    void Lift(float along);
    /// Hides the flying picture, plays the burst and spends the shot; spent
    /// at once without an animator.
    Routine Burst();

    bool exploding = false;

private:
    float distance = 0;
    float maxDistance = 0;
    float normalizedDistance = 0;
    float currentHeight = 0;
};

/// The size of the ground area a lobbed shot leaves.
struct LandingArea {
    float scaleFactor = 1;  ///< Of the area's animator.
    float radius = 1;       ///< Of its trigger.
};

/// An item whose lobbed shots leave areas of its size, read as each lands.
class ISizesLandingAreas {
public:
    virtual ~ISizesLandingAreas() = default;
    virtual LandingArea LandingAreaSize() const = 0;
};

/// A lobbed shot: its picture follows a sine arc to a marker on the ground,
/// where it leaves a timed area and bursts. It hurts nobody itself.
class ParableWithTimedArea final : public GroundArcShot {
public:
    static void Describe(Schema<ParableWithTimedArea>& schema);

    /// `item` may be none (weapon and enemy launches). An item that sizes
    /// landing areas sizes this one as it lands; should a recipe consume it
    /// while the shot flies, the size it gave at the throw holds and the
    /// area is nobody's.
    void SetupProjectile(Items::Item* item, Vec2 direction, float distance, Vec3 startPosition);
    /// Starts the first animation of the animator's data a frame from now,
    /// once the copy's animator has set itself up: the flight begins on its
    /// first frame whatever the template's animator last played.
    Routine PlayAnimationOnNextFrame();

private:
    void Update() override;
    Routine Arrive();
    void SizeArea(Gameplay::DamageArea& area) const;

    Ref<Items::Item> item;
    std::optional<LandingArea> thrownSize;
    Vec3 noHeightPosition{0, 0, 0};
};

/// A bouncing shot: it slides along the ground while its picture arcs over
/// it; on landing it sends a ring of children on, one generation fewer each
/// time, and may leave a ground area.
class MultipleBounceToArea final : public GroundArcShot {
public:
    static void Describe(Schema<MultipleBounceToArea>& schema);

    void SetupProjectile(Vec2 direction, float distance, Vec3 startPosition, int bounceCount);

    int BounceCount() const { return bounceCount; }

    Ref<MultipleBounceToArea> projectile;  ///< The child shot.
    int childProjectileCount = 4;
    int bounceCount = 3;
    Vec2 projectileDistances{1, 2};

private:
    void Update() override;
    Routine Arrive();
};

/// A shot that falls straight down from `height` above a point and leaves a
/// ground area where it lands.
class FallingToAreaBullet final : public Projectile {
public:
    static void Describe(Schema<FallingToAreaBullet>& schema);

    /// `position` is the landing point.
    void SetupProjectile(Weapon* weapon, Vec2 position) override;

    float LifeTime() const { return lifeTime; }

    Ref<SceneObject> projectileVisual;
    float height = 4;
    Ref<Gameplay::DamageArea> damageArea;

private:
    void Update() override;

    Vec3 startPosition{0, 0, 0};
    Vec3 finalPosition{0, 0, 0};
    float lifeTime = 0;
    float startTime = 0;
    bool landed = false;
};

}  // namespace Drovenix::Weapons
