/*
 * Runs a boss whose mind picks attacks, whose body carries them out and whose head can fight as a
 * separate unit. The mind sets an attack number (0 none, 1 scream, 2 head) from its timers; the
 * body reads its input's number and changes currentState, which the mind reads back to choose the
 * next timer. For a head attack the body activates the detached head, later calls BackToBody, and
 * shows itself whole again on OnHeadInPosition. The timers and the head's flight use the game
 * clock.
 */
#include "game/enemies/bosses/zombig.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_remover.h"
#include "game/characters/movement/body2d.h"
#include "game/characters/so_character_data.h"
#include "game/enemies/bosses/boss_frame.h"
#include "game/enemies/bosses/boss_tools.h"
#include "game/enemies/ci_follow_target_ai.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<ZombigHead, BossZombigController, CIBossZombigAI>();

using BossState = CharacterController::State;
}  // namespace

// ---- The head ------------------------------------------------------------------------

void ZombigHead::Describe(Schema<ZombigHead>& schema) {
    schema.Field("boss", &ZombigHead::boss)
        .Field("followTargetAI", &ZombigHead::followTargetAI)
        .Field("character", &ZombigHead::character)
        .Field("characterData", &ZombigHead::characterData)
        .Field("positionReference", &ZombigHead::positionReference)
        .Field("backToBodySpeed", &ZombigHead::backToBodySpeed);
}

void ZombigHead::Awake() {
    if (!character) return;
    character->SetIsEnemy(true);
    // Not one of the pooled crowd: the head is removed as itself.
    character->SetIsSemiBoss(true);
    if (characterData) character->Initialize(*characterData);
    character->SetInput(followTargetAI.Get());
    if (CharacterController* controller = character->Controller()) controller->SetCharacterInput(followTargetAI.Get());
    if (Body2D* body = character->Body()) body->DestroyWithDistance = false;
}

// Gives the head twice the body's maximum life, so a boss with 500 has a head with 1000. The
// maximum goes first, since the value could otherwise be held to the old one. If either life stat
// is missing, nothing changes.
void ZombigHead::Start() {
    Character* owner = boss ? boss->GetCharacter() : nullptr;
    const Stat* bossLife = owner ? owner->GetStat(Stat::StatType::life) : nullptr;
    Stat* life = character ? character->GetStat(Stat::StatType::life) : nullptr;
    if (!life || !bossLife) return;
    life->SetMaxValue(2 * bossLife->MaxValue());
    life->SetValue(life->MaxValue());
}

// Undoes what BackToBody switched off, since the same head is used for one throw after another.
// Each activation starts at the seat, wherever the head was last.
void ZombigHead::OnEnable() {
    if (positionReference) Object().SetPosition(positionReference->Position());
    if (followTargetAI) followTargetAI->SetEnabled(true);
    if (Body2D* body = character ? character->Body() : nullptr) body->SetEnabled(true);
}

// The chase AI and the body's velocity are stopped first, so that they don't pull against FlyBack,
// which writes the position directly.
void ZombigHead::BackToBody() {
    Body2D* body = character ? character->Body() : nullptr;
    if (body) CharacterRemover::DisableBody(*body);
    if (followTargetAI) followTargetAI->SetEnabled(false);
    if (body) body->SetVelocity({0, 0});
    StartRoutine(FlyBack());
}

// On the game clock: a paused run holds the head where it is.
Routine ZombigHead::FlyBack() {
    while (positionReference) {
        const Vec3 to = positionReference->Position() - Object().Position();
        const float distance = glm::length(to);
        if (!(distance > 0.1f)) break;
        // At speed 12 and a frame of 0.05 s the step is 0.6; from 0.4 away the minimum moves just
        // 0.4, so the head lands on the seat without overshooting.
        const float step = backToBodySpeed * GameDelta();
        Object().SetPosition(Object().Position() + to / distance * std::min(step, distance));
        co_await NextFrame{};
    }
    // Also reached when positionReference is gone, so the body still gets its answer and doesn't
    // stay headless.
    if (OnHeadInPosition.HasSubscribers()) OnHeadInPosition();
}

// ---- The body ------------------------------------------------------------------------

void BossZombigController::Describe(Schema<BossZombigController>& schema) {
    schema.Base<BossBody>()
        .Field("meleeWeapon", &BossZombigController::meleeWeapon)
        .Field("screamWeapon", &BossZombigController::screamWeapon)
        .Field("defaultRenderer", &BossZombigController::defaultRenderer)
        .Field("noHeadRenderer", &BossZombigController::noHeadRenderer)
        .Field("noheadAnimator", &BossZombigController::noheadAnimator)
        .Field("head", &BossZombigController::head)
        .Field("noHeadSpeed", &BossZombigController::noHeadSpeed);
}

void BossZombigController::Start() {
    BossBody::Start();
    currentState = BossState::run;
    Hold(meleeWeapon);
    // Detached so that the head moves on its own rather than with the body; OnDisable has to
    // remove it for the same reason.
    if (head) head->Object().SetParent(nullptr);
    if (noheadAnimator && character) {
        noheadAnimator->CharacterRef = character;
        listening += character->OnThisCharacterDamaged.Subscribe([animator = noheadAnimator](float life, float delta) {
            if (animator) animator->OnUnitDamaged(life, delta);
        });
    }
    if (Stat* life = character ? character->GetStat(Stat::StatType::life) : nullptr)
        listening += life->OnStatUpdated.Subscribe(this, &BossZombigController::OnLifeUpdated);
    // Taken before any head attack changes the stat, as SetSpeed overwrites the maximum too and
    // this is the value to return to.
    if (const Stat* speed = character ? character->GetStat(Stat::StatType::speed) : nullptr)
        defaultSpeed = speed->MaxValue();
}

