/*
 * Flies freezing arrows and launches them, either at chosen targets or as a ring. Both launchers
 * copy an arrow template and give it a fixed heading through SetupProjectile; after that the arrow
 * steers itself no further and renews its velocity each frame until its lifetime ends. Entering a
 * unit's trigger applies damage, then the freeze, then spawns the ice burst, which destroys itself
 * after its animation. The arrow's own clock starts when it is enabled, not when it is aimed.
 */
#include "game/items/launchers/ull_arrow_launcher.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/input/character_input.h"
#include "game/common/vectors.h"
#include "game/loot/chest.h"
#include "game/run/game_time.h"
#include "game/weapons/damage_rules.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<UllArrow, UllArrowExplosion>();
const auto registeredTable = RegisterClass<SOUllArrowProgression>("SOUllArrowProgression");
const bool registered2 = RegisterClasses<UllArrowLauncher, UllRageLauncher>();
}  // namespace

void UllArrow::Describe(Schema<UllArrow>& schema) {
    schema.Base<Weapons::Projectile>()
        .Field("explosion", &UllArrow::explosion)
        .Field("lifeTime", &UllArrow::lifeTime)
        .Field("freezeTime", &UllArrow::freezeTime);
}

// The heading must have unit length, because it is multiplied by `speed` directly and a longer
// vector would make a faster arrow.
void UllArrow::Fly(Vec2 heading) {
    direction = heading;
    Object().SetRight(direction);
    if (trigger) trigger->movableTrigger = true;
}

void UllArrow::SetupProjectile(Item& owner, Body2D& target) {
    item.Set(&owner);
    // The aim point is read once, at launch, so a target that moves afterwards can be missed.
    Fly(Unit(Vec2{AimPoint(target).x, AimPoint(target).y} - Object().Position2D()));
    if (trigger) trigger->SetVelocity(direction * speed * Gameplay::GameDelta());
}

void UllArrow::SetupProjectile(Item& owner, Vec3 dir) {
    item.Set(&owner);
    Fly(Vec2{dir.x, dir.y});
}

void UllArrow::OnEnable() { startTime = Gameplay::GameNow(); }

void UllArrow::Update() {
    // The velocity includes the current frame's step, so it has to be set again each frame as that
    // step changes.
    if (trigger) trigger->SetVelocity(direction * speed * Gameplay::GameDelta());
    if (Gameplay::GameNow() > startTime + lifeTime) forDestroy = true;
}

void UllArrow::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    Gameplay::CharacterInput* input = character.Input();
    // Leaving before the hit means a dead or inactive unit causes no damage, no burst and no
    // impact event.
    if (!input || !character.Object().ActiveInHierarchy() || character.Life() <= 0) return;
    // The frame step scales this single hit, unlike other item hits; an arrow never pushes.
    Gameplay::ApplyHit(
        character, Gameplay::Hit::FromItem(
                       item.name, Weapons::ItemHitDamage(Weapons::RunTerms::Of(*this), damage * Gameplay::GameDelta(),
                                                         item.item.Get() != nullptr)));
    // A unit that is already stopped is left alone, so a second arrow does damage but does not
    // extend the freeze.
    if (!input->Stopped() && !character.IsBoss() && !character.IsSemiBoss()) input->StopForTime(freezeTime);
    if (explosion) {
        const Vec3 at = Object().Position();
        SceneObject& burst = Instantiate(*explosion, nullptr);
        burst.SetPosition({at.x, at.y - 2, at.z});
        burst.SetActive(true);
    }
    TriggerProjectileImpact(projectileName);
}

void UllArrowExplosion::Describe(Schema<UllArrowExplosion>& schema) {
    schema.Field("animator", &UllArrowExplosion::animator);
}

void UllArrowExplosion::Start() { StartRoutine(Melt()); }

Routine UllArrowExplosion::Melt() {
    // Without an animator the wait is 0, so the burst is still removed and does not stay in the
    // scene.
    co_await Gameplay::WaitForGameTime(animator ? animator->GetCurrentAnimationLength() : 0);
    eng::Destroy(Object());
}

void UllArrowRow::Describe(Schema<UllArrowRow>& schema) {
    schema.Base<NearestTargetsRow>().Field("freezeTime", &UllArrowRow::freezeTime);
}
void UllArrowLauncher::Describe(Schema<UllArrowLauncher>& schema) { DescribeLauncher(schema); }

bool UllArrowLauncher::Accepts(const Character& character) const {
    return character.Targeteable && !character.Is<Loot::DestructibleLoot>();
}

void UllArrowLauncher::Throw(UllArrow& copy, Body2D* target, Vec3 lastSeen) {
    if (target) {
        copy.SetupProjectile(*this, *target);
        return;
    }
    // The target is gone, so the arrow goes towards where it was last seen: from (1, 1) to (4, 5)
    // the offset (3, 4) becomes the heading (0.6, 0.8).
    const Vec3 towards = lastSeen - copy.Object().Position();
    copy.SetupProjectile(*this, Vec3{Unit(Vec2{towards.x, towards.y}), 0});
}

void UllRageLauncher::Describe(Schema<UllRageLauncher>& schema) {
    schema.Base<Item>()
        .Field("trigger", &UllRageLauncher::trigger)
        .Field("projectileCount", &UllRageLauncher::projectileCount)
        .Field("ratio", &UllRageLauncher::ratio)
        .Field("projectile", &UllRageLauncher::projectile);
}

void UllRageLauncher::Awake() {
    // The template's sizes are kept as a base, so Shoot scales each copy from the same values and
    // the scale does not build up from ring to ring.
    if (projectile) Weapons::TakeShotSize(*projectile, scaleBase, radioBase);
}

void UllRageLauncher::OnEnable() { lastShootTime = -ratio; }
void UllRageLauncher::Start() { ReadTransistorScale(); }

void UllRageLauncher::Update() {
    if (AttackDue(lastShootTime, ratio)) Shoot(projectileCount + ProjectilesAdded());
}

void UllRageLauncher::Shoot(int count) {
    const float start = eng::Random::Range(0.f, std::numbers::pi_v<float> / 2);
    // The full circle is shared evenly: 5 arrows stand 72 degrees apart, and the random start of
    // up to 90 degrees turns the whole ring without changing the gaps.
    angleStep = 2 * std::numbers::pi_v<float> / static_cast<float>(count);
    for (int i = 0; projectile && i < count; ++i) {
        const float angle = start + static_cast<float>(i) * angleStep;
        direction = {std::cos(angle), std::sin(angle)};
        UllArrow& copy = Instantiate(*projectile, nullptr);
        copy.Object().SetPosition(Object().Position());
        Weapons::SizeShot(copy, scaleBase, radioBase, TransistorScale);
        copy.SetupProjectile(*this, Vec3{direction, 0});
    }
    // Stamped even when no projectile is set, so the cooldown restarts after each call.
    lastShootTime = Gameplay::GameNow();
}

}  // namespace Drovenix::Items
