#pragma once

#include <vector>

#include "game/characters/animator_2d.h"
#include "game/common/character_fwd.h"
#include "game/items/base_size.h"
#include "game/items/item_progression.h"

namespace Drovenix::Items {

struct HeatShieldRow {
    float Damage = 0;
    float SpeedFactor = 1;
    float scaleFactor = 1;
    static void Describe(Schema<HeatShieldRow>& schema);
};
using SOHeatShieldProgression = SOItemProgressionOf<HeatShieldRow>;

/// A hot aura around its owner: whoever stands in it is slowed (bosses
/// excepted) and burnt on every tick. Units that leave, die away or go back
/// to their pool are dropped from it.
class HeatAura : public Item {
public:
    static void Describe(Schema<HeatAura>& schema);

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& character) override;

    const std::vector<Ref<Character>>& Objetives() const { return objetives; }
    float RadioBase() const { return size.radius; }
    float ScaleFactorBase() const { return size.scaleFactor; }

    Ref<Body2D> trigger;
    Ref<Gameplay::Animator2D> animator;
    float speedFactor = 1;
    float damage = 0;
    float damageApplyTime = 0.5f;  ///< Seconds.
    float soundFxTime = 10;        ///< Seconds.

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    /// The row's own size factor on top of the Transistor's; 1 without a table.
    virtual float SizeFactor() const { return 1; }
    virtual void RaiseHeatEvent() = 0;
    /// Whether a unit is burnt as it enters, or only from the next tick.
    virtual bool BurnsOnEntry() const = 0;
    void Resize();
    void Burn(Character& character);
    void OnTransistorUpgraded(float scaleFactor);
    void OnCharacterRemoved(Gameplay::CharacterController& controller);

    float lastFxTime = 0;
    float lastDamageTime = 0;
    BaseSize size;
    bool scaleReady = false;
    std::vector<Ref<Character>> objetives;
    /// The Transistor's and the pool's events, heard while enabled.
    Subscriptions listening;
};

/// The heat shield: grows with its level table; its first tick is due at once.
class HeatShieldItem final : public ItemOf<SOHeatShieldProgression, HeatAura> {
public:
    static void Describe(Schema<HeatShieldItem>& schema);

    static inline Event<> OnHeatShield;

private:
    void Awake() override;
    void ApplyRow(const Row& row) override;
    float SizeFactor() const override;
    void RaiseHeatEvent() override { OnHeatShield(); }
    bool BurnsOnEntry() const override { return true; }
};

/// The heat shield's prestige form, at the template's fixed strength.
class HulaHawk final : public HeatAura {
public:
    static void Describe(Schema<HulaHawk>& schema);

    static inline Event<> OnHeatShield;

private:
    void RaiseHeatEvent() override { OnHeatShield(); }
    bool BurnsOnEntry() const override { return false; }
};

}  // namespace Drovenix::Items
