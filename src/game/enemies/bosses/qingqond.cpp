/*
 * Runs a boss as two linked state machines. The mind writes moveVector, attack and
 * ReverseDirection; the body reads them, changes its own state, and the mind reads that state back
 * to choose its next request. A zero move vector, a new attack number or ReverseDirection at -1 is
 * thus what ends a body state. Attack 1 asks for the big ball, 2 for the three balls, and 0 for
 * neither. A round goes from move to flee, then through idle and run or straight into an attack,
 * and back to flee or move.
 */
#include "game/enemies/bosses/qingqond.h"

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/movement/body2d.h"
#include "game/common/vectors.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/bosses/boss_frame.h"
#include "game/enemies/bosses/boss_tools.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Gameplay {

namespace {
// The registration is a side effect of initialising this constant.
const bool registered = RegisterClasses<BossQingqondController, CIBossQingqondAI>();

// The flat part of the unit vector, as the arena's rim is drawn in the plane.
Vec2 Unit2(Vec3 v) {
    // The vector is made unit length before z is dropped, so a height difference leaves the result
    // shorter than 1.
    const Vec3 unit = Unit(v);
    return Vec2{unit.x, unit.y};
}
}  // namespace

// ---- The body ------------------------------------------------------------------------

void BossQingqondController::Describe(Schema<BossQingqondController>& schema) {
    schema.Base<BossBody>()
        .Field("threeFireBalls", &BossQingqondController::threeFireBalls)
        .Field("bigFireBall", &BossQingqondController::bigFireBall);
}

void BossQingqondController::Start() {
    BossBody::Start();
    state = BossState::move;
}

void BossQingqondController::Enter(BossState next, const char* clip, bool mirror) {
    state = next;
    Play(clip, mirror);
}

void BossQingqondController::Update() {
    const CharacterInput* ai = characterInput.Get();
    // Without input, character or animator, or with no life left, the state stays frozen as it is.
    if (!ai || !character || !animator || !(character->Life() > 0)) return;
    const bool moving = BossTools::Moving(ai->MoveVector());
    const int attack = ai->Attack();
    switch (state) {
        case BossState::idle:
            if (moving) Enter(BossState::run, "Run", false);
            break;
        case BossState::move:
            if (ai->ReverseDirection == -1) Enter(BossState::flee, "Move", true);
            break;
        case BossState::flee:
            // The mind sets its attack choice and a zero move vector in the same step, so attack
            // is up to date once the boss stands still.
            if (moving) break;
            if (attack == 2) {
                Enter(BossState::threeBallsAttack, "Attack", animator->mirrorable);
                Hold(threeFireBalls);
            } else if (attack == 1) {
                Enter(BossState::bigBallAttack, "Attack", animator->mirrorable);
                Hold(bigFireBall);
            } else {
                // No attack was chosen: the body waits in idle, which the mind follows with a
                // charge.
                Enter(BossState::idle, "Move", animator->mirrorable);
            }
            break;
        case BossState::run:
            if (moving) break;
            // A ball thrown before the charge may still be flying: then the
            // volley comes instead of the big ball.
            if (!currentWeapon && attack == 1) {
                Enter(BossState::bigBallAttack, "Move", true);
                Hold(bigFireBall);
            } else {
                Enter(BossState::threeBallsAttack, "Move", true);
                Hold(threeFireBalls);
            }
            break;
        case BossState::threeBallsAttack:
            if (attack != 0) break;
            // ReverseDirection decides between the two exits: the mind sets -1 after a first
            // volley, for another retreat, and leaves it at 1 after the second, for a new
            // approach.
            Enter(ai->ReverseDirection == -1 ? BossState::flee : BossState::move, "Move", true);
            PutAway();
            break;
        case BossState::bigBallAttack:
            // The mind turns attack from 1 to 2 when the big ball's time is over, so a volley
            // follows it.
            if (attack != 2) break;
            Enter(BossState::threeBallsAttack, "Attack", true);
            PutAway();
            Hold(threeFireBalls);
            break;
    }
}

// ---- The mind ------------------------------------------------------------------------

void CIBossQingqondAI::Describe(Schema<CIBossQingqondAI>& schema) {
    schema.Base<BossMind>()
        .Field("moveTimes", &CIBossQingqondAI::moveTimes)
        .Field("idleTimes", &CIBossQingqondAI::idleTimes)
        .Field("runTimes", &CIBossQingqondAI::runTimes)
        .Field("attackTime", &CIBossQingqondAI::attackTime)
        .Field("runProbability", &CIBossQingqondAI::runProbability)
        .Field("bigBallAttackProbability", &CIBossQingqondAI::bigBallAttackProbability)
        .Field("fleeSpeedFactor", &CIBossQingqondAI::fleeSpeedFactor)
        .Field("runSpeed", &CIBossQingqondAI::runSpeed);
}

