/*
 * Throws asteroids on a cooldown and runs each one from flight to crater. The launcher template
 * tracks steering, copies the `projectile` template, sizes the copy and hands it a direction; the
 * two launchers differ in where their figures come from and in what `Prepare` adds. An asteroid
 * then moves by its own `Update` until its life ends, and `Explode` turns it into a still blast
 * that may scatter bullets. It keeps its source in an `ItemSource`, so it can outlast the
 * launcher.
 */
#include "game/items/launchers/afteroid_launcher.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

#include "engine/animation/tween.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/characters/input/character_input.h"
#include "game/enemies/damage_area.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/weapons/shots/straight_bullet.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<Afteroid>();
const auto registeredTable = RegisterClass<SOAfteroidProgression>("SOAfteroidProgression");
const bool registered2 = RegisterClasses<AfteroidLauncher, PoweroidLauncher>();

constexpr int UnderEverything = -29999;
}  // namespace

void Afteroid::Describe(Schema<Afteroid>& schema) {
    schema.Base<Weapons::Projectile>()
        .Field("animator", &Afteroid::animator)
        .Field("effectAnimator", &Afteroid::effectAnimator)
        .Field("effectRenderer", &Afteroid::effectRenderer)
        .Field("explosionDamageFactor", &Afteroid::explosionDamageFactor)
        .Field("localRotationSpeed", &Afteroid::localRotationSpeed)
        .Field("lifeTime", &Afteroid::lifeTime)
        .Field("explosionDamageDuration", &Afteroid::explosionDamageDuration)
        .Field("craterDuration", &Afteroid::craterDuration)
        .Field("audioName", &Afteroid::audioName)
        .Field("hasArea", &Afteroid::hasArea)
        .Field("areaRatio", &Afteroid::areaRatio)
        .Field("damageArea", &Afteroid::damageArea)
        .Field("subdivide", &Afteroid::subdivide)
        .Field("subdivisionCount", &Afteroid::subdivisionCount)
        .Field("subdivision", &Afteroid::subdivision);
}

void Afteroid::SetupProjectile(Item& owner, Vec3 dir) {
    item.Set(&owner);
    // The length of `dir` is kept, and `Update` multiplies it into the velocity.
    direction = {dir.x, dir.y};
    Object().SetRight(direction);
}

void Afteroid::SetAreaSize(float scaleFactor, float radius) {
    areaScaleFactor = scaleFactor;
    areaRadius = radius;
}

void Afteroid::Start() {
    Projectile::Start();
    // Taken once, so losing the launcher in flight does not change the asteroid's life;
    // `SetupProjectile` must have filled `item` by now. A `lifeTime` of 3 with a factor of 1.5
    // gives 4.5 seconds on the game clock.
    lifeTimeFactor = item.item ? item.item->LifeTimeFactor : 1;
    startTime = Gameplay::GameNow();
}

void Afteroid::Update() {
    const float now = Gameplay::GameNow();
    const float dt = Gameplay::GameDelta();
    // Once exploded, the asteroid is held still and never reaches the code below, so `Explode`
    // runs once and no more ground areas fall.
    if (destroying) {
        if (trigger) {
            trigger->SetVelocity({0, 0});
            trigger->movableTrigger = false;
        }
        return;
    }
    if (now > startTime + lifeTime * lifeTimeFactor) {
        Explode();
        return;
    }
    if (trigger) {
        trigger->SetVelocity(direction * speed * dt);
        trigger->movableTrigger = true;
    }
    if (visuals) visuals->Object().SetLocalRotation(visuals->Object().LocalRotation() + localRotationSpeed * dt);
    // `lastAreaTime` starts at 0, not at the throw: with `areaRatio` 1, an asteroid thrown at game
    // time 40 drops its first area on its first flying update.
    if (hasArea && now > lastAreaTime + areaRatio) {
        lastAreaTime = now;
        DropArea();
    }
}

void Afteroid::Explode() {
    destroying = true;
    if (effectAnimator) {
        effectAnimator->PlayAnimation("End");
        effectAnimator->setSpriteOrder = false;
    }
    if (effectRenderer) effectRenderer->order = UnderEverything;
    if (animator) {
        animator->PlayAnimationAndHide("End");
        animator->Object().SetLocalRotation(0);
        animator->setSpriteOrder = false;
        if (SpriteRenderer* drawn = animator->GetSpriteRenderer()) drawn->order = UnderEverything;
    }
    Object().SetRotation(0);
    // Changes this asteroid's own `damage`, which the trigger handler reads, so characters
    // entering from now on take the blast: 10 with a factor of 3 becomes 30.
    damage *= explosionDamageFactor;
    // Real-time calls, owned by the asteroid: they go with it.
    DelayedCall(this, explosionDamageDuration, [this] {
        // Tested again when the call fires, as the body may have gone during the delay.
        if (trigger) Gameplay::CharacterRemover::DisableBody(*trigger);
    });
    // Both delays count from the explosion, not one after the other: with 1 and 3 seconds, the
    // crater lies for two more seconds after its body is disabled.
    DelayedCall(this, craterDuration, [this] { forDestroy = true; });
    OnAsteroidExplosion(audioName);
    Burst();
}

void Afteroid::Burst() {
    // A count below 1 must stop here, as the angle step divides by it.
    if (!subdivide || subdivisionCount < 1 || !subdivision) return;
    for (int i = 0; i < subdivisionCount; ++i) {
        // The first bullet flies straight up, the rest follow clockwise.
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(subdivisionCount);
        Weapons::StraightBullet& bullet = Instantiate(*subdivision, nullptr);
        bullet.Object().SetPosition(Object().Position());
        // Sine for x and cosine for y make angle 0 point up. With six bullets, the second flies at
        // 60 degrees, about (0.87, 0.5). The typed null selects the weapon overload and passes no
        // weapon.
        bullet.SetupProjectile(static_cast<Weapons::Weapon*>(nullptr), Vec2{std::sin(a), std::cos(a)});
    }
}

