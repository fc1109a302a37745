#include "game/weapons/enemy/enemy_shooters.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/so_character_data.h"
#include "game/enemies/boss_zone.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/weapons/enemy/enemy_weapon_tools.h"
#include "game/weapons/shots/projectile.h"
#include "game/weapons/shots/straight_bullet.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<CircularPatternProjectiles, MultiBulletLauncher, BeemeeShoots, SaufluuraShoots,
                                        FallingProjectilesWeapon>();

Vec3 ArenaCentre() {
    const Gameplay::BossZone* zone = Gameplay::BossZone::Instance();
    return zone ? zone->Position() : Vec3{0, 0, 0};
}

constexpr float TwoPi = 2 * eng::Pi;

Vec2 Turned(Vec2 v, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

Body2D* PlayerBody(const Component& from) {
    Gameplay::Player* player = Gameplay::RunContext::PlayerOf(from);
    return player ? player->Body() : nullptr;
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
    if (std::min(count, static_cast<int>(objetives.Size()) - 1) < 0) return;
    const float step = TwoPi / static_cast<float>(circleProjectileCount);
    for (int i = 0; projectile && i < circleProjectileCount; ++i) {
        const float angle = projectileStartAngle + step * static_cast<float>(i) +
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
    const Vec2 toPlayer = EnemyWeapons::DirectionToPlayer(Object(), Object().Position());
    for (int angle : FanAngles(projectileCount, projectileSpaceAngle))
        if (projectile)
            EnemyWeapons::Shoot(*projectile, Object().Position())
                .SetupProjectile(this, Turned(toPlayer, static_cast<float>(angle)));
    lastShootTime = Gameplay::GameNow();
}

void PeriodicShooter::Describe(Schema<PeriodicShooter>& schema) {
    schema.Base<Weapon>().Field("shootTime", &PeriodicShooter::shootTime);
}

void PeriodicShooter::Start() { lastShootTime = Gameplay::GameNow() - shootTime; }

void PeriodicShooter::Update() {
    if (!EnemyWeapons::Due(lastShootTime, shootTime)) return;
    lastShootTime = Gameplay::GameNow();
    Fire();
}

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
    const Vec2 target = EnemyWeapons::DirectionToPlayer(Object(), Object().Position());
    const float start = std::atan2(target.y, target.x) - shootAngle / 2;
    const float step = bulletCount > 0 ? shootAngle / static_cast<float>(bulletCount) : 0;
    for (int i = 0; projectile && i < bulletCount; ++i) {
        const float angle = start + step * static_cast<float>(i);
        const Vec2 heading{std::cos(angle), std::sin(angle)};
        Projectile& shot = EnemyWeapons::Shoot(*projectile, Object().Position());
        if (shot.Is<StraightBullet>())
            shot.SetupProjectile(nullptr, heading);
        else
            shot.SetupProjectile(Vec3{heading.x, heading.y, 0});
        if (i + 1 < bulletCount) co_await Seconds{burstTime};
    }
}

void SaufluuraShoots::Describe(Schema<SaufluuraShoots>& schema) {
    schema.Base<PeriodicShooter>()
        .Field("fakeProyectileInterval", &SaufluuraShoots::fakeProyectileInterval)
        .Field("projectile", &SaufluuraShoots::projectile)
        .Field("fakeProjectile", &SaufluuraShoots::fakeProjectile);
}

void SaufluuraShoots::Start() {
    PeriodicShooter::Start();
    const int low = static_cast<int>(fakeProyectileInterval.x), high = static_cast<int>(fakeProyectileInterval.y);
    fakeBulletIndex = high > low ? Random::Range(low, high) : low;
}

void SaufluuraShoots::Fire() {
    const Ref<Projectile>& chosen = count == fakeBulletIndex ? fakeProjectile : projectile;
    ++count;
    Body2D* target = PlayerBody(*this);
    if (chosen && target) EnemyWeapons::Shoot(*chosen, Object().Position()).SetupProjectile(this, *target);
}

void FallingProjectilesWeapon::Describe(Schema<FallingProjectilesWeapon>& schema) {
    schema.Base<Weapon>()
        .Field("spike", &FallingProjectilesWeapon::spike)
        .Field("spawnTime", &FallingProjectilesWeapon::spawnTime)
        .Field("spawnCircleRadios", &FallingProjectilesWeapon::spawnCircleRadios);
}

void FallingProjectilesWeapon::Start() { lastSpawnTime = -spawnTime; }

void FallingProjectilesWeapon::Update() {
    if (!spike || !EnemyWeapons::Due(lastSpawnTime, spawnTime)) return;
    lastSpawnTime = Gameplay::GameNow();
    const float radius = Random::Range(spawnCircleRadios.x, spawnCircleRadios.y);
    const float angle = Random::Range(0.0f, TwoPi);
    const Vec3 at = ArenaCentre() + radius * Vec3{std::cos(angle), std::sin(angle), 0};
    Projectile& shot = Instantiate(*spike, nullptr);
    shot.SetupProjectile(this, Vec3{at.x, at.y, 0});
}

}  // namespace Drovenix::Weapons