// Takes the sign of the triple product. With forward (1,0,0), up (0,0,1) and target (0,1,0) the
// cross product is (0,0,1) and the result +1; target (0,-1,0) gives -1. Parallel or zero vectors
// give 0.
float CIBossQingqondAI::AngleDir(Vec3 forward, Vec3 targetDirection, Vec3 up) {
    const float side = glm::dot(glm::cross(forward, targetDirection), up);
    return side > 0 ? 1.0f : side < 0 ? -1.0f : 0.0f;
}

void CIBossQingqondAI::Start() {
    BossMind::Start();
    if (Player* found = BossTools::ThePlayer(*this)) player = &found->Object();
    controller = Object().Get<BossQingqondController>();
    StopTimer();
    ReverseDirection = 1;
    moveVector = BossTools::DirectionToPlayer(Object());
}

// With both probabilities at 0.5, an ordinary retreat ends in a charge half the time and in each
// ball attack a quarter of the time. A second retreat skips the draw and asks for the volley.
void CIBossQingqondAI::ChooseAfterFlee() {
    if (isSecondFlee) {
        isSecondFlee = false;
        attack = 2;
    } else if (Random::Value() < runProbability) {
        attack = 0;
    } else {
        attack = Random::Value() < bigBallAttackProbability ? 1 : 2;
    }
}

void CIBossQingqondAI::Flee() {
    if (!player) {
        moveVector = {0, 0};
        return;
    }
    if (!TimerRunning()) StartTimer(BossTools::Drawn(moveTimes));
    moveVector = -BossTools::DirectionToPlayer(Object()) * fleeSpeedFactor;
    BossZone* zone = BossZone::In(*this);
    const float radius = body ? body->Radius : 0;
    if (zone && !zone->IsInsideZone(Object(), radius)) {
        // Out at the rim: glide along it, away from the survivor's side.
        const Vec3 centre = zone->Position();
        const Vec2 a = Unit2(player->Position() - centre);
        const Vec2 b = Unit2(Object().Position() - centre);
        // The sign of the cross product tells on which side of the survivor the boss is, and the
        // boss's own direction is turned a quarter that way. With the survivor at a = (1,0) and
        // the boss at b = (0,1) it is 1, giving (-1,0), away from the survivor. The result has b's
        // length, without fleeSpeedFactor.
        moveVector = a.x * b.y - a.y * b.x < 0 ? Vec2{b.y, -b.x} : Vec2{-b.y, b.x};
    }
    if (!PhaseOver(0.0f)) return;
    ChooseAfterFlee();
    moveVector = {0, 0};
    // Reset here, or the body would go from its next move state straight back to flee.
    ReverseDirection = 1;
}

void CIBossQingqondAI::Update() {
    using BossState = BossQingqondController::BossState;
    // The survivor is looked up again on each update until one is found.
    if (!player)
        if (Player* found = BossTools::ThePlayer(*this)) player = &found->Object();
    if (controller) {
        switch (controller->state) {
            case BossState::idle:
                if (PhaseOver(idleTimes)) {
                    // The direction is fixed here and reused during the run, so the charge does
                    // not follow the survivor. The non-zero move vector is what sends the body
                    // from idle to run.
                    attackDirection = BossTools::DirectionToPlayer(Object());
                    moveVector = attackDirection * runSpeed;
                }
                break;
            case BossState::move:
                if (!player) {
                    moveVector = {0, 0};
                    break;
                }
                if (!TimerRunning()) {
                    StartTimer(BossTools::Drawn(moveTimes));
                    moveVector = BossTools::DirectionToPlayer(Object());
                }
                if (PhaseOver(0.0f)) ReverseDirection = -1;
                break;
            case BossState::flee:
                Flee();
                break;
            case BossState::run: {
                if (!TimerRunning()) {
                    StartTimer(BossTools::Drawn(runTimes));
                    if (controller->GetAnimator()) controller->GetAnimator()->mirrorable = false;
                    moveVector = attackDirection * runSpeed;
                }
                BossZone* zone = BossZone::In(*this);
                const bool outside = zone && !zone->IsInsideZone(Object(), body ? body->Radius : 0);
                if (outside || PhaseOver(0.0f)) {
                    moveVector = {0, 0};
                    // Leaving the zone can end the charge early; stopping the timer keeps its
                    // leftover time out of the attack that follows.
                    StopTimer();
                    attack = Random::Value() < bigBallAttackProbability ? 1 : 2;
                }
                break;
            }
            case BossState::threeBallsAttack:
                if (!PhaseOver(attackTime)) break;
                // After a big ball the values run 1, 2, 0: the volley, a retreat, a second volley
                // on 2, then 0 and move. If the volley was entered with attack still 1, this step
                // gives 2 and the body stays for another attackTime.
                attack = attack == 1 ? 2 : 0;
                if (isSecondThreeBallAttack) {
                    isSecondThreeBallAttack = false;
                } else {
                    ReverseDirection = -1;
                    isSecondThreeBallAttack = true;
                    isSecondFlee = true;
                }
                moveVector = BossTools::DirectionToPlayer(Object());
                break;
            case BossState::bigBallAttack:
                if (PhaseOver(attackTime)) attack = 2;
                break;
        }
    }
    BossMind::Update();
}

}  // namespace Drovenix::Gameplay
