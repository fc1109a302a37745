#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/characters/input/character_input.h"
#include "game/characters/movement/body2d.h"
#include "game/common/engine.h"
#include "game/common/state_machine.h"
#include "game/enemies/bosses/boss_tools.h"
#include "game/run/game_time.h"

namespace Drovenix::Gameplay {

/// What a boss whose fight is a state machine holds: the machine, its states
/// in the order they are added, and the inventory its weapons sit in.
class StateMachineBoss : public CharacterInput {
public:
    StateMachine* Machine() const { return stateMachine.get(); }
    Body2D* Body() const { return body.Get(); }
    Weapons::WeaponInventory* WeaponInventory() const { return weaponInventory.Get(); }
    /// Equips a copy of `model` at the boss's level; null without a model or an inventory.
    Weapons::Weapon* Hold(const Ref<Weapons::Weapon>& model);
    /// Puts `held` away, when there is one, and forgets it.
    void PutAway(Ref<Weapons::Weapon>& held);

    Ref<Weapons::WeaponInventory> weaponInventory;

protected:
    std::unique_ptr<StateMachine> stateMachine;
    std::vector<std::unique_ptr<IState>> states;
};

/// The timing of one state of a pool boss.
struct PoolStateData {
    /// Runs in a row once drawn: a whole number from [x, y); x <= 0 keeps it out of the pool.
    Vec2 ExecutionCount{1, 2};
    float PreStateTime = 1;
    Vec2 StateTime{2, 3};
    float PostStateTime = 1;
    static void Describe(Schema<PoolStateData>& schema);
};

/// The timing records of a pool boss's states, keyed by state: content names
/// each by its value's name, so that a state added to the enumeration or a
/// record moved in the file cannot take another state's timing.
template <class State, class Data = PoolStateData>
class StateTableOf {
public:
    const Data* Find(State state) const {
        const auto found = records.find(state);
        return found == records.end() ? nullptr : &found->second;
    }
    Data* Find(State state) {
        const auto found = records.find(state);
        return found == records.end() ? nullptr : &found->second;
    }
    Data& operator[](State state) { return records[state]; }
    /// In ascending value order.
    auto begin() { return records.begin(); }
    auto end() { return records.end(); }
    auto begin() const { return records.begin(); }
    auto end() const { return records.end(); }
    std::size_t size() const { return records.size(); }
    void clear() { records.clear(); }

private:
    std::map<State, Data> records;
};

/// The frame of a boss whose fight is a state machine over a pool of states
/// (Kitafly, Mothing, Saufluura), drawn by a rig: it opens with the state of value 0, then
/// draws each next state from those not yet run this cycle (the highest-
/// valued one left always closes it) and runs it the drawn number of times in
/// a row, each run with a fresh `StateTime`. A state that is done calls
/// `NextState`; the machine takes the transition at the start of the next
/// frame's tick. The boss adds its states and says when each is entered
/// (`AddState`); it may keep states out of the pool (`InPool`) and hold its
/// state (`MayChangeState`, a dying boss).
template <class State, class Data = PoolStateData>
class PoolBossOf : public StateMachineBoss {
public:
    using StateTable = StateTableOf<State, Data>;

    /// Called by a state when it is done: picks and announces the next one.
    void NextState() {
        if (changingState || !MayChangeState()) return;
        changingState = true;
        State next = nextState;
        if (stateExecutionCount == 0) {
            if (nextStatePool.empty()) ResetNextStatePool();
            if (nextStatePool.empty()) {
                changingState = false;
                return;
            }
            const int last = static_cast<int>(nextStatePool.size()) - 1;
            const auto index = static_cast<std::size_t>(last > 0 ? Random::Range(0, last) : 0);
            next = nextStatePool[index];
            nextStatePool.erase(nextStatePool.begin() + static_cast<std::ptrdiff_t>(index));
            const Data* record = StatesData.Find(next);
            const Vec2 count = record ? record->ExecutionCount : Vec2{1, 2};
            stateExecutionCount = Random::Range(static_cast<int>(count.x), static_cast<int>(count.y));
        }
        TakeTiming(next);
        changeState = true;
        --stateExecutionCount;
        nextState = next;
    }

    /// Every state with a record that runs at least once (and that the boss
    /// lets in), in ascending value order.
    void ResetNextStatePool() {
        nextStatePool.clear();
        for (const auto& [state, record] : StatesData)
            if (record.ExecutionCount.x > 0 && InPool(state)) nextStatePool.push_back(state);
    }

