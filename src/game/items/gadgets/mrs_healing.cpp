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
        .Field("shootTime", &MrsHealing::shootTime)
        .Field("projectileCount", &MrsHealing::projectileCount)
        .Field("healingTotalTime", &MrsHealing::healingTotalTime)
        .Field("healingPower", &MrsHealing::healingPower);
}

void MrsHealing::ApplyRow(const Row& row) {
    shootTime = row.ShootTime;
    projectileCount = row.ProjectileCount;
    healingTotalTime = row.HealingTotalTime;
    healingPower = row.HealingPower;
}

void MrsHealing::Start() {
    if (const Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this))
        follow.Begin(Object(), player->Object().Position());
    lastShootTime = -shootTime;
}

void MrsHealing::Update() {
    if (!Gameplay::RunContext::PlayerOf(*this)) return;
    follow.Face(Object(), visuals.Get());
    if (AttackDue(lastShootTime, shootTime)) {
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
    for (int i = 0; i < projectileCount + ProjectilesAdded(); ++i) {
        angle = eng::Random::Range(0.f, 2 * eng::Pi);
        projectileDirection = {std::cos(angle), std::sin(angle)};
        Weapons::MrsHealingProjectile& flask = Instantiate(*projectile, nullptr);
        flask.Object().SetPosition(Object().Position());
        const float length = eng::Random::Range(projectileDistance.x, projectileDistance.y);
        flask.SetupProjectile(*this, projectileDirection, length, start);
    }
}

}  // namespace Drovenix::Items
