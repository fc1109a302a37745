#pragma once

#include <vector>

#include "game/common/character_fwd.h"
#include "game/weapons/shots/projectile.h"

namespace Drovenix::Weapons {

/// One rocket of the mech's pods: hidden until its turn in the volley, it
/// leaves its pod tilted up and forward, steers at its target ever more
/// sharply, and bursts on arrival, hurting what stands in its blast.
class MechRocket final : public Projectile {
public:
    static void Describe(Schema<MechRocket>& schema);

    void Setup(SceneObject* target, SceneObject* exitPoint, SceneObject* playerAnchor, float activationTime);
    bool HasExploded() const { return hasExploded; }
    bool Ready() const { return ready; }

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    void ExecuteTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;

    float turnSpeed = 10;        ///< Radians per second.
    float turnAcceleration = 1;  ///< Radians per second per second.
    Ref<Body2D> body;
    Ref<Gameplay::Animator2D> animator;
    Ref<Gameplay::Animator2D> explosion;

private:
    void Update() override;
    Routine ActivateAfterTime(float time);
    Routine IExploding();
    Routine DestroyAfterTime(float time);

    std::vector<Ref<Character>> objetives;
    Ref<SceneObject> target;
    Ref<SceneObject> exitPoint;
    Ref<SceneObject> playerAnchor;
    Vec3 targetPosition{0, 0, 0};
    bool hasExploded = false;
    bool ready = false;
    bool blastDone = false;
};

}  // namespace Drovenix::Weapons
