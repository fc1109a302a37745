#include "game/enemies/bosses/charging_bosses.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/movement/body2d.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/bosses/boss_frame.h"
#include "game/enemies/bosses/boss_tools.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<CIBossRedhornAI, BossRedhornController, CIBossTumatAI, BossTumatController>();

/// How long the skid's weapon stays out, in real seconds.
constexpr double BrakeWeaponTime = 0.1;

void SetMirrorable(Animator2D* animator, bool on) {
    if (animator) animator->mirrorable = on;
}

/// Takes `weapon` off the boss when the boss still holds it; a weapon the
/// inventory already let go (a dying boss's) is left alone.
void TakeOff(Character* boss, Ref<Weapons::Weapon>& weapon) {
    Weapons::WeaponInventory* inventory = boss ? boss->WeaponsInventory.Get() : nullptr;
    if (inventory && weapon) {
        const auto& held = inventory->WeaponsList();
        if (std::find(held.begin(), held.end(), weapon) != held.end()) inventory->UnEquipWeapon(*weapon);
    }
    weapon = nullptr;
}
/// Shows the charge's warning in the pause before it and turns it towards
/// the player, whom the first leg aims at; the figure's mirroring flips the
/// warning with it, so its x is turned back.
void ShowChargeMark(SceneObject* mark, const SceneObject& boss, bool pausing) {
    if (!mark) return;
    if (mark->ActiveSelf() != pausing) mark->SetActive(pausing);
    if (!pausing) return;
    const Vec2 aim = BossTools::DirectionToPlayer(boss);
    mark->SetRight(boss.LocalScale().x < 0 ? Vec2{-aim.x, aim.y} : aim);
}
}  // namespace

// ---- shared ---------------------------------------------------------------------

void ChargingBossAI::Describe(Schema<ChargingBossAI>& schema) {
    schema.Base<BossMind>()
        .Field("moveTimes", &ChargingBossAI::moveTimes)
        .Field("idleTimes", &ChargingBossAI::idleTimes)
        .Field("runTimes", &ChargingBossAI::runTimes)
        .Field("runCounts", &ChargingBossAI::runCounts);
}

int ChargingBossAI::DrawnCount(Vec2 range) { return static_cast<int>(std::nearbyint(BossTools::Drawn(range))); }

void ChargingBossAI::Start() {
    BossMind::Start();
    controller = Object().Get<CharacterController>();
    StopTimer();
    moveVector = BossTools::DirectionToPlayer(Object());
}

bool ChargingBossAI::WalkAtPlayer(float speed) {
    if (!BossTools::ThePlayer(*this)) {
        moveVector = {0, 0};
        return false;
    }
    if (!TimerRunning()) StartTimer(BossTools::Drawn(moveTimes));
    moveVector = Step(BossTools::DirectionToPlayer(Object()), speed);
    if (!TimerDone()) return true;
    moveVector = {0, 0};
    StopTimer();
    return false;
}

void ChargingBossAI::PauseThenCharge(float speed) {
    if (!TimerRunning()) StartTimer(BossTools::Drawn(idleTimes));
    if (!TimerDone()) return;
    StopTimer();
    attackDirection = BossTools::DirectionToPlayer(Object());
    moveVector = Step(attackDirection, speed);
}

Animator2D* ChargingBossAI::KeepCharging() {
    if (!TimerRunning()) {
        StartTimer(BossTools::Drawn(runTimes));
        runCount = DrawnCount(runCounts);
    }
    Animator2D* animator = controller ? controller->GetAnimator() : nullptr;
    SetMirrorable(animator, false);
    return animator;
}

void ChargingBossAI::NextLeg(Animator2D* animator, float speed) {
    SetMirrorable(animator, true);
    --runCount;
    StartTimer(BossTools::Drawn(runTimes));
    attackDirection = BossTools::DirectionToPlayer(Object());
    moveVector = Step(attackDirection, speed);
}

float ChargingBossAI::BodyRadius() const { return body ? body->Radius : 0; }

bool ChargingBossAI::InsideArena() {
    BossZone* zone = BossZone::In(*this);
    return !zone || zone->IsInsideZone(Object(), BodyRadius());
}

void ChargingBossAI::BackToWalk() {
    StopTimer();
    attack = 0;
    moveVector = BossTools::DirectionToPlayer(Object());
}

template <class Body, class OwnAttack>
void ChargingBossAI::FollowBody(OwnAttack ownAttack) {
    const auto* body = dynamic_cast<const Body*>(controller.Get());
    if (!body) return;
    using State = typename Body::BossState;
    switch (body->State()) {
        case State::idle:
            Pause();
            break;
        case State::move:
            Walk();
            break;
        case State::run:
            Charge();
            break;
        default:
            ownAttack();
            break;
    }
}

template <class BossState, class Mind>
void ChargingBossControllerOf<BossState, Mind>::Start() {
    BossBody::Start();
    state = BossState::move;
    if (animator) animator->PlayAnimation("Move");
}

