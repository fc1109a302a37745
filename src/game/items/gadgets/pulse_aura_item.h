#pragma once

#include <unordered_set>

#include "game/characters/animator_2d.h"
#include "game/common/ref_set.h"
#include "game/items/base_size.h"
#include "game/items/item_progression.h"

namespace Drovenix::Items {

/// A ring that switches on and off on a rhythm of its own: on for the length
/// of its animation (times the item's life factor), off for `disabledTime`
/// (times the cooldown factors). Each pulse starts where the owner stands and
/// stays there while the owner moves on. What a touch does is the subclass's.
class PulseAura : public Item {
public:
    static void Describe(Schema<PulseAura>& schema);

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    bool Active() const { return active; }
    float RadioBase() const { return size.radius; }

    Ref<Body2D> trigger;
    Ref<SceneObject> effect;
    Ref<Gameplay::Animator2D> animator;
    float enabledTime = 1;   ///< Seconds; the animation's length once the ring runs.
    float disabledTime = 2;  ///< Seconds.
    float SizeFactor = 1;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    /// Applies the size to the ring; only a copy that has woken knows its bases.
    void Resize();
    /// Moves the ring to its owner, clears the units it touched and rings out.
    virtual void SwitchOn(float now);
    virtual void Touch(Character& character) = 0;
    virtual void RaisePulseEvent() = 0;
    void PushIfAble(Character& character);

    float lastEnabledTime = 0;
    float lastDisabledTime = 0;
    bool active = true;
    bool woken = false;
    BaseSize size;
    RefSet<Character> damageBlockedUnits;

private:
    void OnTransistorUpgraded(float scale);

    Subscription transistorWatch;
};

struct EnergyPulseRow {
    float Damage = 0;
    float DisabledTime = 2;
    float SizeFactor = 1;
    static void Describe(Schema<EnergyPulseRow>& schema);
};
using SOEnergyPulseProgression = SOItemProgressionOf<EnergyPulseRow>;

/// Hurts everything its ring touches, every time it touches.
class EnergyPulse final : public ItemOf<SOEnergyPulseProgression, PulseAura> {
public:
    static void Describe(Schema<EnergyPulse>& schema);

    static inline Event<> OnEnergyPulse;

    float damage = 0;

private:
    void Awake() override;
    void Start() override;
    void ApplyRow(const Row& row) override;
    void Touch(Character& character) override;
    void RaisePulseEvent() override { OnEnergyPulse(); }
};

/// The prestige form: each unit it touches is rolled once per pulse, an
/// ordinary one for an outright kill, an elite or boss for a slice of its
/// maximum life. No damage factor changes what it takes.
class SystemError final : public PulseAura {
public:
    static void Describe(Schema<SystemError>& schema);

    static inline Event<> OnEnergyPulse;

    float basicAndAlphaKillProb = 0.5f;
    float eliteAndBossesDamageProb = 0.5f;
    float eliteDamagePercent = 0.5f;
    float bossDamagePercent = 0.1f;

private:
    void Touch(Character& character) override;
    void RaisePulseEvent() override { OnEnergyPulse(); }
};

/// An aura that only shows itself: on and off on the rhythm of its
/// template, where the inventory placed it, announcing each switch-on.
class LostInTheWoods final : public PulseAura {
public:
    static void Describe(Schema<LostInTheWoods>& schema);

    static inline Event<> OnLost;

    void ExecuteTriggerAction(Body2D&, Character&) override {}

private:
    void Awake() override {}
    void Start() override {}
    void SwitchOn(float now) override;
    void Touch(Character&) override {}
    void RaisePulseEvent() override {}
};

}  // namespace Drovenix::Items
