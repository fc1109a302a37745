/*
 * Flies two kinds of spinning shot that drop a fading trail. The first gets its direction once,
 * when thrown, and a sine wave drives it out and back until its life ends. The second belongs to a
 * launcher that lists the units in its circle: on each update the blade settles on a target from
 * that list and chooses its path by how many are listed. Blade and launcher refer to each other
 * through handles that are tested before use, since one may be gone before the other.
 */
#include "game/items/launchers/karfarang_launcher.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "game/characters/character.h"
#include "game/characters/movement/body2d.h"
#include "game/common/vectors.h"
#include "game/power_ups/gear_power_ups.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/weapons/damage_rules.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<Karfarang, KarfarangLauncher>();
const auto registeredTable = RegisterClass<SOKarfarangProgression>("SOKarfarangProgression");
const bool registered2 = RegisterClasses<Shearwind, ShearwindLauncher>();

bool Alive(const Character* unit) { return AliveTarget(unit); }
}  // namespace

void ShotTrail::Create(const SpriteRenderer& drawing, int count) {
    // Starts from an empty ring, so a second call destroys the earlier copies instead of leaving
    // them in the scene.
    Clear();
    for (int i = 0; i < count; ++i) {
        SceneObject& copy = Instantiate(drawing.Object(), nullptr);
        copy.SetPosition(drawing.Object().Position());
        auto* renderer = copy.Get<SpriteRenderer>();
        if (!renderer) continue;
        renderer->color = drawing.color.WithAlpha(0);
        copies.emplace_back(*renderer);
    }
}

void ShotTrail::Mark(const SpriteRenderer& drawing, float copyTime, float copyFadeTime) {
    const float now = Gameplay::GameNow();
    // The first call just starts the clock. With lastCopyTime left at 0, a copy would be due at
    // once whenever the game clock was already past copyTime.
    if (!started) {
        started = true;
        lastCopyTime = now;
    }
    if (copies.empty() || !(now > lastCopyTime + copyTime)) return;
    if (SpriteRenderer* copy = copies[copyIndex].Get()) {
        copy->Object().SetPosition(drawing.Object().Position());
        copy->Object().SetRotation(drawing.Object().Rotation());
        copy->color = Color{1, 1, 1, 0.5f};
        // The tween may still be running when Clear destroys the copy, so its callbacks hold a
        // handle and test it.
        Ref<SpriteRenderer> mark = copy;
        ColorTo(
            copy, [mark] { return mark ? mark->color : Color::White(); },
            [mark](Color c) {
                if (mark) mark->color = c;
            },
            Color{1, 1, 1, 0}, copyFadeTime);
    }
    lastCopyTime = now;
    // Copies are reused in a ring, and the empty test above keeps this modulo from dividing by
    // zero. With 3 copies dropped 0.1 s apart, a copy comes round again after about 0.3 s, so a
    // longer copyFadeTime would still be running at its reuse.
    copyIndex = (copyIndex + 1) % copies.size();
}

void ShotTrail::Clear() {
    for (const Ref<SpriteRenderer>& copy : copies)
        if (copy) eng::Destroy(copy->Object());
    copies.clear();
    copyIndex = 0;
}

void Karfarang::Describe(Schema<Karfarang>& schema) {
    schema.Base<Weapons::Projectile>()
        .Field("localRotationSpeed", &Karfarang::localRotationSpeed)
        .Field("lifeTime", &Karfarang::lifeTime)
        .Field("destroyAfterHit", &Karfarang::destroyAfterHit)
        .Field("trailCopies", &Karfarang::trailCopies)
        .Field("copyTime", &Karfarang::copyTime)
        .Field("copyFadeTime", &Karfarang::copyFadeTime);
}

// Measured from the shot's present position, so a copy must be placed before it is aimed. The
// direction is not updated afterwards, even if the target moves.
void Karfarang::Aim(Vec3 point) { direction = Vec2(Unit(point - Object().Position())); }

void Karfarang::SetupProjectile(Weapons::Weapon*, Body2D& target) { Aim(AimPoint(target)); }
void Karfarang::SetupProjectile(Item& owner, Body2D& target) {
    item.Set(&owner);
    fromItem = true;
    Aim(AimPoint(target));
}
void Karfarang::ThrowAt(Item& owner, Vec3 point) {
    item.Set(&owner);
    fromItem = true;
    Aim(point);
}

void Karfarang::OnEnable() { startTime = Gameplay::GameNow(); }

void Karfarang::Start() {
    Projectile::Start();
    lifeTimeFactor = item.item ? item.item->LifeTimeFactor : 1;
    // The phase gains 4.24 radians over lifeTime, which must not be zero. At 1.5 s that is 2.83
    // radians a second: the sine falls to zero at pi after about 0.49 s, and there the shot turns
    // back. lifeTimeFactor lengthens the flight without slowing this wave.
    forwardSinSpeed = 4.2411504f / lifeTime;
    if (visuals) trail.Create(*visuals, trailCopies);
}

