#pragma once

#include "game/common/character_fwd.h"
#include "game/enemies/bosses/boss_frame.h"

namespace Drovenix::Weapons {
class Weapon;
}

namespace Drovenix::Gameplay {

class BossZombigController;
class CIFollowTargetAI;

/// The giant zombie's head: a unit of its own that flies off to chase the
/// survivor during the head attack and flies back onto the body after it.
class ZombigHead final : public Component {
public:
    static void Describe(Schema<ZombigHead>& schema);

    /// The head is back on its seat.
    Event<> OnHeadInPosition;

    /// Stops chasing and flies back to its seat on the game clock.
    void BackToBody();

    Ref<BossZombigController> boss;
    Ref<CIFollowTargetAI> followTargetAI;
    Ref<Enemy> character;
    SOCharacterData* characterData = nullptr;
    Ref<SceneObject> positionReference;
    float backToBodySpeed = 12;

private:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    Routine FlyBack();
};

/// The giant zombie's body: it chases with its claws, and in turn screams
/// (standing, a weapon swap) or throws its head after the survivor while the
/// headless body keeps chasing slowly.
class BossZombigController final : public BossBody {
public:
    static void Describe(Schema<BossZombigController>& schema);

    /// The head has landed back on the body.
    void OnHeadBack();
    bool HeadAttack() const { return headAttack; }

    Ref<Weapons::Weapon> meleeWeapon;
    Ref<Weapons::Weapon> screamWeapon;
    Ref<SceneObject> defaultRenderer;
    Ref<SceneObject> noHeadRenderer;
    Ref<Animator2D> noheadAnimator;
    Ref<ZombigHead> head;
    float noHeadSpeed = 2;

private:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnLifeUpdated(float value, float max, float delta, float maxDelta);
    void SetSpeed(float value);
    void ShowHead(bool onBody);

    bool headAttack = false;
    float defaultSpeed = 0;
    Subscriptions listening;
    Subscription headBack;  ///< From the head's call back to its landing on the body.
};

/// The giant zombie's mind: a chase of a drawn length, stopping while the
/// claws swing, then the scream or the head attack for a set time.
class CIBossZombigAI final : public BossMind {
public:
    static void Describe(Schema<CIBossZombigAI>& schema);

    Ref<BossZombigController> controller;
    Ref<Animator2D> animator;
    Vec2 runTimes{3, 5};
    float screamTime = 2.5f;
    float headTime = 5;
    float headAttackProbability = 0.7f;

private:
    void Start() override;
    void Update() override;

    Ref<SceneObject> player;
    float runEndTime = -1;
    float attackEndTime = -1;
};

}  // namespace Drovenix::Gameplay
