/*
 * Throws a ring of shots one by one from a coroutine that both launchers inherit. Update checks
 * the attack clock and starts Throw, which copies the template shot, aims it and asks the concrete
 * class for its picture scale. Awake stores sizes from the template, and LandingAreaSize
 * multiplies them by the current factors when it is called.
 */
#include "game/items/launchers/jalapeno_launcher.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/enemies/damage_area.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<JalapenoLauncher>();
const auto registeredTable = RegisterClass<SOJalapenoProgression>("SOJalapenoProgression");
const bool registered2 = RegisterClasses<Hocktail>();

const Gameplay::DamageArea* AreaOf(const Ref<Weapons::ParableWithTimedArea>& shot) {
    return shot ? shot->FireArea() : nullptr;
}

template <class Launcher>
void DescribeArcing(Schema<Launcher>& schema) {
    schema.Field("projectileCount", &Launcher::projectileCount)
        .Field("shootTime", &Launcher::shootTime)
        .Field("timeOffset", &Launcher::timeOffset)
        .Field("shootdistance", &Launcher::shootdistance)
        .Field("projectile", &Launcher::projectile);
}
}  // namespace

template <class Base>
void ArcingLauncherOf<Base>::Update() {
    if (!this->AttackDue(lastShootTime, shootTime)) return;
    // The clock restarts when the attack begins, not when its last shot leaves. The last of eight
    // shots 0.5 s apart leaves after 3.5 s, so with attacks 3 s apart the next Throw has by then
    // reset angle and angleStep for both.
    lastShootTime = Gameplay::GameNow();
    Shoot(projectileCount + this->ProjectilesAdded());
}

template <class Base>
Routine ArcingLauncherOf<Base>::Throw(int count) {
    angle = eng::Random::Range(0.f, 2 * std::numbers::pi_v<float>);
    angleStep = 2 * std::numbers::pi_v<float> / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        direction = {std::cos(angle), std::sin(angle)};
        if (projectile) {
            Weapons::ParableWithTimedArea& shot = Instantiate(*projectile, nullptr);
            shot.Object().SetPosition(this->Object().Position());
            const Character* owner = this->Owner();
            const Vec3 start = owner ? owner->Object().Position() : this->Object().Position();
            shot.SetupProjectile(this, direction, shootdistance, start);
            if (Gameplay::Animator2D* look = shot.Animator()) look->scaleFactor = ShotScale(shot);
        }
        angle += angleStep;
        // Read again on each turn, so a changed timeOffset applies from the next gap. The wait
        // stands outside the template test, so a missing template does not alter the timing.
        const float wait = timeOffset;
        co_await Gameplay::WaitForGameTime(wait);
    }
}

// The member bodies live in this source file, so a launcher on another Base needs its own
// instantiation here or it will not link.
template class ArcingLauncherOf<ItemOf<SOJalapenoProgression>>;
template class ArcingLauncherOf<Item>;

void JalapenoRow::Describe(Schema<JalapenoRow>& schema) {
    schema.Field("Damage", &JalapenoRow::Damage)
        .Field("ShootRatio", &JalapenoRow::ShootRatio)
        .Field("ScaleFactor", &JalapenoRow::ScaleFactor)
        .Field("Count", &JalapenoRow::Count)
        .Field("Distance", &JalapenoRow::Distance);
}
void JalapenoLauncher::Describe(Schema<JalapenoLauncher>& schema) {
    schema.Base<Item>().Field("progression", &JalapenoLauncher::progression);
    DescribeArcing(schema);
}

void JalapenoLauncher::Awake() {
    if (const Gameplay::DamageArea* area = AreaOf(projectile)) {
        if (const Body2D* body = area->Trigger()) RadioBase = body->Radius;
        if (const Gameplay::Animator2D* look = area->Animator()) AreaScaleFactorBase = look->scaleFactor;
    }
    if (projectile && projectile->Animator()) ProjectileScaleFactorBase = projectile->Animator()->scaleFactor;
}

void JalapenoLauncher::ApplyRow(const Row& row) {
    projectileCount = row.Count;
    // Written to the template's fire area, so shots copied from it afterwards start with this
    // damage.
    if (projectile && projectile->FireArea()) projectile->FireArea()->damage = row.Damage;
    shootTime = row.ShootRatio;
    scaleFactor = row.ScaleFactor;
    shootdistance = row.Distance;
}

Weapons::LandingArea JalapenoLauncher::LandingAreaSize() const {
    // scaleFactor sizes the ground but not the flying picture. Bases of 2 and 1.5 with a factor of
    // 1.2 and TransistorScale 1.5 give 3.6 and 2.7. Until a row is applied scaleFactor is 0, and
    // so are both sizes.
    return {AreaScaleFactorBase * scaleFactor * TransistorScale, RadioBase * scaleFactor * TransistorScale};
}

float JalapenoLauncher::ShotScale(const Weapons::ParableWithTimedArea&) const {
    return ProjectileScaleFactorBase * TransistorScale;
}

void Hocktail::Describe(Schema<Hocktail>& schema) {
    schema.Base<Item>();
    DescribeArcing(schema);
}

void Hocktail::Awake() {
    if (const Gameplay::DamageArea* area = AreaOf(projectile))
        if (const Gameplay::Animator2D* look = area->Animator()) ScaleFactorBase = look->scaleFactor;
}

Weapons::LandingArea Hocktail::LandingAreaSize() const {
    return {ScaleFactorBase * TransistorScale, ScaleFactorBase * TransistorScale};
}

float Hocktail::ShotScale(const Weapons::ParableWithTimedArea& copy) const {
    // Reads the copy's own scale, which Throw then overwrites with the result, so this must run
    // once per copy: 0.8 at TransistorScale 1.5 gives 1.2, and a second round would give 1.8.
    const Gameplay::Animator2D* look = copy.Animator();
    return TransistorScale * (look ? look->scaleFactor : 1);
}

}  // namespace Drovenix::Items
