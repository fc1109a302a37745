/*
 * Times and aims enemy volleys: a ring that turns from volley to volley, a fan centred on the
 * player, and a bare timer whose subclasses supply the shot. Update asks EnemyWeapons::Due whether
 * the period since lastShootTime is over; the ring and the fan then copy their projectile template
 * with Shoot and give each copy its direction through SetupProjectile. The ring also needs an
 * objective and a living owner, while the other two go by the clock alone.
 */
#include "game/weapons/enemy/enemy_shooters.h"

#include <cmath>
#include <numbers>

#include "game/characters/character.h"
#include "game/run/game_time.h"
#include "game/weapons/enemy/enemy_weapon_tools.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<CircularPatternProjectiles, MultiBulletLauncher>();

constexpr float TwoPi = 2 * eng::Pi;

// Positive degrees turn from x towards y: (1, 0) by 90 gives (0, 1). A zero vector stays zero.
Vec2 Turned(Vec2 v, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}
}  // namespace

void CircularPatternProjectiles::Describe(Schema<CircularPatternProjectiles>& schema) {
    schema.Base<Weapon>()
        .Field("projectile", &CircularPatternProjectiles::projectile)
        .Field("shootTime", &CircularPatternProjectiles::shootTime)
        .Field("projectileCount", &CircularPatternProjectiles::projectileCount)
        .Field("circleProjectileCount", &CircularPatternProjectiles::circleProjectileCount)
        .Field("projectileStartAngle", &CircularPatternProjectiles::projectileStartAngle)
        .Field("angleIncrementShootIndex", &CircularPatternProjectiles::angleIncrementShootIndex);
}

void CircularPatternProjectiles::Update() {
    if (objetives.Empty() || !owner || !(owner->Life() > 0)) return;
    if (!EnemyWeapons::Due(lastShootTime, shootTime * AttackTimeFactor)) return;
    TriggerShootEvent(shootTime * AttackTimeFactor);
    UseWeapon(projectileCount);
}

void CircularPatternProjectiles::UseWeapon(int count) {
    // `count` helps decide whether to fire, not how many shots: without objectives the minimum is
    // -1 or less and nothing happens, while a count of 0 still fires a full ring.
    if (std::min(count, static_cast<int>(objetives.Size()) - 1) < 0) return;
    const float angleIncrementByCircle = TwoPi / static_cast<float>(circleProjectileCount);
    for (int i = 0; projectile && i < circleProjectileCount; ++i) {
        // With 10 shots the step is 36 degrees; at shootIndex 2 and an increment of 0.015 the
        // whole ring is turned by 0.03 radians.
        const float angle = projectileStartAngle + angleIncrementByCircle * static_cast<float>(i) +
                            angleIncrementShootIndex * static_cast<float>(shootIndex);
        EnemyWeapons::Shoot(*projectile, Object().Position())
            .SetupProjectile(this, Vec2{std::cos(angle), std::sin(angle)});
    }
    ++shootIndex;
    lastShootTime = Gameplay::GameNow();
}

void MultiBulletLauncher::Describe(Schema<MultiBulletLauncher>& schema) {
    schema.Base<Weapon>()
        .Field("projectile", &MultiBulletLauncher::projectile)
        .Field("projectileCount", &MultiBulletLauncher::projectileCount)
        .Field("shootRatio", &MultiBulletLauncher::shootRatio)
        .Field("projectileSpaceAngle", &MultiBulletLauncher::projectileSpaceAngle);
}

std::vector<int> MultiBulletLauncher::FanAngles(int count, int spacing) {
    // 3 shots 30 apart start at 0 - 1 * 30 and go at -30, 0, 30; 4 start at -15 - 1 * 30 and go at
    // -45, -15, 15, 45.
    const int first = (count % 2 == 1 ? 0 : -spacing / 2) - (count - 1) / 2 * spacing;
    std::vector<int> angles;
    for (int i = 0; i < count; ++i) angles.push_back(first + i * spacing);
    return angles;
}

void MultiBulletLauncher::Update() {
    if (!EnemyWeapons::Due(lastShootTime, static_cast<float>(shootRatio))) return;
    lastShootTime = Gameplay::GameNow();
    Fire();
}

void MultiBulletLauncher::Fire() {
    const Vec2 playerVector = EnemyWeapons::DirectionToPlayer(Object(), Object().Position());
    for (int angle : FanAngles(projectileCount, projectileSpaceAngle))
        if (projectile)
            EnemyWeapons::Shoot(*projectile, Object().Position())
                .SetupProjectile(this, Turned(playerVector, static_cast<float>(angle)));
    lastShootTime = Gameplay::GameNow();
}

void PeriodicShooter::Describe(Schema<PeriodicShooter>& schema) {
    schema.Base<Weapon>().Field("shootTime", &PeriodicShooter::shootTime);
}

// Backdated by a full period, so Due holds as soon as the clock moves past the start.
void PeriodicShooter::Start() { lastShootTime = Gameplay::GameNow() - shootTime; }

void PeriodicShooter::Update() {
    if (!EnemyWeapons::Due(lastShootTime, shootTime)) return;
    lastShootTime = Gameplay::GameNow();
    Fire();
}

}  // namespace Drovenix::Weapons