    State CurrentState() const { return nextState; }
    void SetCurrentState(State value) { nextState = value; }
    const std::vector<State>& NextStatePool() const { return nextStatePool; }
    void PlayAnimation(const std::string& animationName) {
        BossTools::PlayLooped(skeletonAnimation.Get(), animationName);
    }
    /// Velocity along `direction` at `speed`, for this frame.
    void Move(Vec2 direction, float speed) {
        if (body) body->SetVelocity(direction * speed * GameDelta());
    }
    void Stop() {
        if (body) body->SetVelocity({0, 0});
    }

    StateTable StatesData;
    float preStateTime = 0, stateTime = 0, postStateTime = 0;
    Ref<eng::RigRenderer> skeletonAnimation;

protected:
    /// Opens the fight with the state of value 0 and listens to the boss's life.
    void Start() override {
        CharacterInput::Start();
        StartStates(State{});
        if (character) listening += character->OnThisCharacterDamaged.Subscribe(this, &PoolBossOf::HandleDamaged);
    }

    /// The boss's states, each with `AddState`; the first added is the opening one.
    virtual void SetupStates() = 0;
    /// A change of the boss's life: what is left, and by how much it changed.
    virtual void HandleDamaged(float life, float lifeDelta) = 0;
    /// Whether a state with a record that runs goes into the pool.
    virtual bool InPool(State) const { return true; }
    /// Whether the boss may leave its state now.
    virtual bool MayChangeState() const { return true; }

    /// A state of the machine, entered when one of `drawnAs` has been drawn.
    IState& AddState(std::unique_ptr<IState> state, std::initializer_list<State> drawnAs) {
        IState& added = *states.emplace_back(std::move(state));
        stateMachine->AddAnyTransition(added, [this, values = std::vector<State>(drawnAs)] {
            if (!changeState) return false;
            for (State value : values)
                if (nextState == value) return true;
            return false;
        });
        return added;
    }

    /// Builds the machine and enters the opening state; the opening state
    /// leaves the first cycle's pool.
    void StartStates(State opening) {
        stateMachine = std::make_unique<StateMachine>();
        states.clear();
        SetupStates();
        listening += stateMachine->OnStateChanged.Subscribe(this, &PoolBossOf::HandleStateChanged);
        nextState = opening;
        TakeTiming(nextState);
        if (!states.empty()) stateMachine->SetState(*states.front());
        ResetNextStatePool();
        std::erase(nextStatePool, opening);
    }
    void TickStates() {
        if (stateMachine) stateMachine->Tick();
    }
    void FaceMovement() { BossTools::FaceMovement(skeletonAnimation.Get(), body ? body->Velocity() : Vec2{0, 0}); }

    /// The figure's fall (see `BossTools::HitOrFellRig`).
    bool falling = false;
    /// What the boss listens to until it goes.
    Subscriptions listening;

private:
    void HandleStateChanged(IState&) { changeState = changingState = false; }
    void TakeTiming(State state) {
        const Data* record = StatesData.Find(state);
        if (!record) return;
        preStateTime = record->PreStateTime;
        stateTime = BossTools::Drawn(record->StateTime);
        postStateTime = record->PostStateTime;
    }

