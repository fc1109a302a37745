/*
 * Launches groups of mines on a fixed clock. Update watches the time and calls Launch, which
 * queues one delayed call per mine; that call copies the template, draws a direction and a slide
 * distance, and sizes the copy. A level row is split between the template, which holds damage and
 * life, and the launcher, which holds timing and count.
 */
#include "game/items/launchers/mine_launcher.h"

#include <cmath>
#include <numbers>

#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<MineLauncher>();
const auto registeredTable = RegisterClass<SOMineProgression>("SOMineProgression");
}  // namespace

void MineRow::Describe(Schema<MineRow>& schema) {
    schema.Field("Damage", &MineRow::Damage)
        .Field("LifeTime", &MineRow::LifeTime)
        .Field("LaunchTime", &MineRow::LaunchTime)
        .Field("Count", &MineRow::Count);
}
void MineLauncher::Describe(Schema<MineLauncher>& schema) {
    schema.Base<Item>()
        .Field("Count", &MineLauncher::Count)
        .Field("launchTime", &MineLauncher::launchTime)
        .Field("burstTime", &MineLauncher::burstTime)
        .Field("launchDistance", &MineLauncher::launchDistance)
        .Field("progression", &MineLauncher::progression)
        .Field("projectile", &MineLauncher::projectile);
}

void MineLauncher::ApplyRow(const Row& row) {
    if (projectile) {
        // Written to the template, so mines laid afterwards take these values. Without a template
        // the timing and count below still apply.
        projectile->damage = row.Damage;
        projectile->SetLifeTime(row.LifeTime);
    }
    launchTime = row.LaunchTime;
    Count = row.Count;
}

void MineLauncher::Awake() {
    if (!projectile) return;
    scaleBase = projectile->Object().LocalScale();
    if (Body2D* body = projectile->Trigger()) radioBase = body->Radius;
}

void MineLauncher::Start() {
    // Starting the clock at the present time makes the first launch wait a full launchTime.
    lastShootTime = Gameplay::GameNow();
    ReadTransistorScale();
}

void MineLauncher::Update() {
    const float now = Gameplay::GameNow();
    if (!(now > lastShootTime + launchTime)) return;
    lastShootTime = now;
    Launch();
}

void MineLauncher::Launch() {
    Ref<MineLauncher> self = this;
    // With a burstTime of 0.1, three mines get delays of 0, 0.1 and 0.2 s; at the default of 0
    // they share the same delay.
    for (int i = 0; i < Count + ProjectilesAdded(); ++i) {
        // Each mine is laid on its own delay in real time: by then the
        // launcher may be gone (a recipe consumed it), and the mine is dropped.
        DelayedCall(this, burstTime * static_cast<float>(i), [self] {
            MineLauncher* launcher = self.Get();
            if (!launcher || !launcher->projectile) return;
            launcher->launchAngle = eng::Random::Range(0.f, 2 * std::numbers::pi_v<float>);
            Weapons::Mine& mine = Instantiate(*launcher->projectile, nullptr);
            // Read when the delay ends, so a later mine of the same launch starts from wherever
            // the launcher has moved to.
            mine.Object().SetPosition(launcher->Object().Position());
            const float slide = eng::Random::Range(launcher->launchDistance.x, launcher->launchDistance.y);
            mine.Setup(*launcher, {std::cos(launcher->launchAngle), std::sin(launcher->launchAngle)}, slide,
                       launcher->projectile->LifeTime());
            // Scaled from the sizes Awake stored, leaving the template's own size untouched, so
            // growth does not build up from mine to mine.
            mine.Object().SetLocalScale(launcher->scaleBase * launcher->TransistorScale);
            if (Body2D* body = mine.Trigger()) body->Radius = launcher->radioBase * launcher->TransistorScale;
        });
    }
}

}  // namespace Drovenix::Items