template <class BossState, class Mind>
void ChargingBossControllerOf<BossState, Mind>::Enter(BossState next, bool mirrorable, const char* clip) {
    state = next;
    Play(clip, mirrorable);
}

template <class BossState, class Mind>
void ChargingBossControllerOf<BossState, Mind>::Update() {
    const auto* mind = dynamic_cast<const Mind*>(characterInput.Get());
    if (!mind || !character || !animator) return;
    if (Fallen()) {
        ShowChargeMark(chargeMark.Get(), Object(), false);
        return;
    }
    const bool moving = BossTools::Moving(mind->MoveVector());
    if (state == BossState::idle)
        ChargeOnceMoving(moving);
    else
        Follow(*mind, moving);
    ShowChargeMark(chargeMark.Get(), Object(), state == BossState::idle);
}

template class ChargingBossControllerOf<RedhornState, CIBossRedhornAI>;
template class ChargingBossControllerOf<TumatState, CIBossTumatAI>;

// ---- Redhorn --------------------------------------------------------------------

void CIBossRedhornAI::Describe(Schema<CIBossRedhornAI>& schema) {
    schema.Base<ChargingBossAI>()
        .Field("brakeTime", &CIBossRedhornAI::brakeTime)
        .Field("brakeSpeed", &CIBossRedhornAI::brakeSpeed)
        .Field("walkSpeed", &CIBossRedhornAI::walkSpeed)
        .Field("runSpeed", &CIBossRedhornAI::runSpeed)
        .Field("maxSpeedFactor", &CIBossRedhornAI::maxSpeedFactor)
        .Field("maxReflectAngle", &CIBossRedhornAI::maxReflectAngle);
}

float CIBossRedhornAI::SpeedFactorAt(float life, float maxLife) const {
    const float lost = maxLife > 0 ? std::clamp(1 - life / maxLife, 0.0f, 1.0f) : 0;
    return 1 + (maxSpeedFactor - 1) * lost;
}

// Its move vectors carry the frame step already, as its speeds are tuned
// with it; the base step multiplies by the speed stat and the step again.
Vec2 CIBossRedhornAI::Step(Vec2 direction, float speed) const { return direction * speed * speedFactor * GameDelta(); }

void CIBossRedhornAI::Update() {
    const Stat* life = character ? character->GetStat(Stat::StatType::life) : nullptr;
    speedFactor = life ? SpeedFactorAt(life->Value(), life->MaxValue()) : 1;
    FollowBody<BossRedhornController>([this] { Brake(); });
    BossMind::Update();
}

void CIBossRedhornAI::Pause() { PauseThenCharge(runSpeed); }

void CIBossRedhornAI::Walk() { WalkAtPlayer(walkSpeed); }

void CIBossRedhornAI::Charge() {
    Animator2D* animator = KeepCharging();
    const float now = GameNow();
    // With one extra leg left, the running leg also ends once the clock is
    // past a fifth of its end time, so the last leg is re-aimed at once.
    const bool legOver = now > currentStateEndTime || (runCount == 1 && now > currentStateEndTime / 5);
    if (legOver) {
        if (runCount <= 0) return StartBrake();
        return NextLeg(animator, runSpeed);
    }
    if (InsideArena()) return;
    BossZone* zone = BossZone::In(*this);
    const Vec2 slide = zone->GetSliceAngle(Object(), moveVector, BodyRadius());
    if (BossTools::AngleBetween(moveVector, slide) <= maxReflectAngle) {
        moveVector = Step(slide, runSpeed);
        return;
    }
    StartBrake();
}

void CIBossRedhornAI::StartBrake() {
    attack = 1;
    StopTimer();
    attackDirection = BossTools::DirectionToPlayer(Object());
    moveVector = Step(attackDirection, brakeSpeed);
}

void CIBossRedhornAI::Brake() {
    if (!TimerRunning()) StartTimer(brakeTime);
    if (InsideArena() && currentStateEndTime >= GameNow()) return;
    BackToWalk();
}

void BossRedhornController::Describe(Schema<BossRedhornController>& schema) {
    schema.Base<BossBody>()
        .Field("brakeWeapon", &BossRedhornController::brakeWeapon)
        .Field("chargeMark", &BossRedhornController::chargeMark);
}

bool BossRedhornController::Fallen() const { return currentState == State::dead || !(character->Life() > 0); }

void BossRedhornController::Follow(const CIBossRedhornAI& mind, bool moving) {
    switch (state) {
        case BossState::idle:
            break;
        case BossState::move:
            if (moving) break;
            Enter(BossState::idle, true, "Idle");
            break;
        case BossState::run:
            if (mind.Attack() != 1) break;
            Enter(BossState::brake, true, "Brake");
            break;
        case BossState::brake:
            if (mind.Attack() == 0) EndBrake();
            break;
    }
}

