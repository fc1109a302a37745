/*
 * Moves a short-lived slash and applies its blow to the characters it enters. Setup hands over the
 * firing weapon, the damage and the inertia, Start notes the launch time, and Update drives the
 * body until the duration has passed. From then on destroyState leads the end: Update marks the
 * slash and LateUpdate destroys its object. A trigger call damages first and pushes second, and
 * both look the weapon up again because its Ref may be empty by then.
 */
#include "game/weapons/shots/slash_projectile.h"

#include "engine/render/sprite_renderer.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/run/game_time.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

namespace {
const bool registered = RegisterClasses<SlashProjectile>();

// The first among the children, not the slash's own object.
template <class T>
T* FirstInChildren(const SceneObject& root) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (T* found = root.Child(i).GetInChildren<T>(true)) return found;
    return nullptr;
}
}  // namespace

void SlashProjectile::Describe(Schema<SlashProjectile>& schema) {
    schema.Field("damage", &SlashProjectile::damage)
        .Field("speed", &SlashProjectile::speed)
        .Field("duration", &SlashProjectile::duration)
        .Field("statType", &SlashProjectile::statType);
}

void SlashProjectile::Awake() {
    body = Get<Body2D>();
    animator = FirstInChildren<Gameplay::Animator2D>(Object());
    // The animator is set up here so that it is ready when the call queued by Start plays the
    // animation.
    if (animator) animator->Setup();
}

void SlashProjectile::Setup(Weapon* firing, float value, float push, bool inverted) {
    weapon = firing;
    inertia = push;
    damage = value;
    if (SpriteRenderer* look = FirstInChildren<SpriteRenderer>(Object())) look->flipY = inverted;
}

Vec2 SlashProjectile::Velocity() const { return Object().Right() * (inertia + speed); }

float SlashProjectile::Elapsed() const { return Gameplay::GameNow() - startTime; }

void SlashProjectile::Start() {
    startTime = Gameplay::GameNow();
    Ref<Gameplay::Animator2D> look = animator;
    // The queued call holds its own Ref to the animator, so one that is gone by then is skipped.
    DelayedCall(this, 0, [look] {
        if (look) look->PlayAnimation("Slash");
    });
}

void SlashProjectile::Update() {
    // A slash of duration 0.2 started at game time 10 still moves at 10.1 and is marked at 10.25.
    if (duration > Elapsed()) {
        if (body) body->SetVelocity(Velocity() * Gameplay::GameDelta());
    } else if (destroyState == DestroyState::None) {
        destroyState = DestroyState::Marked;
    }
}

void SlashProjectile::LateUpdate() {
    if (destroyState != DestroyState::Marked) return;
    destroyState = DestroyState::Destroying;
    eng::Destroy(Object());
}

void SlashProjectile::ExecuteEnterTriggerAction(Body2D&, Character& character) {
    Damage(character);
    Push(character);
}

void SlashProjectile::Damage(Character& character) {
    if (!character.IsEnemy()) {
        Gameplay::ApplyHit(character, Gameplay::Hit::Of(EnemyHitDamage(RunTerms::Of(*this), damage)).On(statType));
        return;
    }
    // The facing factor applies to enemies alone; the branch above leaves it out for the others.
    const float change = ApplyFacingFactor(WeaponHitDamage(RunTerms::Of(*this), damage, false), character);
    Weapon* firing = weapon.Get();
    Gameplay::ApplyHit(
        character, (firing ? Gameplay::Hit::FromWeapon(firing->Name, change) : Gameplay::Hit::Of(change)).On(statType));
}

void SlashProjectile::Push(Character& character) {
    Weapon* firing = weapon.Get();
    if (firing && firing->CanPush) character.PushCharacter(firing->PushTime, firing->PushPower);
}

}  // namespace Drovenix::Weapons
