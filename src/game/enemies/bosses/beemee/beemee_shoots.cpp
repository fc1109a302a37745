/*
 * Fires a timed fan of shots as a coroutine that waits between them.
 */
#include "game/enemies/bosses/beemee/beemee_shoots.h"

#include <cmath>

#include "game/weapons/enemy/enemy_weapon_tools.h"
#include "game/weapons/shots/projectile.h"
#include "game/weapons/shots/straight_bullet.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<BeemeeShoots>();
}  // namespace

void BeemeeShoots::Describe(Schema<BeemeeShoots>& schema) {
    schema.Base<PeriodicShooter>()
        .Field("projectile", &BeemeeShoots::projectile)
        .Field("burstTime", &BeemeeShoots::burstTime)
        .Field("bulletCount", &BeemeeShoots::bulletCount)
        .Field("shootAngle", &BeemeeShoots::shootAngle);
}

// The fan is aimed once, when it starts; it is not symmetric about the
// player, its last shot falling one step short of the far side.
Routine BeemeeShoots::Fan() {
    const Vec2 targetDirection = EnemyWeapons::DirectionToPlayer(Object(), Object().Position());
    // With 5 shots over 1 radian the step is 0.2, so the shots leave at -0.5, -0.3, -0.1, 0.1 and
    // 0.3 from the aim.
    const float bulletStartAngle = std::atan2(targetDirection.y, targetDirection.x) - shootAngle / 2;
    const float bulletAngleIncrement = bulletCount > 0 ? shootAngle / static_cast<float>(bulletCount) : 0;
    // The projectile is tested again on every pass because time goes by between shots.
    for (int i = 0; projectile && i < bulletCount; ++i) {
        const float bulletcurrentAngle = bulletStartAngle + bulletAngleIncrement * static_cast<float>(i);
        const Vec2 heading{std::cos(bulletcurrentAngle), std::sin(bulletcurrentAngle)};
        // The position is read afresh for each shot, so a moving shooter releases them along its
        // path while the headings stay as first aimed.
        Projectile& shot = EnemyWeapons::Shoot(*projectile, Object().Position());
        if (shot.Is<StraightBullet>())
            shot.SetupProjectile(nullptr, heading);
        else
            shot.SetupProjectile(Vec3{heading.x, heading.y, 0});
        // No wait follows the last shot: 5 shots take 4 waits.
        if (i + 1 < bulletCount) co_await Seconds{burstTime};
    }
}

}  // namespace Drovenix::Weapons
