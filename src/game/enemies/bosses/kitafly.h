#pragma once

#include <memory>
#include <vector>

#include "game/characters/character_input.h"
#include "game/common/state_machine.h"

namespace eng {
class RigRenderer;
}
namespace Drovenix::Weapons {
class Weapon;
class WeaponInventory;
}  // namespace Drovenix::Weapons

namespace Drovenix::Gameplay {

class Animator2D;

/// The flying boss. Its fight is a state machine over a pool of states: it
/// opens with a chase, then draws each next state from those not yet run
/// this cycle (the highest-valued one always closes it) and runs it the
/// drawn number of times in a row. Its states chase, charge along a marked
/// aim until it leaves the arena, fly to the arena's centre and blow the
/// player away, or equip an attack weapon for a while.
class CIBoss_Kitafly final : public CharacterInput {
public:
    BRACKEN_NESTED_ENUM(KitaflyState, int, Chase, Charge, CircularProjectiles, SlowProjectile, Wind, Invocation)

    /// The timing of one state.
    struct KitaflyStateData {
        /// Runs in a row once drawn: a whole number from [x, y); x <= 0 keeps it out of the pool.
        Vec2 ExecutionCount{1, 2};
        float PreStateTime = 1;
        Vec2 StateTime{2, 3};
        float PostStateTime = 1;
        static void Describe(Schema<KitaflyStateData>& schema);
    };

    static void Describe(Schema<CIBoss_Kitafly>& schema);

    /// Called by a state when it is done: picks and announces the next one.
    void NextState();
    void ResetNextStatePool();
    void PlayAnimation(const std::string& animationName);
    void SetChargeMarkActive(bool active);
    Body2D* Body() const { return body.Get(); }
    KitaflyState CurrentState() const { return nextState; }
    void SetCurrentState(KitaflyState value) { nextState = value; }
    const std::vector<KitaflyState>& NextStatePool() const { return nextStatePool; }
    StateMachine* Machine() const { return stateMachine.get(); }
    /// Velocity along `direction` at `speed`, for this frame.
    void Move(Vec2 direction, float speed);
    void Stop();

    std::vector<KitaflyStateData> StatesData;
    float preStateTime = 0, stateTime = 0, postStateTime = 0;
    Ref<Weapons::WeaponInventory> weaponInventory;
    Ref<eng::RigRenderer> skeletonAnimation;
    Ref<SceneObject> chargeMark;
    Ref<Weapons::Weapon> circuarProjectiles;
    Ref<Weapons::Weapon> poisonBulletLauncher;
    Ref<Weapons::Weapon> spawnerWeapon;
    Ref<Animator2D> chargeDust;
    Ref<Animator2D> windDust;
    Ref<Animator2D> windFX;
    float walkSpeed = 2;
    float runSpeed = 9;
    float windForce = 0.08f;  ///< World units per frame that the wind pushes the player.

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void SetupStateMachine();
    void HandleStateChanged(IState& state);
    void TakeTiming(KitaflyState state);
    void HandleDamaged(float life, float lifeDelta);
    void Flash();

    std::unique_ptr<StateMachine> stateMachine;
    std::vector<std::unique_ptr<IState>> states;
    bool changeState = false;
    bool changingState = false;
    int stateExecutionCount = 0;
    KitaflyState nextState = KitaflyState::Chase;
    std::vector<KitaflyState> nextStatePool;
    bool falling = false;
    Tween flash;
};

}  // namespace Drovenix::Gameplay
