/*
 * Holds the frame that the boss minds and bodies share: phase timers, weapon handling and the loop
 * between a mind and its controller. CIBossAI::Update reads the controller's state and runs the
 * matching step, which sets the move vector and attack flags. BossController::Update reads those
 * back and changes state, clip and weapon, calling BeginAttack and AfterAttack for what differs
 * between bosses. An attack is over for the body when the mind's attack number returns to 0.
 */
#include "game/enemies/bosses/boss_frame.h"

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/enemies/bosses/boss_tools.h"
#include "game/run/game_time.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Gameplay {

// Compares the squared length, which saves a root; the limit is a length of about 0.00001, so
// (0.001, 0) counts as moving.
bool BossTools::Moving(Vec2 move) { return move.x * move.x + move.y * move.y >= 9.9999994e-11f; }

void BossMind::Describe(Schema<BossMind>& schema) { schema.Base<CharacterInput>(); }

void BossMind::StartTimer(float duration) { currentStateEndTime = GameNow() + duration; }

bool BossMind::TimerDone() const { return currentStateEndTime < GameNow(); }

// Made to be called every frame: the first call draws the length and starts the timer, and the
// call that returns true stops it, so the next one begins a new phase. With mayEnd false a
// finished phase is held open until it may end.
bool BossMind::PhaseOver(Vec2 range, bool mayEnd) {
    if (!TimerRunning()) StartTimer(BossTools::Drawn(range));
    if (!TimerDone() || !mayEnd) return false;
    StopTimer();
    return true;
}

// The length counts in the call that starts the timer; values passed while it runs are ignored.
bool BossMind::PhaseOver(float length) {
    if (!TimerRunning()) StartTimer(length);
    if (!TimerDone()) return false;
    StopTimer();
    return true;
}

void BossBody::Describe(Schema<BossBody>& schema) { schema.Base<CharacterController>(); }

void BossBody::Hold(const Ref<Weapons::Weapon>& model, bool setLevel) {
    if (character) currentWeapon = BossTools::Equip(*character, model, setLevel);
}

void BossBody::PutAway() {
    if (character) BossTools::Unequip(*character, currentWeapon);
}

void BossBody::Play(const char* clip, bool mirrorable) {
    if (!animator) return;
    animator->mirrorable = mirrorable;
    animator->PlayAnimation(clip);
}

void CIBossAI::Describe(Schema<CIBossAI>& schema) { schema.Base<BossMind>(); }

void CIBossAI::Start() {
    BossMind::Start();
    controller = Object().Get<CharacterController>();
    // FirstChase is virtual, so the derived mind supplies the range of its opening chase.
    runTime = BossTools::Drawn(FirstChase());
    attack = 0;
    runStartTime = GameNow();
    moveVector = BossTools::DirectionToPlayer(Object());
}

void CIBossAI::BeginChase(Vec2 range) {
    runTime = BossTools::Drawn(range);
    runStartTime = GameNow();
    moveVector = BossTools::DirectionToPlayer(Object());
}

void CIBossAI::Update() {
    if (controller) {
        // The step follows the body's state, so a decision made here takes effect once the
        // controller has acted on it. In states not listed, no step runs.
        switch (controller->CurrentState()) {
            case CharacterController::State::idle:
                RestOrWindUp();
                break;
            case CharacterController::State::run:
                Chase();
                break;
            case CharacterController::State::attackA:
                AttackA();
                break;
            case CharacterController::State::attackB:
                AttackB();
                break;
            default:
                break;
        }
    }
    // Runs after the step, so it sees this frame's move vector.
    BossMind::Update();
}

void BossController::Describe(Schema<BossController>& schema) { schema.Base<BossBody>(); }

void BossController::Start() {
    BossBody::Start();
    currentState = State::run;
}

void BossController::Mirror(bool on) {
    if (steersMirroring) animator->mirrorable = on;
}

void BossController::Update() {
    const auto* ai = dynamic_cast<const CIBossAI*>(characterInput.Get());
    // The BeginAttack overrides use the character and animator without testing them, so this check
    // has to come first.
    if (!ai || !character || !animator) return;
    const int attack = ai->Attack();
    switch (currentState) {
        case State::attackA:
        case State::attackB:
            if (attack != 0) break;
            currentState = State::idle;
            Mirror(true);
            animator->PlayAnimation("Idle");
            // The attack weapon comes off before AfterAttack, which may equip another.
            PutAway();
            AfterAttack();
            break;
        case State::idle:
            // A non-zero attack alone means the wind-up is still on; Attacking marks its end.
            if (attack != 0 && ai->Attacking()) {
                BeginAttack(attack);
            } else if (attack == 0 && BossTools::Moving(ai->MoveVector())) {
                currentState = State::run;
                Mirror(true);
                animator->PlayAnimation("Run");
            }
            break;
        case State::run:
            // Standing still is not enough: a boss that stops for lack of a player stays in run,
            // as no attack has been chosen.
            if (!BossTools::Moving(ai->MoveVector()) && ai->IdleForAttack()) {
                currentState = State::idle;
                Mirror(false);
                animator->PlayAnimation(attack == 1 ? "WindupA" : "WindupB");
            }
            break;
        default:
            break;
    }
}

}  // namespace Drovenix::Gameplay
