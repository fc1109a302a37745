/*
 * Pairs a mind, which decides when to chase, wind up, attack and rest, with a body that turns
 * those decisions into states, clips and weapons. The mind's step is chosen by the body's current
 * state, and the body in turn reads the mind's attack number, its flags and its move vector. A
 * chase ends by choosing an attack, RestOrWindUp releases it after the warning, and EndAttack
 * clears the number, which sends the body back to idle for the rest.
 */
#include "game/enemies/bosses/boss1.h"

#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/movement/body2d.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/bosses/boss_tools.h"
#include "game/run/game_time.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<CIBoss1AI, Boss1Controller>();

// Without a controller or animator the length is 0, so an attack timed by it ends as soon as the
// clock passes its start.
float CurrentClipLength(const CharacterController* controller) {
    const Animator2D* animator = controller ? controller->GetAnimator() : nullptr;
    return animator ? animator->GetCurrentAnimationLength() : 0;
}

/// Attack `number`'s plan under its names in content: "zoneAttackN",
/// "beforeAttackNTime" and "afterAttackNTime".
void DescribeAttack(Schema<CIBoss1AI>& schema, CIBoss1AI::AttackPlan CIBoss1AI::*plan, int number) {
    const std::string attack = "Attack" + std::to_string(number);
    schema.Field("zone" + attack, plan, &CIBoss1AI::AttackPlan::zone)
        .Field("before" + attack + "Time", plan, &CIBoss1AI::AttackPlan::before)
        .Field("after" + attack + "Time", plan, &CIBoss1AI::AttackPlan::after);
}
}  // namespace

void CIBoss1AI::Describe(Schema<CIBoss1AI>& schema) {
    schema.Base<CIBossAI>()
        .Field("runTimes", &CIBoss1AI::runTimes)
        .Field("maxReflectAngle", &CIBoss1AI::maxReflectAngle)
        .Field("attack1MoveSpeed", &CIBoss1AI::attack1MoveSpeed);
    DescribeAttack(schema, &CIBoss1AI::charge, 1);
    DescribeAttack(schema, &CIBoss1AI::slam, 2);
}

void CIBoss1AI::Update() {
    CIBossAI::Update();
    // The jump is added to whatever velocity the base update leaves, then cleared so that it acts
    // for a single frame.
    if (jump && body) body->SetVelocity(body->Velocity() + *jump);
    jump.reset();
}

void CIBoss1AI::Chase() {
    if (!BossTools::ThePlayer(*this)) {
        moveVector = {0, 0};
        return;
    }
    moveVector = BossTools::DirectionToPlayer(Object());
    const float now = GameNow();
    // A non-zero attack is a choice already made; it stands until EndAttack clears it.
    if (!(now > runStartTime + runTime) || attack != 0) return;
    idleForAttack = true;
    // Rounding splits the draw in half: 0.3 gives attack 1, 0.8 gives attack 2.
    attack = 1 + static_cast<int>(std::nearbyint(Random::Value()));
    idleStartTime = now;
    // The body leaves its run state when the move vector is zero and idleForAttack is set, so both
    // are needed here.
    moveVector = {0, 0};
    if (attack == 2) {
        SetActiveIfThere(slam.zone, true);
        return;
    }
    const Vec2 aim = BossTools::DirectionToPlayer(Object());
    // The aim is fixed as the warning appears, so the charge follows the marked lane even if the
    // player steps out of it.
    attackDirection = Vec3{aim.x, aim.y, 0};
    if (SceneObject* lane = charge.zone.Get()) {
        // The lane hangs under the boss, whose mirroring flips its x.
        const bool mirrored = Object().LocalScale().x < 0;
        lane->SetRight(mirrored ? Vec2{-aim.x, aim.y} : aim);
        lane->SetActive(true);
    }
}

