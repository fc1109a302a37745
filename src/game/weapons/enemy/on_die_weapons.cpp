/*
 * Runs the weapons that answer their owner's death, and one that hides a living owner underground.
 * For the first kind, Start subscribes to the owner's damage reports, HandleOwnerDamaged waits for
 * a life of 0 or less, and the subclass's OnOwnerDied then leaves an area or throws shots.
 * UndergroundHide works from its Update instead: a timer drawn anew at each switch alternates
 * Surface and Burrow, and while burrowed the weapon itself moves the owner. Its damage comes in
 * separately through ExecuteTriggerAction, with a cooldown of its own.
 */
#include "game/weapons/enemy/on_die_weapons.h"

#include <cmath>

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/movement/body2d.h"
#include "game/characters/so_character_data.h"
#include "game/common/shown.h"
#include "game/enemies/damage_area.h"
#include "game/run/game_time.h"
#include "game/weapons/damage_rules.h"
#include "game/weapons/enemy/enemy_weapon_tools.h"
#include "game/weapons/item_shots/arcing_shots.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

namespace {
// OnOwnerDeathWeapon is abstract, so the list names just the classes built on it, beside
// UndergroundHide.
const bool registered = RegisterClasses<OnDieAreaWeapon, OnDieCircularProjectilesWeapon, UndergroundHide,
                                        ParaboleBulletAndDamageAreaOnDie>();

constexpr float TwoPi = 2 * eng::Pi;

// Reads a Vec2 field as a range, x the low end and y the high end.
float Drawn(Vec2 range) { return Random::Range(range.x, range.y); }

}  // namespace

// A unit's life stops at 0, and its death is told twice: with what the blow
// left, then with 0. The first of the two is the one acted on.
void OnOwnerDeathWeapon::Start() {
    // Without an owner there is nothing to watch, and the weapon stays idle.
    if (!owner) return;
    ownerWatch = owner->OnThisCharacterDamaged.Subscribe(this, &OnOwnerDeathWeapon::HandleOwnerDamaged);
}

void OnOwnerDeathWeapon::OnDisable() { ownerWatch.Reset(); }

void OnOwnerDeathWeapon::HandleOwnerDamaged(float life, float) {
    if (life > 0 || ownerDied) return;
    // The flag is set and the watch dropped before OnOwnerDied runs, so a report that comes in
    // while it is at work returns at the check above.
    ownerDied = true;
    OnDisable();
    OnOwnerDied();
}

void OnDieAreaWeapon::Describe(Schema<OnDieAreaWeapon>& schema) {
    schema.Base<Weapon>().Field("damageArea", &OnDieAreaWeapon::damageArea);
}

void OnDieAreaWeapon::OnOwnerDied() {
    if (!damageArea || !owner) return;
    // The area goes where the owner is, not where the weapon is, and has no parent, so it does not
    // hang on the dying owner.
    Instantiate(damageArea->Object(), nullptr).SetPosition(owner->Object().Position());
}

void OnDieCircularProjectilesWeapon::Describe(Schema<OnDieCircularProjectilesWeapon>& schema) {
    schema.Base<Weapon>()
        .Field("projectile", &OnDieCircularProjectilesWeapon::projectile)
        .Field("projectileCount", &OnDieCircularProjectilesWeapon::projectileCount);
}

void OnDieCircularProjectilesWeapon::UseWeapon(int count) {
    // Also keeps the division below from seeing a count of 0.
    if (count < 1 || !projectile) return;
    const float step = TwoPi / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float angle = step * static_cast<float>(i);
        // Sine for x and cosine for y start the ring at (0, 1) and turn it clockwise: with 6 shots
        // the step is 60 degrees and the second goes at about (0.87, 0.5).
        EnemyWeapons::Shoot(*projectile, Object().Position())
            .SetupProjectile(nullptr, Vec2{std::sin(angle), std::cos(angle)});
    }
}

void ParaboleBulletAndDamageAreaOnDie::Describe(Schema<ParaboleBulletAndDamageAreaOnDie>& schema) {
    schema.Base<Weapon>()
        .Field("projectile", &ParaboleBulletAndDamageAreaOnDie::projectile)
        .Field("projectileCount", &ParaboleBulletAndDamageAreaOnDie::projectileCount)
        .Field("projectileDistances", &ParaboleBulletAndDamageAreaOnDie::projectileDistances);
}

// The default rounding mode rounds halves to the even neighbour.
int ParaboleBulletAndDamageAreaOnDie::DrawShotCount() const {
    // With a range of 3 to 5, draws from 3.5 to 4.5 all give 4, both halves included, a span twice
    // as wide as that of 3 or of 5.
    return static_cast<int>(std::nearbyint(Drawn(projectileCount)));
}