// The skid ends in a burst of its weapon, held for a moment in real time.
// The call belongs to this controller, so it goes with it (a scene left, a
// boss removed), and it lets go only of a weapon the boss still holds.
void BossRedhornController::EndBrake() {
    state = BossState::move;
    animator->PlayAnimation("Move");
    animator->mirrorable = true;
    brakeWeaponCall.Kill();
    TakeOff(character.Get(), currentWeapon);
    currentWeapon = BossTools::Equip(*character, brakeWeapon, true);
    brakeWeaponCall = DelayedCall(this, BrakeWeaponTime, [this] { TakeOff(character.Get(), currentWeapon); });
}

void BossRedhornController::OnDisable() {
    brakeWeaponCall.Kill();
    BossBody::OnDisable();
}

// ---- Tumat ----------------------------------------------------------------------

void CIBossTumatAI::Describe(Schema<CIBossTumatAI>& schema) {
    schema.Base<ChargingBossAI>()
        .Field("smashTimes", &CIBossTumatAI::smashTimes)
        .Field("shoutTimes", &CIBossTumatAI::shoutTimes)
        .Field("runSpeed", &CIBossTumatAI::runSpeed)
        .Field("smashDistance", &CIBossTumatAI::smashDistance)
        .Field("minSmashTime", &CIBossTumatAI::minSmashTime);
}

float CIBossTumatAI::SquaredDistanceToPlayer() const {
    const Player* player = BossTools::ThePlayer(*this);
    if (!player) return 0;
    const Vec3 apart = player->Object().Position() - Object().Position();
    return glm::dot(apart, apart);
}

void CIBossTumatAI::Update() {
    FollowBody<BossTumatController>([this] { ShoutOrSmash(); });
    BossMind::Update();
}

void CIBossTumatAI::Pause() { PauseThenCharge(runSpeed); }

// Its walk moves at its speed stat alone; near enough, and rested from the
// last smash, it stops short to smash.
void CIBossTumatAI::Walk() {
    if (!WalkAtPlayer(1)) return;
    if (SquaredDistanceToPlayer() < smashDistance * smashDistance && GameNow() > lastSmashTime + minSmashTime) {
        moveVector = {0, 0};
        StopTimer();
        attack = 1;
    }
}

void CIBossTumatAI::Charge() {
    Animator2D* animator = KeepCharging();
    const bool inside = InsideArena();
    if ((!inside && !changeRunDirection) || TimerDone()) {
        if (runCount > 0) {
            changeRunDirection = true;
            NextLeg(animator, runSpeed);
        } else {
            moveVector = {0, 0};
            StopTimer();
            attack = SquaredDistanceToPlayer() < smashDistance * smashDistance ? 1 : 2;
        }
    }
    // A leg re-aimed at the edge clears the flag at once; one re-aimed on
    // time inside keeps it until the boss is next outside.
    if (!inside && changeRunDirection) changeRunDirection = false;
}

void CIBossTumatAI::ShoutOrSmash() {
    if (!TimerRunning()) {
        StartTimer(BossTools::Drawn(attack == 1 ? smashTimes : shoutTimes));
        if (attack == 1) lastSmashTime = GameNow();
    }
    if (!TimerDone()) return;
    BackToWalk();
}

void BossTumatController::Describe(Schema<BossTumatController>& schema) {
    schema.Base<BossBody>()
        .Field("smashWeapon", &BossTumatController::smashWeapon)
        .Field("shoutWeapon", &BossTumatController::shoutWeapon)
        .Field("chargeMark", &BossTumatController::chargeMark);
}

void BossTumatController::BeginSmash() {
    state = BossState::smash;
    animator->mirrorable = false;
    animator->PlayOneAndThenPlay("Smash", "Idle");
    currentWeapon = BossTools::Equip(*character, smashWeapon, false);
}

// A dying giant takes no further step (its death, not its life, fells it):
// its death clip plays to the end.
void BossTumatController::Follow(const CIBossTumatAI& mind, bool moving) {
    const int attack = mind.Attack();
    switch (state) {
        case BossState::idle:
            break;
        case BossState::move:
            if (moving) break;
            if (attack == 1) {
                BeginSmash();
                break;
            }
            // The pause before a charge already shows the charge's clip.
            Enter(BossState::idle, true, "Run");
            break;
        case BossState::run:
            if (moving) break;
            if (attack == 2) {
                state = BossState::shout;
                animator->mirrorable = false;
                animator->PlayOneAndThenPlay("Shout", "Idle");
                currentWeapon = BossTools::Equip(*character, shoutWeapon, false);
            } else if (attack == 1) {
                BeginSmash();
            } else {
                Enter(BossState::idle, true, "Idle");
            }
            break;
        case BossState::shout:
        case BossState::smash:
            if (!moving) break;
            animator->StopThenAnimations();
            state = BossState::move;
            animator->PlayAnimation("Move");
            animator->mirrorable = true;
            TakeOff(character.Get(), currentWeapon);
            break;
    }
}

}  // namespace Drovenix::Gameplay
