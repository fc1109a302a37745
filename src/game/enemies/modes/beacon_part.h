#pragma once

#include "game/loot/chest.h"

namespace eng {
class Image;
}

namespace Drovenix::Gameplay {

/// A part of the radio beacon lying on the map for its life time. The player
/// takes it by standing near it until its bar fills; it then rides on the
/// player's back until it is fitted or expires. Every part on the map goes
/// when one is fitted or the active one expires.
class BeaconPart final : public Loot::Chest {
public:
    BRACKEN_NESTED_ENUM(State, int, Spawned, Carried)

    static void Describe(Schema<BeaconPart>& schema);

    static inline Event<BeaconPart&> OnBeaconPartAppear;
    /// The player started or resumed taking the part.
    static inline Event<BeaconPart&> OnBeaconProgress;
    /// The player took the part.
    static inline Event<BeaconPart&> OnBeaconCompleted;

    State CurrentState() const { return state; }
    /// Taking progress, 0 to 1.
    float Progress() const { return fill; }

    int PartIndex = 1;
    float LifeTime = 30;  ///< Seconds of game time.
    int sortingOrderOffset = 60;
    float takeTime = 3;     ///< Seconds.
    float untakeSpeed = 1;  ///< Fill lost per second away.
    float takeDistance = 1.5f;
    Ref<SceneObject> progress;
    Ref<SceneObject> pulseEffect;
    Ref<Image> progressFill;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void OnPartCompleted(int part);
    void OnPartLifeTimeConcluded();
    void SetFill(float value);
    void Take();

    Ref<SceneObject> playerObject;
    float distance = 0;  ///< Squared, at the last frame.
    float takeStartTime = -1;
    float fill = 0;
    State state = State::Spawned;
    Subscriptions listening;  ///< While enabled.
};

}  // namespace Drovenix::Gameplay