void Karfarang::Update() {
    const float now = Gameplay::GameNow();
    if (now > startTime + lifeTime * lifeTimeFactor) {
        forDestroy = true;
        trail.Clear();
        return;
    }
    const float dt = Gameplay::GameDelta();
    forwardSin += forwardSinSpeed * dt;
    // The phase starts at 100 degrees: out, slowing, a stand, and back.
    const float k = std::sin(forwardSin + 1.7453294f);
    if (trigger) {
        // The value handed over is the step for this frame, already multiplied by dt, so a frame
        // with no game time asks for no movement.
        trigger->SetVelocity(k * direction * speed * dt);
        trigger->movableTrigger = true;
    }
    if (visuals) {
        SceneObject& drawing = visuals->Object();
        drawing.SetLocalRotation(drawing.LocalRotation() + localRotationSpeed * dt);
        trail.Mark(*visuals, copyTime, copyFadeTime);
    }
}

void Karfarang::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    if (fromItem) {
        ApplyItemHit(character, damage, item);
    } else {
        Gameplay::ApplyHit(character, Gameplay::Hit::Of(Weapons::EnemyHitDamage(Weapons::RunTerms::Of(*this), damage),
                                                        Brackenspire::WeaponType::EnemyProjectil)
                                          .On(statType));
    }
    if (destroyAfterHit) {
        forDestroy = true;
        trail.Clear();
    }
}

void KarfarangLauncher::Describe(Schema<KarfarangLauncher>& schema) { DescribeLauncher(schema); }

void KarfarangLauncher::Throw(Karfarang& copy, Body2D* target, Vec3 lastSeen) {
    // Both calls record this launcher as the shot's item, so hits take the item path whether or
    // not the target is still there.
    if (target)
        copy.SetupProjectile(*this, *target);
    else
        copy.ThrowAt(*this, lastSeen);
}

void Shearwind::Describe(Schema<Shearwind>& schema) {
    schema.Base<Weapons::Projectile>()
        .Field("visualTransform", &Shearwind::visualTransform)
        .Field("localRotationSpeed", &Shearwind::localRotationSpeed)
        .Field("trailCopies", &Shearwind::trailCopies)
        .Field("copyTime", &Shearwind::copyTime)
        .Field("copyFadeTime", &Shearwind::copyFadeTime)
        .Field("soundTime", &Shearwind::soundTime)
        .Field("infiniteSpeed", &Shearwind::infiniteSpeed)
        .Field("infiniteTimeSpeed", &Shearwind::infiniteTimeSpeed)
        .Field("infiniteOffsets", &Shearwind::infiniteOffsets)
        .Field("circularSpeed", &Shearwind::circularSpeed)
        .Field("circularTimeSpeed", &Shearwind::circularTimeSpeed)
        .Field("circularOffsets", &Shearwind::circularOffsets);
}

void Shearwind::Setup(ShearwindLauncher& owner) {
    launcher = &owner;
    item.Set(&owner);
    startTime = Gameplay::GameNow();
}

void Shearwind::Start() {
    Projectile::Start();
    if (visuals) trail.Create(*visuals, trailCopies);
}

void Shearwind::PickTarget() {
    // A target that is still alive is kept here. Its replacement is the first live unit in list
    // order, not the nearest, and with none left the target stays null.
    if (Alive(target.Get())) return;
    target = nullptr;
    const ShearwindLauncher* owner = launcher.Get();
    if (!owner) return;
    for (const Ref<Character>& unit : owner->Objetives())
        if (Alive(unit.Get())) {
            target = unit;
            return;
        }
}

