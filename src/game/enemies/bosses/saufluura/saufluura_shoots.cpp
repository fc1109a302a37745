/*
 * Fires at the player on the base shooter's schedule and swaps one projectile for a decoy: Start
 * draws the decoy's index, and Fire compares it with a running shot count.
 */
#include "game/enemies/bosses/saufluura/saufluura_shoots.h"

#include "engine/core/random.h"
#include "game/run/player.h"
#include "game/run/run.h"
#include "game/weapons/enemy/enemy_weapon_tools.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<SaufluuraShoots>();

Body2D* PlayerBody() {
    Gameplay::Player* player = Gameplay::Run::ThePlayer();
    return player ? player->Body() : nullptr;
}
}  // namespace

void SaufluuraShoots::Describe(Schema<SaufluuraShoots>& schema) {
    schema.Base<PeriodicShooter>()
        .Field("fakeProyectileInterval", &SaufluuraShoots::fakeProyectileInterval)
        .Field("projectile", &SaufluuraShoots::projectile)
        .Field("fakeProjectile", &SaufluuraShoots::fakeProjectile);
}

void SaufluuraShoots::Start() {
    PeriodicShooter::Start();
    const int low = static_cast<int>(fakeProyectileInterval.x), high = static_cast<int>(fakeProyectileInterval.y);
    // The upper bound is exclusive and the count starts at 0: {2, 5} gives 2, 3 or 4, the third to
    // fifth shot. An empty or reversed range falls back to low.
    fakeBulletIndex = high > low ? Random::Range(low, high) : low;
}

void SaufluuraShoots::Fire() {
    const Ref<Projectile>& chosen = count == fakeBulletIndex ? fakeProjectile : projectile;
    // Counts even when nothing is fired below, so turns without a player use up indices too.
    ++count;
    Body2D* target = PlayerBody();
    if (chosen && target) EnemyWeapons::Shoot(*chosen, Object().Position()).SetupProjectile(this, *target);
}

}  // namespace Drovenix::Weapons