void ParaboleBulletAndDamageAreaOnDie::OnOwnerDied() {
    const int count = DrawShotCount();
    if (!projectile) return;
    for (int i = 0; i < count; ++i) {
        // A point in a square, brought to length 1 below, so directions near the diagonals come up
        // somewhat more often than those along the axes.
        Vec2 direction{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
        const float length = std::hypot(direction.x, direction.y);
        // A draw too close to the centre has no usable direction and becomes zero instead of being
        // divided by a tiny length.
        direction = length > eng::DirectionEpsilon ? direction / length : Vec2{0, 0};
        const float distance = Drawn(projectileDistances);
        // Shoot returns the base type; the template is a ParableWithTimedArea, so its copy is one
        // too and the cast holds. The cast is needed for the SetupProjectile that takes a
        // distance.
        auto& shot = static_cast<ParableWithTimedArea&>(EnemyWeapons::Shoot(*projectile, Object().Position()));
        shot.SetupProjectile(nullptr, direction, distance, Object().Position());
    }
}

void UndergroundHide::Describe(Schema<UndergroundHide>& schema) {
    schema.Base<Weapon>()
        .Field("undergroundTrigger", &UndergroundHide::undergroundTrigger)
        .Field("undergroundRenderer", &UndergroundHide::undergroundRenderer)
        .Field("hideEffect", &UndergroundHide::hideEffect)
        .Field("trail", &UndergroundHide::trail)
        .Field("undergroundSpeed", &UndergroundHide::undergroundSpeed)
        .Field("undergroundDamage", &UndergroundHide::undergroundDamage)
        .Field("damageApplyTime", &UndergroundHide::damageApplyTime)
        .Field("defaultStateTimes", &UndergroundHide::defaultStateTimes)
        .Field("undergroundtStateTimes", &UndergroundHide::undergroundtStateTimes);
}

SceneObject* UndergroundHide::Mover() const { return owner ? &owner->Object() : nullptr; }

void UndergroundHide::Start() {
    const float now = Gameplay::GameNow();
    underground = false;
    nextStateUpdateTime = now + Drawn(defaultStateTimes);
    // Backdated by a full cooldown, so the first contact need not wait one out.
    lastDamageTime = now - damageApplyTime;
    if (undergroundRenderer) undergroundRenderer->Object().SetActive(false);
    if (hideEffect) hideEffect->Object().SetActive(false);
}

void UndergroundHide::Update() {
    const float now = Gameplay::GameNow();
    if (underground) {
        if (SceneObject* mover = Mover()) {
            // At speed 3 and a step of 0.02 seconds the owner moves 0.06 units. Without a player
            // the direction is zero and it stays where it is.
            move = EnemyWeapons::DirectionToPlayer(Object(), Object().Position()) * undergroundSpeed *
                   Gameplay::GameDelta();
            const Vec3 at = mover->Position();
            // Only x and y change; the owner keeps its z.
            mover->SetPosition(Vec3{at.x + move.x, at.y + move.y, at.z});
        }
    }
    // The move above comes first, so the update that surfaces the owner still carries it one last
    // step. A draw of 2.5 made at clock 10 switches at the first update past 12.5.
    if (!(nextStateUpdateTime < now)) return;
    if (underground)
        Surface();
    else
        Burrow();
    // Played on both switches, going down and coming up.
    ShowHideEffect();
}

// Undoes Burrow piece by piece; whatever one of them switches, the other has to switch back, or
// the owner stays hidden or without its body.
void UndergroundHide::Surface() {
    underground = false;
    nextStateUpdateTime = Gameplay::GameNow() + Drawn(defaultStateTimes);
    SetShown(undergroundTrigger, false);
    SetShown(trail, false);
    if (undergroundRenderer) undergroundRenderer->Object().SetActive(false);
    if (owner && owner->spriteRenderer) owner->spriteRenderer->SetEnabled(true);
    if (owner && owner->Body()) owner->Body()->SetEnabled(true);
    if (undergroundRenderer) undergroundRenderer->SetEnabled(false);
}

// Burrowed, the owner's body is off: nothing can hit or aim at it.
void UndergroundHide::Burrow() {
    underground = true;
    nextStateUpdateTime = Gameplay::GameNow() + Drawn(undergroundtStateTimes);
    SetShown(undergroundTrigger, true);
    SetShown(trail, true);
    if (undergroundRenderer) undergroundRenderer->Object().SetActive(true);
    if (owner && owner->spriteRenderer) owner->spriteRenderer->SetEnabled(false);
    if (owner && owner->Body()) owner->Body()->SetEnabled(false);
    // Surface turned off both the object and the animator, so both are back on before "Run" is
    // played.
    if (undergroundRenderer) {
        undergroundRenderer->SetEnabled(true);
        undergroundRenderer->PlayAnimation("Run");
    }
}

void UndergroundHide::ShowHideEffect() {
    if (!hideEffect) return;
    hideEffect->Object().SetActive(true);
    StartRoutine(HideEffectAfter(hideEffect->GetCurrentAnimationLength()));
}

Routine UndergroundHide::HideEffectAfter(float seconds) {
    co_await Gameplay::WaitForGameTime(seconds);
    // Checked again because the effect may have gone during the wait.
    if (hideEffect) hideEffect->Object().SetActive(false);
}

void UndergroundHide::ExecuteTriggerAction(Body2D&, Character& triggeredCharacter) {
    const float now = Gameplay::GameNow();
    if (!(now > lastDamageTime + damageApplyTime)) return;
    // One time stamp serves all characters: when two stand on the mound in the same update, the
    // first one handled takes the hit and the other is passed over.
    lastDamageTime = now;
    Gameplay::ApplyHit(triggeredCharacter, Gameplay::Hit::Of(EnemyHitDamage(RunTerms::Of(*this), undergroundDamage)));
}

}  // namespace Drovenix::Weapons
