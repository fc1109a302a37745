/*
 * Flies rockets and fires them from two kinds of launcher. Trigger callbacks keep the launcher's
 * set of units up to date, and on each attack the derived launcher picks a heading from that set.
 * FireRocket then copies, places and sizes the template, and only after that does a setup call
 * give the rocket its owner and direction. A touch or the end of its life leads the rocket into
 * Explode, whose routine plays the burst and finally marks the rocket for removal.
 */
#include "game/items/launchers/rocketfor_launcher.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/characters/movement/body2d.h"
#include "game/common/vectors.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<Rocketfor, RocketforLauncher, Rocketforthem>();
const auto registeredTable = RegisterClass<SORocketforProgression>("SORocketforProgression");

Vec3 RandomHeading() { return eng::ToVec3(RandomDirection()); }

// Rotates counter-clockwise in the plane and keeps z: (1, 0) turned by 120 degrees becomes about
// (-0.5, 0.87).
Vec3 Turned(Vec3 v, float degrees) {
    const float a = degrees * 0.017453292f;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z};
}

// Callers dereference Body() right after this test, so the body check has to stay part of it.
bool Live(const Ref<Character>& unit) { return unit && unit->Object().ActiveInHierarchy() && unit->Body(); }
}  // namespace

void Rocketfor::Describe(Schema<Rocketfor>& schema) {
    schema.Base<Weapons::Projectile>()
        .Field("lifeTime", &Rocketfor::lifeTime)
        .Field("animator", &Rocketfor::animator)
        .Field("body", &Rocketfor::body)
        .Field("exlplosionScale", &Rocketfor::exlplosionScale)
        .Field("explosion", &Rocketfor::explosion);
}

void Rocketfor::Head(Vec2 heading) {
    direction = heading;
    // A zero heading has no angle, so the rocket keeps its rotation; its velocity is then zero as
    // well.
    if (direction != Vec2{0, 0}) Object().SetRight(direction);
}

void Rocketfor::SetupProjectile(Item& owner, Body2D& target) {
    item.Set(&owner);
    const Vec3 at = target.Object().Position();
    // Measured from the rocket's own position, so the rocket must be placed before this call. The
    // heading is taken once: a unit that moves later is not followed.
    const Vec3 towards = Vec3{at.x + target.TargetOffset.x, at.y + target.TargetOffset.y, at.z} - Object().Position();
    Head(Vec2(Unit(towards)));
}

void Rocketfor::SetupProjectile(Item& owner, Vec3 heading) {
    item.Set(&owner);
    // The heading is used as given, and its length multiplies the speed: (2, 0) flies twice as
    // fast as (1, 0).
    Head({heading.x, heading.y});
}

void Rocketfor::SetupWithoutTarget(Item& owner) {
    item.Set(&owner);
    const Vec3 heading = RandomHeading();
    Head({heading.x, heading.y});
}

void Rocketfor::OnEnable() { startTime = Gameplay::GameNow(); }

void Rocketfor::Start() {
    Projectile::Start();
    // Read once, so a later change of the item's factor does not reach this rocket. A lifeTime of
    // 2 with a factor of 1.5 gives 3 seconds; without an item the factor is 1.
    lifeTimeFactor = item.item ? item.item->LifeTimeFactor : 1;
}

void Rocketfor::Update() {
    if (!trigger) return;
    // Tested before the age, so a rocket already bursting cannot be set off again by its life
    // running out.
    if (exploding) {
        trigger->SetVelocity({0, 0});
        trigger->movableTrigger = false;
    } else if (Gameplay::GameNow() > startTime + lifeTime * lifeTimeFactor) {
        Explode();
    } else {
        // The velocity contains this frame's game delta, so it has to be written again every
        // frame.
        trigger->SetVelocity(direction * speed * Gameplay::GameDelta());
        trigger->movableTrigger = true;
    }
}

// Has no guard of its own; both callers make sure the rocket is not exploding yet. A second call
// would scale again, turning a radius of 1 at a scale of 3 into 3 and then 9, and would start
// another burst.
void Rocketfor::Explode() {
    exploding = true;
    if (trigger) trigger->Radius *= exlplosionScale;
    if (animator) {
        SceneObject& drawing = animator->Object();
        drawing.SetLocalScale(drawing.LocalScale() * exlplosionScale);
    }
    StartRoutine(Burst());
}

Routine Rocketfor::Burst() {
    // The rocket's own animator plays the burst unless a separate explosion drawing is set. With
    // neither, the wait below is 0 seconds.
    Gameplay::Animator2D* shown = animator.Get();
    if (explosion) {
        if (animator) animator->Object().SetActive(false);
        explosion->Object().SetActive(true);
        shown = explosion.Get();
    }
    if (shown) shown->PlayAnimation("Explosion");
    if (body) body->SetEnabled(true);
    OnExplosionEvent();
    // The burst plays out in engine time, a paused game clock or not.
    co_await Seconds{shown ? shown->GetCurrentAnimationLength() : 0};
    // Set only after the wait, so the enlarged trigger can go on hitting units while the burst
    // plays.
    forDestroy = true;
}