    bool changeState = false;
    bool changingState = false;
    int stateExecutionCount = 0;
    State nextState{};
    std::vector<State> nextStatePool;
};

/// The states the pool bosses share. Each reads the boss's drawn times
/// (`preStateTime`, `stateTime`, `postStateTime`) and calls `NextState` when
/// it is done.

/// Plays `clip` and stands for the state's time.
template <class Boss>
class StandStateOf : public IState {
public:
    StandStateOf(Boss& boss, const char* clip) : boss(boss), clip(clip) {}
    void OnEnter() override {
        boss.PlayAnimation(clip);
        startTime = GameNow();
        span = boss.stateTime;
    }
    void Tick() override {
        if (BossTools::After(startTime, span)) boss.NextState();
    }
    void OnExit() override { boss.Stop(); }

protected:
    Boss& boss;

private:
    const char* clip;
    float startTime = 0, span = 0;
};

/// Plays `clip` and flies after the player at the boss's `walkSpeed` for the
/// state's time.
template <class Boss>
class ChaseStateOf final : public StandStateOf<Boss> {
public:
    using StandStateOf<Boss>::StandStateOf;
    void Tick() override {
        this->boss.Move(BossTools::DirectionToPlayer(this->boss.Object()), this->boss.walkSpeed);
        StandStateOf<Boss>::Tick();
    }
};

/// A state in three phases: wind-up, act and rest. The boss stops as the
/// wind-up ends and `Act` runs; `Done` runs as the acting ends. `WindingUp`
/// and `Resting` run every frame of their phase.
template <class Boss>
class PhasedStateOf : public IState {
public:
    explicit PhasedStateOf(Boss& boss) : boss(boss) {}
    void OnEnter() override { startTime = GameNow(); }
    void Tick() override {
        if (!acting && !acted) {
            WindingUp();
            if (!BossTools::After(startTime, boss.preStateTime)) return;
            acting = true;
            startTime = GameNow();
            boss.Stop();
            Act();
        } else if (acting) {
            if (!BossTools::After(startTime, boss.stateTime)) return;
            acting = false;
            acted = true;
            startTime = GameNow();
            Done();
        } else {
            Resting();
            if (BossTools::After(startTime, boss.postStateTime)) boss.NextState();
        }
    }
    void OnExit() override {
        boss.Stop();
        acting = acted = false;
    }

protected:
    virtual void Act() = 0;
    virtual void Done() {}
    virtual void WindingUp() {}
    virtual void Resting() {}

    Boss& boss;

private:
    bool acting = false, acted = false;
    float startTime = 0;
};

/// Holds a copy of the boss's weapon `model` while it acts. The figure plays
/// the style's `restClip`, when there is one, from the start and again after
/// the act, and its `attackClip` while acting. A `flying` boss hovers still
/// while winding up and flies after the player at its `walkSpeed` while
/// resting; any other stands where it is.
template <class Boss>
class WeaponAttackOf final : public PhasedStateOf<Boss> {
public:
    struct Style {
        const char* restClip = nullptr;
        const char* attackClip = nullptr;
        bool flying = false;
    };
    WeaponAttackOf(Boss& boss, Ref<Weapons::Weapon> Boss::*model, Style style = {})
        : PhasedStateOf<Boss>(boss), model(model), style(style) {}
    void OnEnter() override {
        Play(style.restClip);
        PhasedStateOf<Boss>::OnEnter();
    }

private:
    void WindingUp() override {
        if (style.flying) this->boss.Stop();
    }
    void Act() override {
        Play(style.attackClip);
        held = this->boss.Hold(this->boss.*model);
    }
    void Done() override {
        Play(style.restClip);
        this->boss.PutAway(held);
    }
    void Resting() override {
        if constexpr (requires(Boss & flier) { flier.walkSpeed; })
            if (style.flying) this->boss.Move(BossTools::DirectionToPlayer(this->boss.Object()), this->boss.walkSpeed);
    }
    void Play(const char* clip) {
        if (clip) this->boss.PlayAnimation(clip);
    }

    Ref<Weapons::Weapon> Boss::*model;
    Style style;
    Ref<Weapons::Weapon> held;
};

}  // namespace Drovenix::Gameplay

namespace eng {

/// A state table in content: an object keyed by the states' names. An
/// unknown name is an error; a state left out has no record.
template <class State, class Data>
struct Codec<Drovenix::Gameplay::StateTableOf<State, Data>> {
    using Table = Drovenix::Gameplay::StateTableOf<State, Data>;
    static void Read(const JsonIn& in, Table& table, LoadContext& context) {
        if (in.IsNull()) {
            table.clear();
            return;
        }
        if (!in.IsObject()) in.Fail("expected an object keyed by state name");
        table.clear();
        in.ForEachMember([&](std::string_view key, const JsonIn& value) {
            const std::optional<State> state = ParseEnum<State>(key);
            if (!state) value.Fail("no state \"" + std::string(key) + "\"");
            Codec<Data>::Read(value, table[*state], context);
        });
    }
    static void Write(JsonOut out, const Table& table) {
        out.EmptyObject();
        for (const auto& [state, record] : table) Codec<Data>::Write(out.Member(NameOf(state)), record);
    }
    static void Copy(const Table& from, Table& to, const CopyContext& context) {
        to.clear();
        for (const auto& [state, record] : from) Codec<Data>::Copy(record, to[state], context);
    }
};

}  // namespace eng