void CIBoss1AI::RestOrWindUp() {
    moveVector = {0, 0};
    const float now = GameNow();
    const bool player = BossTools::ThePlayer(*this) != nullptr;
    // The idle state serves both the rest after an attack and the wind-up before one;
    // idleForAttack tells them apart.
    if (!idleForAttack) {
        attacking = false;
        if (now > idleStartTime + Plan(lastAttack).after && player) BeginChase(runTimes);
        return;
    }
    if (!(now > idleStartTime + Plan(attack).before) || !player) return;
    attacking = true;
    // The body stays idle through the slam's delay, so this line runs again on those frames while
    // the player is there. The slam's length is therefore counted from about the switch to
    // attackB, not from the start of its clip.
    attackStartTime = now;
    if (attack == 1) moveVector = Vec2{attackDirection.x, attackDirection.y} * attack1MoveSpeed;
    SetActiveIfThere(charge.zone, false);
    SetActiveIfThere(slam.zone, false);
}

void CIBoss1AI::AttackA() {
    const float now = GameNow();
    const float length = CurrentClipLength(controller.Get());
    BossZone* zone = BossZone::In(*this);
    const float radius = body ? body->Radius : 0;
    if (!zone || zone->IsInsideZone(Object(), radius)) {
        if (now > attackStartTime + length) EndAttack();
        return;
    }
    const Vec2 slide = zone->GetSliceAngle(Object(), moveVector, radius);
    // At the edge with the default limit, a slide 15 degrees off the course bends the charge along
    // it, while one 35 degrees off ends the charge with a jump to the centre. So does running out
    // of clip time there.
    if (BossTools::AngleBetween(moveVector, slide) <= maxReflectAngle && !(now > attackStartTime + length)) {
        moveVector = slide * attack1MoveSpeed;
        return;
    }
    // The body pass writes positions back after the frame, so the move to
    // the centre is this frame's displacement.
    const Vec3 centre = zone->Position();
    // With the centre at (0, 0) and the boss at (4, 1) the jump is (-4, -1).
    jump = Vec2{centre.x, centre.y} - Object().Position2D();
    moveVector = {0, 0};
    EndAttack();
}

void CIBoss1AI::AttackB() {
    if (GameNow() > attackStartTime + CurrentClipLength(controller.Get())) EndAttack();
}

void CIBoss1AI::EndAttack() {
    idleForAttack = false;
    // The number must be saved before it is cleared, since the rest takes its length from the last
    // attack's plan. attacking stays set until RestOrWindUp lowers it.
    lastAttack = attack;
    attack = 0;
    idleStartTime = GameNow();
}

void Boss1Controller::Describe(Schema<Boss1Controller>& schema) {
    schema.Base<BossController>()
        .Field("defaultWeapon", &Boss1Controller::defaultWeapon)
        .Field("attack1Weapon", &Boss1Controller::attack1Weapon)
        .Field("attack2Weapon", &Boss1Controller::attack2Weapon)
        .Field("attack2Delay", &Boss1Controller::attack2Delay);
}

void Boss1Controller::BeginAttack(int attack) {
    if (attack == 2) {
        // The state is still idle during the delay, so the body calls this every frame; the flag
        // keeps the clip and the delayed call from starting again.
        if (!animatingAttack2) StartSlam();
        return;
    }
    currentState = State::attackA;
    Mirror(false);
    animator->PlayAnimation("AttackA");
    BossTools::UnequipBodyWeapon(*character);
    currentWeapon = BossTools::Equip(*character, attack1Weapon, false);
}

// The base calls this after the attack weapon is put away, so the default weapon goes back on
// last.
void Boss1Controller::AfterAttack() { BossTools::Equip(*character, defaultWeapon, false); }

// The slam lands half a second into its clip; the weapon changes then, in
// real time, as the clip plays.
void Boss1Controller::StartSlam() {
    animator->PlayOneAndThenPlay("AttackB", "Idle");
    animatingAttack2 = true;
    DelayedCall(this, attack2Delay, [this] {
        // The boss may have died during the delay, and a dead one must not be put back into an
        // attack state.
        if (currentState == State::dead || !character) return;
        currentState = State::attackB;
        Mirror(true);
        BossTools::UnequipBodyWeapon(*character);
        currentWeapon = BossTools::Equip(*character, attack2Weapon, false);
        animatingAttack2 = false;
    });
}

}  // namespace Drovenix::Gameplay