void Rocketfor::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    // The unit that sets off the burst is hit by this same call; those entering later skip Explode
    // and take the same damage.
    if (!exploding) Explode();
    ApplyItemHit(character, damage, item);
}

void RocketLauncher::Describe(Schema<RocketLauncher>& schema) {
    schema.Base<Item>().Field("ratio", &RocketLauncher::ratio).Field("projectile", &RocketLauncher::projectile);
}

void RocketLauncher::Awake() {
    if (!projectile) return;
    shotSize.Take(projectile->Animator(), projectile->Trigger());
}

void RocketLauncher::OnEnable() {
    // Counts a full cooldown as already spent: a ratio of 2 gives -2, which is 2 seconds before
    // game time 0. Every enabling resets it.
    lastShootTime = -ratio;
    objetives.Watch();
}
void RocketLauncher::OnDisable() { objetives.Unwatch(); }
void RocketLauncher::Start() { ReadTransistorScale(); }

void RocketLauncher::AddObjective(Character& character) { objetives.Add(character); }
void RocketLauncher::RemoveObjetive(Character& character) { objetives.Remove(character); }

void RocketLauncher::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    const Body2D* hit = character.Body();
    // A unit is added on entry only when it can be targeted, has an enabled body and is on screen.
    if (character.Targeteable && hit && hit->Enabled() && OnScreen(character.Object().Position2D()))
        AddObjective(character);
}

// Keeps the set current while a unit stays inside: one that stops being targetable is taken out,
// and comes back once it is targetable with an enabled body. A targetable unit with a disabled
// body is neither added nor removed.
void RocketLauncher::ExecuteTriggerAction(Body2D&, Character& character) {
    const Body2D* hit = character.Body();
    if (!character.Targeteable)
        RemoveObjetive(character);
    else if (hit && hit->Enabled())
        AddObjective(character);
}

void RocketLauncher::ExecuteExitTriggerAction(Body2D&, Character& character) { RemoveObjetive(character); }

// The returned rocket has no owner or heading yet; the caller must set it up at once. Without a
// template the result is null.
Rocketfor* RocketLauncher::FireRocket() {
    if (!projectile) return nullptr;
    Rocketfor& copy = Instantiate(*projectile, nullptr);
    copy.Object().SetPosition(Object().Position());
    shotSize.Give(copy.Animator(), copy.Trigger(), TransistorScale);
    return &copy;
}

void RocketforRow::Describe(Schema<RocketforRow>& schema) {
    schema.Field("Damage", &RocketforRow::Damage)
        .Field("LifeTime", &RocketforRow::LifeTime)
        .Field("ShootRatio", &RocketforRow::ShootRatio)
        .Field("PushPower", &RocketforRow::PushPower)
        .Field("PushTime", &RocketforRow::PushTime);
}
void RocketforLauncher::Describe(Schema<RocketforLauncher>& schema) {
    schema.Base<RocketLauncher>().Field("progression", &RocketforLauncher::progression);
}
void Rocketforthem::Describe(Schema<Rocketforthem>& schema) { schema.Base<RocketLauncher>(); }

void RocketforLauncher::ApplyRow(const Row& row) {
    if (projectile) {
        // Written into the template, so rockets fired from now on carry the new figures while
        // those in flight keep theirs.
        projectile->damage = row.Damage;
        projectile->lifeTime = row.LifeTime;
    }
    ratio = row.ShootRatio;
    PushPower = row.PushPower;
    PushTime = row.PushTime;
}

void RocketforLauncher::Update() {
    if (AttackDue(lastShootTime, ratio)) {
        lastShootTime = Gameplay::GameNow();
        if (Rocketfor* rocket = FireRocket()) {
            // The rocket flies at the last live unit the set yields; with
            // none live it goes off as it would with no unit at all.
            Character* last = nullptr;
            for (const Ref<Character>& unit : objetives)
                if (Live(unit)) last = unit.Get();
            if (last)
                rocket->SetupProjectile(*this, *last->Body());
            else
                rocket->SetupWithoutTarget(*this);
        }
    }
    // Done after the loop, so the set does not change while it is being walked. Entries that went
    // stale since the last sweep are caught by Live.
    objetives.DropAbsent();
}

void Rocketforthem::ShootRocket(Vec3 heading) {
    if (Rocketfor* rocket = FireRocket()) rocket->SetupProjectile(*this, heading);
}

void Rocketforthem::ShootThree(Vec3 heading) {
    ShootRocket(heading);
    // For a heading of (1, 0) the three rockets go right, up-left and down-left.
    ShootRocket(Turned(heading, 120));
    ShootRocket(Turned(heading, 240));
}

void Rocketforthem::Update() {
    if (AttackDue(lastShootTime, ratio)) {
        lastShootTime = Gameplay::GameNow();
        if (objetives.Empty()) {
            ShootThree(RandomHeading());
        } else {
            for (const Ref<Character>& unit : objetives) {
                if (!Live(unit)) continue;
                ShootThree(Unit(unit->Object().Position() - Object().Position()));
                // The first live unit takes the whole volley, whereas RocketforLauncher settles on
                // the last one.
                break;
            }
        }
    }
    objetives.DropAbsent();
}

}  // namespace Drovenix::Items