void BossZombigController::OnDisable() {
    BossBody::OnDisable();
    if (head && !head->IsDestroying()) CharacterRemover::DestroyObject(head->Object());
}

// Sets the maximum first so that a rise from noHeadSpeed back to defaultSpeed isn't clamped.
void BossZombigController::SetSpeed(float value) {
    Stat* speed = character ? character->GetStat(Stat::StatType::speed) : nullptr;
    if (!speed) return;
    speed->SetMaxValue(value);
    speed->SetValue(value);
}

// The head object is active just while it is off the body. Switching it on leads to
// ZombigHead::OnEnable, which seats it and wakes its AI.
void BossZombigController::ShowHead(bool onBody) {
    SetActiveIfThere(defaultRenderer, onBody);
    SetActiveIfThere(noHeadRenderer, !onBody);
    if (head) head->Object().SetActive(!onBody);
}

void BossZombigController::Update() {
    const CharacterInput* ai = characterInput.Get();
    if (!ai || !character) return;
    const int attack = ai->Attack();
    switch (currentState) {
        case BossState::run:
            // A head cut down by the survivor is gone: the boss screams instead.
            if (attack == 2 && head) {
                currentState = BossState::attackB;
                PutAway();
                headAttack = true;
                SetSpeed(noHeadSpeed);
                ShowHead(false);
            } else if (attack != 0) {
                currentState = BossState::attackA;
                if (animator) animator->PlayAnimation("Idle");
                PutAway();
                Hold(screamWeapon);
            }
            break;
        case BossState::attackA:
        case BossState::attackB:
            if (attack != 0) break;
            // The end of a head attack takes two updates. This one restores the speed and calls
            // the head back but leaves the state at attackB; the next one that reads 0 finds
            // headAttack cleared and goes on to run with meleeWeapon.
            if (headAttack) {
                headAttack = false;
                Hold(screamWeapon);
                SetSpeed(defaultSpeed);
                if (head) {
                    // Subscribed before the call, so that a head already within 0.1 of its seat
                    // can't land unheard.
                    headBack = head->OnHeadInPosition.Subscribe(this, &BossZombigController::OnHeadBack);
                    head->BackToBody();
                } else {
                    OnHeadBack();
                }
                break;
            }
            currentState = BossState::run;
            if (animator) animator->PlayAnimation("Run");
            PutAway();
            Hold(meleeWeapon);
            break;
        default:
            break;
    }
}

void BossZombigController::OnHeadBack() {
    headBack.Reset();
    ShowHead(true);
}

// At zero life the head is put away and the state becomes idle, for which neither this Update nor
// the mind's has a case, so no further attack starts.
void BossZombigController::OnLifeUpdated(float value, float, float, float) {
    if (value > 0) return;
    ShowHead(true);
    currentState = BossState::idle;
}

// ---- The mind ------------------------------------------------------------------------

void CIBossZombigAI::Describe(Schema<CIBossZombigAI>& schema) {
    schema.Base<BossMind>()
        .Field("controller", &CIBossZombigAI::controller)
        .Field("animator", &CIBossZombigAI::animator)
        .Field("runTimes", &CIBossZombigAI::runTimes)
        .Field("screamTime", &CIBossZombigAI::screamTime)
        .Field("headTime", &CIBossZombigAI::headTime)
        .Field("headAttackProbability", &CIBossZombigAI::headAttackProbability);
}

void CIBossZombigAI::Start() {
    BossMind::Start();
    if (Player* found = BossTools::ThePlayer()) player = &found->Object();
    runEndTime = -1;
    attackEndTime = -1;
    attack = 0;
}

// Moves and attacks by the controller's current state. The value -1 marks a timer not yet set:
// each phase sets its end on its first frame, and the phase before it does the reset. With a draw
// of 4 at time 10, the run ends on the first frame after 14, and a 2.5 second scream entered there
// ends after 16.5.
void CIBossZombigAI::Update() {
    if (!player)
        if (Player* found = BossTools::ThePlayer()) player = &found->Object();
    const float now = GameNow();
    switch (controller ? controller->CurrentState() : BossState::dead) {
        case BossState::run:
            if (!player) {
                moveVector = {0, 0};
                break;
            }
            if (runEndTime == -1) runEndTime = now + BossTools::Drawn(runTimes);
            moveVector = animator && animator->CurrentAnimationName() == "MeleeAttack"
                             ? Vec2{0, 0}
                             : BossTools::DirectionToPlayer(Object());
            if (!(runEndTime < now)) break;
            // The draw is rounded to 0 or 1 before it is compared.
            if (headAttackProbability > std::nearbyint(Random::Value())) {
                // With 0.7, a draw rounded to 0 picks the head and one rounded to 1 the scream.
                attack = 2;
            } else {
                attack = 1;
                // The attackA case doesn't touch moveVector, so this zero keeps the boss standing
                // for the whole scream.
                moveVector = {0, 0};
            }
            attackEndTime = -1;
            break;
        case BossState::attackA:
            if (attackEndTime == -1) attackEndTime = now + screamTime;
            if (attackEndTime < now) {
                attack = 0;
                runEndTime = -1;
            }
            break;
        case BossState::attackB:
            if (!player) {
                moveVector = {0, 0};
                break;
            }
            if (attackEndTime == -1) attackEndTime = now + headTime;
            moveVector = BossTools::DirectionToPlayer(Object());
            if (attackEndTime < now) {
                attack = 0;
                runEndTime = -1;
            }
            break;
        default:
            break;
    }
    BossMind::Update();
}

}  // namespace Drovenix::Gameplay
