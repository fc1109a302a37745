#pragma once

#include <string>
#include <vector>

#include "game/characters/movement/body2d.h"
#include "game/characters/stat.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/common/gear_fwd.h"
#include "game/common/ref_set.h"

namespace Drovenix::Weapons {
class DamageAreaGenerator;
}

namespace Drovenix::Gameplay {

/// A timed ground area of one of 13 kinds that acts every `damageApplyTime`
/// seconds of game time on each character inside its trigger. Overlapping
/// areas of one kind share their damage, and a non-life effect works only
/// while one area of its kind holds the character. Weapons,
/// items, passive abilities and run modifiers copy a template, place it,
/// may set `item`, `damage`, `duration`, `trigger` and `animator` before its
/// first frame and call `Setup`; from then on it runs by itself.
class DamageArea : public Component, public IOnTrigger {
public:
    BRACKEN_NESTED_ENUM(AreaType, int, Fire, Poison, SpiderWeb, SlowingScream, Virus, ExplosionArea, Zombing,
                        CullewampSpeed, Infectation, Radioactive, Healing, Energy, SlowArea)

    static void Describe(Schema<DamageArea>& schema);

    static inline Event<DamageArea&, const std::string&> OnDamageAreaCreated;
    static inline Event<float> OnHealedByArea;

    /// The owning item: its lifetime factor stretches the area, its hits are
    /// reported for it, and it may push.
    void Setup(Items::Item& owner);
    /// Drifts towards `target` (no drift when closer than 1e-5).
    void Setup(Vec3 target);
    /// As above; an area that goes with its weapon listens for the
    /// generator's disabling.
    void Setup(Vec3 target, Weapons::DamageAreaGenerator* generator);
    /// One tick on one character inside.
    void ApplyTick(Character& character);
    bool Holds(const Character& character) const { return triggeredCharacters.Contains(character); }

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    void ExecuteTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& triggeredCharacter) override;

    Weapons::DamageAreaGenerator* Generator() const;
    float Duration() const { return duration; }
    void SetDuration(float value) { duration = value; }
    float Damage() const { return damage; }
    void SetDamage(float value) { damage = value; }
    Body2D* Trigger() const { return trigger.Get(); }
    void SetTrigger(Body2D* value) { trigger = value; }
    Animator2D* Animator() const { return animator.Get(); }
    void SetAnimator(Animator2D* value);

    Ref<Weapons::Weapon> weapon;  ///< The infecting weapon an `Infectation` area passes on.
    AreaType Type = AreaType::Fire;
    float duration = 0;  ///< Seconds; 0 or less never ends by time.
    Stat::StatType statType = Stat::StatType::life;
    bool isPercentage = false;
    float damage = 0;
    float damageApplyTime = 0.5f;  ///< Seconds between two ticks.
    Ref<Body2D> trigger;
    std::string audioName;
    bool scaleAtStartNoAnimator = false;
    float scaleAtStartTime = 0;
    bool destroyWithWeapon = true;
    Ref<Animator2D> animator;
    float translationSpeed = 0;
    Vec3 animationScale{0, 0, 0};
    float animationSpeed = 0;
    Ref<SceneObject> rotationVisuals;
    float rotationSpeed = 0;  ///< Degrees per second.
    Ref<SceneObject> infectationEffect;
    Ref<Items::Item> item;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void HandleGeneratorDisabled();
    void HandleCharacterPooled(CharacterController& controller);
    /// Takes the character off the list and lowers its overlap count, once.
    bool Release(Character& character);
    void RestoreSpeed(Character& character) const;

    Ref<Weapons::Weapon> generator;
    float startTime = 0;
    float lifeTimeFactor = 1;
    Vec3 direction{0, 0, 0};
    RefSet<Character> triggeredCharacters;
    float lastDamageTime = 0;
    Vec3 lastTransformScale{1, 1, 1};
    Subscriptions listening;     ///< While enabled.
    Subscription generatorGone;  ///< The generator's disabling, when the area goes with it.
};

}  // namespace Drovenix::Gameplay
