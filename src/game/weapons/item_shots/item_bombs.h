#pragma once

#include "engine/core/enum.h"
#include "game/common/character_fwd.h"
#include "game/items/item_hit.h"
#include "game/weapons/shots/projectile.h"

namespace eng {
class Image;
}

namespace Drovenix::Weapons {

/// A walking bomb of the seeker launchers. It walks straight on; the first
/// unit it touches makes it stop, back off and rush at where that unit is,
/// to explode beside it. Its explosion hurts whoever enters it while it plays.
class Seeker final : public Projectile {
public:
    BRACKEN_NESTED_ENUM(SeekerState, int, walk = 0, pause = 1, impulse = 2, attack = 3, explosion = 4)

    static void Describe(Schema<Seeker>& schema);

    static inline Event<> OnSeekerAttack;
    static inline Event<> OnSeekerStep;

    void Setup(Items::Item& owner, Vec2 heading);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}
    SeekerState State() const { return seekerState; }
    Vec2 Direction() const { return direction; }
    Gameplay::Animator2D* Animator() const { return animator.Get(); }

    float pauseTime = 0.3f;  ///< Seconds.
    float impulseSpeed = 3;
    float seekSpeed = 12;
    float impulseDistance = 0.8f;
    Ref<Gameplay::Animator2D> animator;
    Ref<Gameplay::Animator2D> explosion;
    float destroyDistance = 12;
    float stepSoundTime = 0.4f;  ///< Seconds.

private:
    void Update() override;
    void Walk(float now, float dt);
    void EndPause(float now, float dt);
    void RunUp(float dt);
    void Rush(float dt);
    void RefreshTarget();
    void Face();
    Routine Explode();

    float distance = 0;
    Vec2 seekVector{0, 0};
    SeekerState seekerState = SeekerState::walk;
    Items::ItemSource item;
    float stateStartTime = 0;
    Ref<Character> seekedCharacter;
    Vec2 target{0, 0};
    Vec2 direction{1, 0};
    float lastStepTime = 0;
};

/// A mine of the mine launcher: it slides out, lies armed for its life and,
/// once touched, counts down on its dial and explodes. Touched, it never
/// expires; everyone who enters it from then on is hurt.
class Mine final : public Projectile {
public:
    static void Describe(Schema<Mine>& schema);

    static inline Event<> OnCountDownSound;

    void Setup(Items::Item& owner, Vec2 heading, float slide, float life);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}
    float LifeTime() const { return liveTime; }
    void SetLifeTime(float value) { liveTime = value; }
    bool Exploding() const { return exploding; }

    Ref<SpriteRenderer> spriteRenderer;
    Ref<eng::Image> timerUI;
    Ref<Gameplay::Animator2D> explosion;
    float timeToExplode = 1;  ///< Seconds.
    float liveTime = 10;      ///< Seconds an untouched mine stays.

private:
    void Update() override;
    Routine CountDown();

    bool inPlace = false;
    float finalDistance = 0;
    float distance = 0;
    float startTime = 0;
    bool exploding = false;
    float explosionStartTime = 0;
    Items::ItemSource item;
};

/// Switches a bomb's trigger off and on, so that the next pass announces
/// everything inside it as entering.
void RefreshContacts(Body2D& trigger);

}  // namespace Drovenix::Weapons
