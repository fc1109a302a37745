#pragma once

#include <array>
#include <string>

#include "game/common/character_fwd.h"
#include "game/common/engine.h"

namespace eng {
class AudioSource;
class RigRenderer;
}  // namespace eng

namespace Drovenix::Loot {
class LootObject;
}

namespace Drovenix::Gameplay {

/// The tutorial's mech, on the player's object. Switched on by the mech
/// button, it makes the survivor invulnerable, swaps the figure for the
/// mech's rig at the mech's speed, turns the survivor's weapons and items
/// off and its rocket pods on; switched off, it hands everything back and
/// drops its loot. The walk clip follows the movement input.
class MechController final : public Component {
public:
    BRACKEN_NESTED_ENUM(State, int, Idle, Walk, TankMove, Dead)

    static void Describe(Schema<MechController>& schema);

    /// Asks the mech to switch: on when off, off when on (the mech button).
    static inline Event<> OnSwitchAsked;
    /// The last seconds of the mech's charge have begun, this long.
    static inline Event<float> OnLastSeconds;
    /// Raised after every switch, with whether the mech is now on.
    static inline Event<bool> OnMechActivationUpdated;
    /// The mech is on in the run `from` plays in; pickups are not collected
    /// meanwhile. False outside a run.
    static bool EnabledIn(const Component& from);

    void OnMechActivation();
    void OnMechLastSeconds(float duration);
    State CurrentState() const { return currentState; }

    Ref<SceneObject> mech;
    Ref<RigRenderer> skeletonAnimation;
    Ref<Player> player;
    Ref<SceneObject> pasives;
    Ref<SceneObject> rocketLauncher;
    Ref<Loot::LootObject> mechLoot;
    float mechSpeed = 7;
    bool isTank = false;
    std::array<std::string, 4> animationNames{"Idle", "Walk", "TankMove", "Dead"};
    Ref<AudioSource> audio;
    Ref<Animator2D> fxON;
    std::array<Ref<Animator2D>, 4> fxOFF;
    Ref<Animator2D> fxLastSecondsBase;
    std::array<Ref<Animator2D>, 4> fxLastSeconds;

private:
    /// Tells the run the mech is on or off.
    void SetMechOn(bool on);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    void EnableMech();
    void DisableMech();
    void Play(State state, bool looping);
    void SetPlayerStuffActive(bool active);
    Routine PlayFX(Ref<Animator2D> fx, float preTime, float postTime);
    Routine ToggleMech(float time, bool enabled);

    Ref<CharacterInput> playerInput;
    State currentState = State::Idle;
    bool disablePlayerStuff = false;
    bool disableMechStuff = false;
    float playerSpeed = 0;
    float mechLastSeconds = 0;
    Subscriptions subscriptions;
};

}  // namespace Drovenix::Gameplay
