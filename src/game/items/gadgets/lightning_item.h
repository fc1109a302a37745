#pragma once

#include <string>

#include "engine/render/sprite_renderer.h"
#include "game/characters/animator_2d.h"
#include "game/items/item_hit.h"
#include "game/items/item_progression.h"

namespace Drovenix::Items {

/// One strike from the sky, placed on a unit: a bolt, an impact and a short
/// window in which its body hurts whatever enters it. It removes itself.
class Strike : public Component, public Gameplay::IOnEnterTrigger {
public:
    static void Describe(Schema<Strike>& schema);

    virtual void Setup(Item& owner);
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;

    Ref<Body2D> body;
    float damage = 0;
    Ref<Gameplay::Animator2D> lightingAnimator;
    Ref<Gameplay::Animator2D> impactAnimator;
    Ref<SpriteRenderer> shadow;

protected:
    void Awake() override;
    virtual Routine Sequence() = 0;
    /// Shows a drawing and starts its clip again; its length in seconds.
    static float Show(Gameplay::Animator2D* animator);
    static void Hide(Gameplay::Animator2D* animator);
    /// Fades the ground shadow in and, after a moment, out again.
    void FadeShadow(float fadeIn, float delay, bool openBody);

    ItemSource item;
};

/// The lightning: the body opens shortly after the impact shows.
class Lighting final : public Strike {
public:
    static void Describe(Schema<Lighting>& schema);

    static inline Event<> OnLighting;

    Ref<SceneObject> bladesContainer;

private:
    void Awake() override;
    void Setup(Item& owner) override;
    Routine Sequence() override;
};

/// The electric shock: its own body stays shut; the electric patches it
/// leaves (`areas`) carry the hurt for `areaTime` seconds.
class ElectricShock final : public Strike {
public:
    static void Describe(Schema<ElectricShock>& schema);

    static inline Event<> OnLighting;

    Ref<Gameplay::Animator2D> areaAnimator;
    Ref<SceneObject> areas;
    float areaTime = 3;  ///< Seconds from showing the patches to the end.

private:
    void Awake() override;
    void Setup(Item& owner) override;
    void LateUpdate() override;
    Routine Sequence() override;

    float stepDuration = 0;
    bool disable = false;
};

/// Hands the hits of another body of a strike to the strike.
class ElectricShockLightingReference final : public Component, public Gameplay::IOnEnterTrigger {
public:
    static void Describe(Schema<ElectricShockLightingReference>& schema);

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;

    Ref<Strike> lighting;
};

/// Strikes the units in its circle that are on screen, one strike each, up
/// to a count per volley.
class StrikeItem : public Item {
public:
    static void Describe(Schema<StrikeItem>& schema);

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteExitTriggerAction(Body2D& triggerBody, Character& character) override;
    void Shoot(int projectileCount);
    const ItemTargets& Objetives() const { return objetives; }

    float spawnRatio = 2;  ///< Seconds between volleys.
    int spawnCount = 1;
    Vec2 spawnAreaLimits{0, 0};

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    virtual Strike* StrikeTemplate() const = 0;
    /// Whether the cooldown waits for a first candidate rather than running dry.
    virtual bool WaitsForCandidates() const = 0;
    virtual void RaiseUsed() = 0;

    ItemTargets objetives;
    float lastSpawnTime = 0;
};

struct LightingRow : SpawnRow {
    LightingRow() : SpawnRow{0, 2, 0.5f} {}
    int LightingCount = 1;
    static void Describe(Schema<LightingRow>& schema);
};
using SOLightingProgression = SOItemProgressionOf<LightingRow>;

class LightingItem final : public ItemOf<SOLightingProgression, StrikeItem> {
public:
    static void Describe(Schema<LightingItem>& schema);

    static inline Event<const std::string&> OnLightingUsed;

    Ref<Lighting> lighting;

private:
    void ApplyRow(const Row& row) override;
    Strike* StrikeTemplate() const override { return lighting.Get(); }
    bool WaitsForCandidates() const override { return false; }
    void RaiseUsed() override { OnLightingUsed("Lightning"); }
};

/// The prestige form, at the template's strength.
class ElectricShockItem final : public StrikeItem {
public:
    static void Describe(Schema<ElectricShockItem>& schema);

    static inline Event<const std::string&> OnLightingUsed;

    Ref<ElectricShock> electricShock;

private:
    Strike* StrikeTemplate() const override { return electricShock.Get(); }
    bool WaitsForCandidates() const override { return true; }
    void RaiseUsed() override { OnLightingUsed("Lightning"); }
};

}  // namespace Drovenix::Items
