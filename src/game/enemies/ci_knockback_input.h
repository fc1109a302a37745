#pragma once

#include "game/characters/input/character_input.h"

namespace Drovenix::Gameplay {

/// What the chasing and the sweeping enemies share: a target read every
/// frame and a knock-back that drives the enemy away from it. The
/// knock-back's strength follows the controller's push curve over game time,
/// and it ends after its seconds of real time, also while the clock is paused.
class CIKnockbackInput : public CharacterInput {
public:
    static void Describe(Schema<CIKnockbackInput>& schema);

    SceneObject* Target() const { return target.Get(); }
    SceneObject* LastTarget() const { return lastTarget.Get(); }
    void SetLastTarget(SceneObject* value) { lastTarget = value; }
    bool Pushed() const { return pushed; }

    /// Ignored while a knock-back runs, on a boss, an unpushable enemy, or
    /// when the run switches pushes off.
    void Push(float seconds, float power) override;

    int Direction = 1;

protected:
    /// Listens for the beacon's completion while enabled.
    void OnEnable() override;
    void OnDisable() override;
    /// The beacon has taken its last part: a chaser of this kind turns to it.
    virtual void OnBeaconPartCompleted(int part) = 0;
    /// The vector to the target, or zero without one.
    Vec3 ToTarget() const;
    /// Away from the target at the knock-back's strength of this moment.
    Vec2 PushedMove();
    bool Alive() const;
    SceneObject* PlayerObject() const;
    /// The map's beacon, or null on a map without one.
    static SceneObject* BeaconObject();

    Ref<SceneObject> target;
    Ref<SceneObject> lastTarget;
    Vec3 move{0, 0, 0};
    Tween pushTween;
    bool pushed = false;
    float pushPower = 0;
    float pushTime = 0;       ///< Seconds.
    float pushStartTime = 0;  ///< Game seconds.
    float push = 0;
    Subscription beaconCompletion;
};

/// The unit vector of `v` over x, y and z, or zero when it is 1e-5 long or less.
Vec2 FlatDirection(Vec3 v);

}  // namespace Drovenix::Gameplay
