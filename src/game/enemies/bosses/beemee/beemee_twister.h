#pragma once

#include <limits>

#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

/// The bee boss's whirlwind: it roams the arena for `duration` seconds,
/// wobbling left and right, turns back towards the arena's centre whenever it
/// is about to leave it, and hurts whoever stands in it at most once every
/// `damageApplyTime`. Then it fades out over a second and is gone. It steers
/// its right axis a fraction of the way to the wanted heading each frame and
/// moves through its trigger's velocity.
class BeemeeTwister final : public Projectile {
public:
    BRACKEN_NESTED_ENUM(TwisterState, int, Normal, Redirection)

    static void Describe(Schema<BeemeeTwister>& schema);

    void SetupProjectile(Weapon* weapon, Vec2 direction) override;
    void SetupProjectile(Vec3 direction) override;
    void ExecuteEnterTriggerAction(Body2D&, Character&) override {}
    void ExecuteTriggerAction(Body2D& otherBody, Character& character) override;

    TwisterState State() const { return twisterState; }
    Vec2 TargetDirection() const { return targetDirection; }
    float RotationAngle() const { return rotationAngle; }
    bool Fading() const { return toDestroy; }

    float duration = 6;
    float bossZoneRotationLerp = 0.08f;
    float defaultRotationLerp = 0.04f;
    float sinAngleVariation = 40;  ///< Degrees.
    float sinVariationSpeed = 3;   ///< Radians of wobble phase per second.
    float damageApplyTime = 0.5f;

private:
    void Update() override;
    void Wobble(float dt);

    Vec2 bossZoneVector{0, 0};
    Vec2 targetDirection{0, 0};
    float rotationAngle = 0;
    TwisterState twisterState = TwisterState::Normal;
    float sin = 0;
    float startTime = 0;
    bool toDestroy = false;
    float lastDamageTime = -std::numeric_limits<float>::infinity();
};

}  // namespace Drovenix::Weapons
