/*
 * Fires volleys whose shots are spread out by burstTime. ScrapLauncher books one delayed call per
 * piece, while RemoteControlScrapLauncher runs a routine that sends its shots around a full
 * circle. Both measure the template in Awake and read the transistor scale in Start, and SizeShot
 * needs those figures for each copy. Their cooldown is stamped when a volley begins, so it runs
 * alongside the burst.
 */
#include "game/items/launchers/scrap_launcher.h"

#include <cmath>
#include <numbers>

#include "engine/animation/tween.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<ScrapLauncher>();
const auto registeredTable = RegisterClass<SOScrapProgression>("SOScrapProgression");
const bool registered2 = RegisterClasses<RemoteControlScrapLauncher>();
}  // namespace

void ScrapRow::Describe(Schema<ScrapRow>& schema) {
    schema.Field("Damage", &ScrapRow::Damage)
        .Field("ShootRatio", &ScrapRow::ShootRatio)
        .Field("ProjectileCount", &ScrapRow::ProjectileCount)
        .Field("Speed", &ScrapRow::Speed)
        .Field("LifeTime", &ScrapRow::LifeTime)
        .Field("Gravity", &ScrapRow::Gravity)
        .Field("MaxImpacts", &ScrapRow::MaxImpacts);
}
void ScrapLauncher::Describe(Schema<ScrapLauncher>& schema) {
    schema.Base<Item>()
        .Field("projectileCount", &ScrapLauncher::projectileCount)
        .Field("burstTime", &ScrapLauncher::burstTime)
        .Field("progression", &ScrapLauncher::progression)
        .Field("projectile", &ScrapLauncher::projectile)
        .Field("ratio", &ScrapLauncher::ratio);
}

void ScrapLauncher::ApplyRow(const Row& row) {
    WriteShotRow(projectile, row);
    if (projectile) {
        // Goes into the template like the rest of the row, so pieces already in flight keep their
        // old gravity and impact limit.
        projectile->gravity = row.Gravity;
        projectile->maxImpacts = row.MaxImpacts;
    }
    ratio = row.ShootRatio;
    projectileCount = row.ProjectileCount;
}

void ScrapLauncher::Awake() {
    // Taken from the template once, so each piece is scaled from the same base and not from an
    // earlier result.
    if (projectile) Weapons::TakeShotSize(*projectile, scaleBase, radioBase);
}
// With a ratio of 2 this is -2, so a whole cooldown has already passed at game time 0.
void ScrapLauncher::OnEnable() { lastShootTime = -ratio; }
void ScrapLauncher::Start() { ReadTransistorScale(); }

void ScrapLauncher::Update() {
    // The count is fixed when the volley starts; projectiles added during the burst wait for the
    // next one.
    if (AttackDue(lastShootTime, ratio)) Shoot(projectileCount + ProjectilesAdded());
}

void ScrapLauncher::Shoot(int count) {
    // The delayed calls hold this reference and not a bare pointer, so they can tell when the
    // launcher no longer exists.
    Ref<ScrapLauncher> self = this;
    // The delays are multiples of burstTime: three pieces at 0.1 are due after 0, 0.1 and 0.2
    // seconds. A count of 0 or less books nothing but still restarts the cooldown.
    for (int i = 0; i < count; ++i) {
        // A piece still due when the launcher is gone (a recipe consumed
        // it, the run ended) is dropped: it needs the launcher's place.
        DelayedCall(this, burstTime * static_cast<float>(i), [self] {
            ScrapLauncher* launcher = self.Get();
            if (!launcher || !launcher->projectile) return;
            Weapons::ScrapBullet& piece = Instantiate(*launcher->projectile, nullptr);
            // The place is read when the piece is released, so a moving launcher strings its
            // pieces along its path.
            piece.Object().SetPosition(launcher->Object().Position());
            Weapons::SizeShot(piece, launcher->scaleBase, launcher->radioBase, launcher->TransistorScale);
            piece.SetItem(launcher);
        });
    }
    // Stamped here and not in Update, so a volley asked for from outside restarts the cooldown
    // too.
    lastShootTime = Gameplay::GameNow();
}

void RemoteControlScrapLauncher::Describe(Schema<RemoteControlScrapLauncher>& schema) {
    schema.Base<Item>()
        .Field("projectileCount", &RemoteControlScrapLauncher::projectileCount)
        .Field("burstTime", &RemoteControlScrapLauncher::burstTime)
        .Field("projectile", &RemoteControlScrapLauncher::projectile)
        .Field("ratio", &RemoteControlScrapLauncher::ratio);
}

void RemoteControlScrapLauncher::Awake() {
    if (projectile) Weapons::TakeShotSize(*projectile, scaleBase, radioBase);
}
void RemoteControlScrapLauncher::OnEnable() { lastShootTime = -ratio; }
void RemoteControlScrapLauncher::Start() { ReadTransistorScale(); }

void RemoteControlScrapLauncher::Update() {
    if (!AttackDue(lastShootTime, ratio)) return;
    const int count = projectileCount + ProjectilesAdded();
    angleStep = 2 * std::numbers::pi_v<float> / static_cast<float>(count);
    StartRoutine(SpiralShoot(count));
    // The routine may still be firing at this point: the next attack is timed from the first shot,
    // not the last.
    lastShootTime = Gameplay::GameNow();
}

void RemoteControlScrapLauncher::Shoot(int count) {
    StartRoutine(SpiralShoot(count));
    lastShootTime = Gameplay::GameNow();
}

// Divides the full circle evenly and fires one shot per step, counter-clockwise from the right. A
// count of 4 gives steps of a quarter turn: right, up, left, down, each burstTime after the one
// before.
Routine RemoteControlScrapLauncher::SpiralShoot(int count) {
    angleStep = 2 * std::numbers::pi_v<float> / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float angle = angleStep * static_cast<float>(i);
        direction = {std::cos(angle), std::sin(angle), 0};
        if (projectile) {
            Weapons::StraightBullet& shot = Instantiate(*projectile, nullptr);
            // Read for each shot, so the centre of the spiral moves with the launcher.
            shot.Object().SetPosition(Object().Position());
            Weapons::SizeShot(shot, scaleBase, radioBase, TransistorScale);
            shot.SetupProjectile(direction);
        }
        // Waits in game time, and does so even when there was no template to fire, so the routine
        // lasts count times burstTime either way.
        co_await Gameplay::WaitForGameTime(burstTime);
    }
}

}  // namespace Drovenix::Items