void Shearwind::Update() {
    const float now = Gameplay::GameNow();
    const float dt = Gameplay::GameDelta();
    PickTarget();
    const Vec2 at = Object().Position2D();
    const ShearwindLauncher* owner = launcher.Get();
    // Counts listed units whether alive or not, so one live and one dead unit give 2 and select
    // the dash. With the launcher gone the count is 0, and a target still alive is likewise chased
    // directly.
    const std::size_t known = owner ? owner->Objetives().Size() : 0;
    Vec2 velocity{0, 0};
    if (!target) {
        // A figure-eight round the player.
        const Gameplay::Player* player = Gameplay::RunContext::PlayerOf(*this);
        const Vec2 centre = player ? player->Object().Position2D() : (owner ? owner->Object().Position2D() : at);
        const float t = (now - startTime) * infiniteTimeSpeed;
        // The divisor runs from 2 to 4, so it cannot reach zero. With offsets 5 and 6, t = 0 gives
        // (5, 0), t = pi/4 gives about (2.36, 2), and t = pi/2 gives the crossing at the centre.
        const float scale = 2 / (3 - std::cos(2 * t));
        const Vec2 offset{infiniteOffsets.x * std::cos(t) * scale, infiniteOffsets.y * std::sin(2 * t) * scale * 0.5f};
        targetPosition = centre + offset;
        velocity = Unit(targetPosition - at) * infiniteSpeed * dt;
    } else if (known == 1) {
        // An ellipse over the one target, touching it at its lowest point.
        const float t = (now - startTime) * circularTimeSpeed;
        // With offsets 4 and 3 the point is 6 above the target at t = 0 and on it at t = pi. At a
        // circularTimeSpeed of 3 that half turn takes about 1.05 s.
        const Vec2 offset{std::sin(t) * circularOffsets.x, circularOffsets.y + std::cos(t) * circularOffsets.y};
        targetPosition = target->Object().Position2D() + offset;
        velocity = Unit(targetPosition - at) * circularSpeed * dt;
    } else {
        targetPosition = target->Object().Position2D();
        velocity = Unit(targetPosition - at) * speed * dt;
        const Vec3 gap = target->Object().Position() - Object().Position();
        // The gap is compared squared, so the next unit is chosen within about 0.45 of this one.
        // The choice is not tested for life here; PickTarget replaces a dead one on the next
        // update.
        if (glm::dot(gap, gap) < 0.2f && owner) {
            for (const Ref<Character>& unit : owner->Objetives())
                if (unit && unit != target) {
                    target = unit;
                    break;
                }
        }
    }
    if (trigger) trigger->SetVelocity(velocity);
    if (visualTransform) visualTransform->SetLocalRotation(visualTransform->LocalRotation() + localRotationSpeed * dt);
    if (visuals) trail.Mark(*visuals, copyTime, copyFadeTime);
    if (now > lastSoundTime + soundTime) {
        TriggerProjectileSound(projectileName);
        lastSoundTime = now;
    }
}

void Shearwind::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    // The blade keeps the items' factor after its launcher is gone.
    const Item* owner = item.item.Get();
    Gameplay::ApplyHit(
        character,
        Gameplay::Hit::FromItem(item.name, Weapons::ItemHitDamage(Weapons::RunTerms::Of(*this), damage, true))
            .Pushing(owner && owner->CanPush, owner ? owner->PushTime : 0, owner ? owner->PushPower : 0));
}

void ShearwindLauncher::Describe(Schema<ShearwindLauncher>& schema) {
    schema.Base<Item>()
        .Field("trigger", &ShearwindLauncher::trigger)
        .Field("projectile", &ShearwindLauncher::projectile);
}

void ShearwindLauncher::Awake() {
    if (!projectile) return;
    // The base sizes come from the template, so Resize multiplies the same numbers each time: a
    // radius of 2 becomes 3 at scale 1.5 and later 4 at scale 2, not 6.
    if (Body2D* body = projectile->Trigger()) radioBase = body->Radius;
    scaleBase = projectile->Object().LocalScale();
}

void ShearwindLauncher::OnEnable() {
    objetives.Watch();
    PowerUps::Transistor::OnTransistorUgraded.Add(this, &ShearwindLauncher::OnTransistorUpdated);
}
void ShearwindLauncher::OnDisable() {
    objetives.Unwatch();
    PowerUps::Transistor::OnTransistorUgraded.Remove(this, &ShearwindLauncher::OnTransistorUpdated);
}

void ShearwindLauncher::Start() {
    ReadTransistorScale();
    if (!projectile) return;
    Shearwind& blade = Instantiate(*projectile, nullptr);
    blade.Object().SetPosition(Object().Position());
    shearwind = blade;
    // Resize works through the shearwind handle and TransistorScale, so both must be set before
    // it.
    Resize();
    blade.Setup(*this);
}

void ShearwindLauncher::OnDestroy() {
    if (shearwind) eng::Destroy(shearwind->Object());
}

void ShearwindLauncher::Resize() {
    Shearwind* blade = shearwind.Get();
    if (!blade) return;
    if (SpriteRenderer* drawing = blade->Visuals()) drawing->Object().SetLocalScale(scaleBase * TransistorScale);
    if (Body2D* body = blade->Trigger()) body->Radius = radioBase * TransistorScale;
}

// The passed factor is ignored, so TransistorScale must already hold the new value when the event
// arrives.
void ShearwindLauncher::OnTransistorUpdated(float) { Resize(); }

void ShearwindLauncher::ExecuteTriggerAction(Body2D&, Character& character) {
    // A unit refused while off screen can still be added by a later call. The Contains test also
    // guards the choice of path: a lone unit listed twice would count as 2 and turn the circling
    // into a dash.
    if (!objetives.Contains(character) && OnScreen(character.Object().Position2D())) objetives.Add(character);
}
void ShearwindLauncher::ExecuteExitTriggerAction(Body2D&, Character& character) { objetives.Remove(character); }

}  // namespace Drovenix::Items
