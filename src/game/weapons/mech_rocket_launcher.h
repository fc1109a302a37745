#pragma once

#include <vector>

#include "game/common/character_fwd.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Weapons {

class MechRocket;

/// The mech's rocket pods: every `shootTime` game seconds, while anything
/// is in range, a volley of rockets at the nearest units, the pods taking
/// turns and each rocket leaving `burstTime` after the one before.
class MechRocketLauncher final : public Weapon {
public:
    static void Describe(Schema<MechRocketLauncher>& schema);

    void UseWeapon(int count);
    SceneObject* LastSpawnPoint() const { return lastSpawnPoint.Get(); }

    void ExecuteEnterTriggerAction(Body2D& weaponTrigger, Character& triggeredCharacter) override;
    void ExecuteTriggerAction(Body2D& weaponTrigger, Character& triggeredCharacter) override;

    Ref<SceneObject> playerAnchor;
    Ref<SceneObject> spawnPointFront;
    Ref<SceneObject> spawnPointBack;
    Ref<Gameplay::Animator2D> fxFront;
    Ref<Gameplay::Animator2D> fxBack;
    Ref<MechRocket> projectile;
    float shootTime = 1;      ///< Game seconds.
    float burstTime = 0.05f;  ///< Game seconds between the rockets of a volley.
    int projectileCount = 1;

private:
    void OnEnable() override;
    void Update() override;
    void ShowFX(bool shown);

    float lastShootTime = 0;
    std::vector<Ref<Character>> disabledObjetives;
    std::vector<Ref<Character>> orderedObjetives;
    Ref<SceneObject> lastSpawnPoint;
    Ref<SceneObject> target;
    float fxDuration = 0;
};

}  // namespace Drovenix::Weapons
