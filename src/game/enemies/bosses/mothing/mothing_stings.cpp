/*
 * Picks a random distance and angle from the arena's centre whenever a shot is due and hands the
 * point to the new shot, which takes over from there.
 */
#include "game/enemies/bosses/mothing/mothing_stings.h"

#include <cmath>

#include "engine/core/random.h"
#include "game/enemies/boss_zone.h"
#include "game/run/game_time.h"
#include "game/weapons/enemy/enemy_weapon_tools.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<FallingProjectilesWeapon>();

Vec3 ArenaCentre(const Component& from) {
    const Gameplay::BossZone* zone = Gameplay::BossZone::In(from);
    return zone ? zone->Position() : Vec3{0, 0, 0};
}

constexpr float TwoPi = 2 * eng::Pi;
}  // namespace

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
    // The distance is drawn evenly, not the area, so points lie denser near the inner radius: with
    // the default (2, 10) about half of them are within 6 units of the centre.
    const float radius = Random::Range(spawnCircleRadios.x, spawnCircleRadios.y);
    const float angle = Random::Range(0.0f, TwoPi);
    const Vec3 at = ArenaCentre(*this) + radius * Vec3{std::cos(angle), std::sin(angle), 0};
    Projectile& shot = Instantiate(*spike, nullptr);
    // The point's z is set to 0, whatever z the arena has.
    shot.SetupProjectile(this, Vec3{at.x, at.y, 0});
}

}  // namespace Drovenix::Weapons
