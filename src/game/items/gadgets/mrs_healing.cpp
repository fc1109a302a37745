/*
 * Drives a companion that trails the player and throws healing flasks on a timer. Start places it
 * and back-dates the timer, Update turns it and checks whether a throw is due, and LateUpdate
 * moves it after the player. The row held in stats supplies the period and the flask count here,
 * and the healing dose that Dose hands out.
 */
#include "game/items/gadgets/mrs_healing.h"

#include <cmath>

#include "engine/core/random.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<MrsHealing>();
const auto registeredTable = RegisterClass<SOMrsHealingProgression>("SOMrsHealingProgression");
}  // namespace

void MrsHealingRow::Describe(Schema<MrsHealingRow>& schema) {
    schema.Field("ShootTime", &MrsHealingRow::ShootTime)
        .Field("ProjectileCount", &MrsHealingRow::ProjectileCount)
        .Field("HealingTotalTime", &MrsHealingRow::HealingTotalTime)
        .Field("HealingPower", &MrsHealingRow::HealingPower);
}
void MrsHealing::Describe(Schema<MrsHealing>& schema) {
    schema.Base<Item>()
        .Field("progression", &MrsHealing::progression)
        .Field("projectile", &MrsHealing::projectile)
        .Field("visuals", &MrsHealing::visuals)
        .Field("projectileDistance", &MrsHealing::projectileDistance)
        .Field("follow", &MrsHealing::follow)
        .Field("shootTime", &MrsHealing::stats, &MrsHealingRow::ShootTime)
        .Field("projectileCount", &MrsHealing::stats, &MrsHealingRow::ProjectileCount)
        .Field("healingTotalTime", &MrsHealing::stats, &MrsHealingRow::HealingTotalTime)
        .Field("healingPower", &MrsHealing::stats, &MrsHealingRow::HealingPower);
}

// The timer is left alone, so a new ShootTime counts from the last throw: going from 6 to 4 five
// seconds after a throw makes the next one overdue, cooldown factors apart.
void MrsHealing::ApplyRow(const Row& row) { stats = row; }

void MrsHealing::Start() {
    if (const Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this))
        follow.Begin(Object(), player->Object().Position());
    // With a ShootTime of 6 this is -6, a full period before game time zero; leaving it at 0 would
    // count the first wait from time zero.
    lastShootTime = -stats.ShootTime;
}

void MrsHealing::Update() {
    if (!Gameplay::RunContext::PlayerOf(*this)) return;
    follow.Face(Object(), visuals.Get());
    if (AttackDue(lastShootTime, stats.ShootTime)) {
        // The timer restarts before Shoot runs, so a missing flask template still uses up the
        // period.
        lastShootTime = Gameplay::GameNow();
        Shoot();
    }
}

void MrsHealing::LateUpdate() {
    if (const Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this))
        follow.Follow(Object(), player->Object().Position());
}

void MrsHealing::Shoot() {
    if (!projectile) return;
    // The flasks' arcs start at the owner, not at the companion.
    const Vec3 start = owner ? owner->Object().Position() : Object().Position();
    // A count of zero or less throws nothing.
    for (int i = 0; i < stats.ProjectileCount + ProjectilesAdded(); ++i) {
        angle = eng::Random::Range(0.f, 2 * eng::Pi);
        // Cosine and sine give a vector of length one, for example (0, 1) for an angle of a
        // quarter turn, so the throw length stays a separate value.
        projectileDirection = {std::cos(angle), std::sin(angle)};
        Weapons::MrsHealingProjectile& flask = Instantiate(*projectile, nullptr);
        flask.Object().SetPosition(Object().Position());
        const float length = eng::Random::Range(projectileDistance.x, projectileDistance.y);
        flask.SetupProjectile(*this, projectileDirection, length, start);
    }
}

}  // namespace Drovenix::Items
