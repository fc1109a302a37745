/*
 * Drives the bee boss with a state machine that swaps between a chase state and an attack state.
 * Start builds both states and links them with transitions that poll the finishChase and
 * finishAttack flags on the boss. A state draws its length on entry, raises its flag once that
 * time has passed and lowers it on exit. Update ticks the machine until the character is being
 * killed, then closes the current state and drops the machine.
 */
#include "game/enemies/bosses/beemee/beemee.h"

#include "engine/core/random.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/movement/body2d.h"
#include "game/enemies/bosses/boss_tools.h"
#include "game/run/game_time.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<CIBoss_Beemee>();

using Boss = CIBoss_Beemee;

void Play(Boss& boss, const char* clip) {
    if (Animator2D* animator = boss.Animator()) {
        animator->StopThenAnimations();
        animator->PlayAnimation(clip);
    }
}

void SetVelocity(Boss& boss, Vec2 velocity) {
    if (Body2D* body = boss.Body()) body->SetVelocity(velocity);
}

/// Flies after the player for a drawn time.
class BeemeeState_Chase final : public IState {
public:
    static constexpr const char* AnimationID = "Run";
    explicit BeemeeState_Chase(Boss& boss) : boss(boss) {}
    void OnEnter() override {
        Play(boss, AnimationID);
        startTime = GameNow();
        chaseTime = BossTools::Drawn(boss.chaseTimes);
    }
    void Tick() override {
        direction = BossTools::DirectionToPlayer(boss.Object());
        // The speed is multiplied by the frame's game time, so at walkSpeed 2.5 and a delta of
        // 0.02 the body is given 0.05 along the heading.
        SetVelocity(boss, direction * boss.walkSpeed * GameDelta());
        if (GameNow() > startTime + chaseTime) boss.finishChase = true;
    }
    void OnExit() override {
        // A flag left up would let the next chase end before its newly drawn time had passed.
        boss.finishChase = false;
        SetVelocity(boss, {0, 0});
    }

private:
    Boss& boss;
    Vec2 direction{0, 0};
    float startTime = 0, chaseTime = 0;
};

/// Hovers with one weapon out for a drawn time.
class BeemeeState_Attack final : public IState {
public:
    static constexpr const char* AnimationID = "Run";
    explicit BeemeeState_Attack(Boss& boss) : boss(boss) {}
    void OnEnter() override {
        Play(boss, AnimationID);
        SetVelocity(boss, {0, 0});
        attackTime = BossTools::Drawn(boss.attackTimes);
        startTime = GameNow();
        // A draw of 0.3 against a probability of 0.5 picks the sting, a draw of 0.8 the twisters.
        const Ref<Weapons::Weapon>& model =
            Random::Value() < boss.stingWeaponProbability ? boss.stingWeapon : boss.twistersWeapon;
        // The held weapon is kept because OnExit must put away this one, and the next entry may
        // draw the other.
        weapon = boss.Hold(model);
    }
    void Tick() override {
        if (GameNow() > startTime + attackTime) boss.finishAttack = true;
    }
    void OnExit() override {
        boss.finishAttack = false;
        boss.PutAway(weapon);
    }

private:
    Boss& boss;
    float attackTime = 0, startTime = 0;
    Ref<Weapons::Weapon> weapon;
};
}  // namespace

void CIBoss_Beemee::Describe(Schema<CIBoss_Beemee>& schema) {
    schema.Base<CharacterInput>()
        .Field("animator", &Boss::animator)
        .Field("weaponInventory", &Boss::weaponInventory)
        .Field("twistersWeapon", &Boss::twistersWeapon)
        .Field("stingWeapon", &Boss::stingWeapon)
        .Field("walkSpeed", &Boss::walkSpeed)
        .Field("chaseTimes", &Boss::chaseTimes)
        .Field("attackTimes", &Boss::attackTimes)
        .Field("stingWeaponProbability", &Boss::stingWeaponProbability);
}

void CIBoss_Beemee::Start() {
    CharacterInput::Start();
    if (animator) animator->Setup();
    stateMachine = std::make_unique<StateMachine>();
    states.clear();
    // The states live on the heap, so these references survive the vector's growth. ChaseState and
    // AttackState find them by position, so the chase must be added first.
    IState& chase = *states.emplace_back(std::make_unique<BeemeeState_Chase>(*this));
    IState& attack = *states.emplace_back(std::make_unique<BeemeeState_Attack>(*this));
    stateMachine->AddTransition(chase, attack, [this] { return finishChase; });
    stateMachine->AddTransition(attack, chase, [this] { return finishAttack; });
    stateMachine->SetState(chase);
}

// A dying bee puts its weapon away, plays its fall and does nothing more.
void CIBoss_Beemee::Update() {
    if (!stateMachine) return;
    if (character && character->Killing()) {
        // The state is closed by hand before the machine goes: a chase stops the body, an attack
        // puts its weapon away. With the machine gone, later updates return at the first test.
        if (IState* state = stateMachine->CurrentState()) state->OnExit();
        stateMachine.reset();
        return;
    }
    stateMachine->Tick();
}

void CIBoss_Beemee::OnDestroy() { stateMachine.reset(); }

}  // namespace Drovenix::Gameplay