void Afteroid::DropArea() {
    if (!damageArea) return;
    Gameplay::DamageArea& area = Instantiate(*damageArea, nullptr);
    // Sizes are written to the copy, so the `damageArea` template keeps its own for the next drop.
    if (Gameplay::Animator2D* look = area.Animator()) look->scaleFactor = areaScaleFactor;
    if (Body2D* body = area.Trigger()) body->Radius = areaRadius;
    // The launcher may be gone by now: the area then hurts as nobody's.
    if (Item* owner = item.item.Get()) area.Setup(*owner);
    area.Object().SetPosition(Object().Position());
}

// Serves both flight and blast, as `damage` holds the current figure. The hit lands on entering;
// the handler for staying inside is empty, so it does not repeat there.
void Afteroid::ExecuteEnterTriggerAction(Body2D&, Character& character) { ApplyItemHit(character, damage, item); }

// Base sizes come from the template, and `Update` scales copies from them, so successive throws do
// not compound the scale.
template <class Base>
void AsteroidLauncherOf<Base>::Awake() {
    if (!projectile) return;
    if (Gameplay::Animator2D* look = projectile->Animator()) scaleFactorBase = look->scaleFactor;
    if (Body2D* body = projectile->Trigger()) radioBase = body->Radius;
}

template <class Base>
void AsteroidLauncherOf<Base>::Update() {
    if (const Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this)) {
        if (const Gameplay::CharacterInput* input = player->Input()) {
            const Vec2 steer = input->MoveVector();
            // Steering shorter than about 0.00001 counts as none, so a player at rest keeps
            // throwing the last way steered; before any steering that is to the right.
            if (glm::dot(steer, steer) >= 1e-10f) playerDirection = steer;
        }
    }
    // `OnEnable` sets `lastShootTime` to `-ratio`, so with cooldown factors of 1 the first throw
    // is due as soon as game time passes 0.
    if (!projectile || !this->AttackDue(lastShootTime, ratio)) return;
    lastShootTime = Gameplay::GameNow();
    Afteroid& asteroid = Instantiate(*projectile, nullptr);
    asteroid.Object().SetPosition(this->Object().Position());
    // A `TransistorScale` of 1.5 and a size factor of 1.2 give 1.8, so a base radius of 0.5
    // becomes 0.9. Picture, effect and body share the factor to stay in proportion.
    const float size = this->TransistorScale * SizeFactor();
    if (Gameplay::Animator2D* look = asteroid.Animator()) look->scaleFactor = scaleFactorBase * size;
    if (Gameplay::Animator2D* effect = asteroid.EffectAnimator()) effect->scaleFactor = scaleFactorBase * size;
    if (Body2D* body = asteroid.Trigger()) body->Radius = radioBase * size;
    Prepare(asteroid);
    asteroid.SetupProjectile(*this, Vec3{playerDirection, 0});
}

// The template's longer members are defined in this source file, so each base it is used with
// needs an instantiation here; a launcher on a new base must add its own.
template class AsteroidLauncherOf<ItemOf<SOAfteroidProgression>>;
template class AsteroidLauncherOf<Item>;

void AfteroidRow::Describe(Schema<AfteroidRow>& schema) {
    schema.Field("Damage", &AfteroidRow::Damage)
        .Field("LifeTime", &AfteroidRow::LifeTime)
        .Field("ShootRatio", &AfteroidRow::ShootRatio)
        .Field("Scale", &AfteroidRow::Scale);
}
void AfteroidLauncher::Describe(Schema<AfteroidLauncher>& schema) {
    schema.Base<Item>()
        .Field("ScaleFactor", &AfteroidLauncher::ScaleFactor)
        .Field("progression", &AfteroidLauncher::progression)
        .Field("ratio", &AfteroidLauncher::ratio)
        .Field("projectile", &AfteroidLauncher::projectile);
}

void AfteroidLauncher::ApplyRow(const Row& row) {
    // Written to the template, so the new level shows from the next throw and asteroids in flight
    // keep their figures. `Scale` stays on the launcher, where `SizeFactor` hands it to `Update`.
    if (projectile) {
        projectile->damage = row.Damage;
        projectile->lifeTime = row.LifeTime;
    }
    ratio = row.ShootRatio;
    ScaleFactor = row.Scale;
}

void PoweroidLauncher::Describe(Schema<PoweroidLauncher>& schema) {
    schema.Base<Item>().Field("ratio", &PoweroidLauncher::ratio).Field("projectile", &PoweroidLauncher::projectile);
}

void PoweroidLauncher::Awake() {
    // The override hides the base version, which must still run to read the asteroid's own base
    // sizes.
    AsteroidLauncherOf<Item>::Awake();
    const Gameplay::DamageArea* area = projectile ? projectile->DamageArea() : nullptr;
    // With no area template the defaults stay unused, since `DropArea` also returns when there is
    // none.
    if (!area) return;
    if (const Gameplay::Animator2D* look = area->Animator()) areaFactorBase = look->scaleFactor;
    if (const Body2D* body = area->Trigger()) areaRadioBase = body->Radius;
}

void PoweroidLauncher::Prepare(Afteroid& asteroid) {
    // Worked out at the throw from the template's sizes: a base radius of 1.5 with a
    // `TransistorScale` of 2 gives ground areas of radius 3.
    asteroid.SetAreaSize(areaFactorBase * TransistorScale, areaRadioBase * TransistorScale);
}

}  // namespace Drovenix::Items
