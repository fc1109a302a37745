#pragma once

#include "game/characters/input/character_input.h"

namespace Drovenix::Gameplay {

/// An enemy that keeps within a band of distances from its target: it walks
/// in while farther than `StopDistance`, backs off while nearer than
/// `MinDistance` and rests in between. A push or a reversal sends it away for
/// a while. Its sprite keeps facing the player.
class CIKeepDistance final : public CharacterInput {
public:
    BRACKEN_NESTED_ENUM(KeepDistaceState, int, idle, run, flee)

    static void Describe(Schema<CIKeepDistance>& schema);

    SceneObject* Target() const { return target.Get(); }
    void SetTarget(SceneObject* value) { target = value; }
    SceneObject* LastTarget() const { return lastTarget.Get(); }
    void SetLastTarget(SceneObject* value) { lastTarget = value; }
    KeepDistaceState State() const { return state; }
    bool StoppedByAI() const { return stoppedByAI; }

    void Push(float seconds, float power) override;
    /// Walks away for `seconds` of real time (for good when 0 or less).
    void ReverseDirecion(float seconds);

    bool JustFollowPlayer = false;
    float StopDistance = 7;
    float MinDistance = 6;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// A completed beacon becomes what it keeps its distance from.
    void OnBeaconPartCompleted(int part);
    void Enter(KeepDistaceState next, bool resting, const char* clip);
    bool Reversible() const;

    KeepDistaceState state = KeepDistaceState::run;
    /// 1 while it keeps its band, -1 while a push or a reversal sends it away.
    int Direction = 1;
    Ref<SceneObject> target;
    Ref<SceneObject> lastTarget;
    Vec3 move{0, 0, 0};
    Tween directionTween;
    float lastSpeedFactor = 0;
    bool stoppedByAI = false;
    Subscription beaconCompletion;
};

}  // namespace Drovenix::Gameplay
