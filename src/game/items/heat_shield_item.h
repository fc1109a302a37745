#pragma once

#include <vector>

#include "game/characters/animator_2d.h"
#include "game/items/item_progression.h"

namespace Drovenix::Gameplay {
class CharacterController;
}

namespace Drovenix::Items {

struct HeatShieldRow {
    float Damage = 0;
    float SpeedFactor = 1;
    float scaleFactor = 1;
    static void Describe(Schema<HeatShieldRow>& schema);
};
class SOHeatShieldProgression final : public SOItemProgressionOf<HeatShieldRow> {
public:
    static void Describe(Schema<SOHeatShieldProgression>& schema);
};

/// A hot aura around its owner: whoever stands in it is slowed (bosses
/// excepted) and burnt on every tick. Units that leave, die away or go back
/// to their pool are dropped from it.
class HeatShieldItem final : public ItemOf<SOHeatShieldProgression> {
public:
    static void Describe(Schema<HeatShieldItem>& schema);

    static inline Event<> OnHeatShield;

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& character) override;

    const std::vector<Ref<Character>>& Objetives() const { return objetives; }
    float RadioBase() const { return radioBase; }
    float ScaleFactorBase() const { return scaleFactorBase; }

    Ref<Body2D> trigger;
    Ref<Gameplay::Animator2D> animator;
    float speedFactor = 1;
    float damage = 0;
    float damageApplyTime = 0.5f;  ///< Seconds.
    float soundFxTime = 10;        ///< Seconds.

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void ApplyRow(const Row& row) override;
    void Resize();
    void Burn(Character& character);
    void OnTransistorUpgraded(float scaleFactor);
    void OnCharacterRemoved(Gameplay::CharacterController& controller);

    float lastFxTime = 0;
    float lastDamageTime = 0;
    float radioBase = 0;
    float scaleFactorBase = 1;
    std::vector<Ref<Character>> objetives;
};

}  // namespace Drovenix::Items
