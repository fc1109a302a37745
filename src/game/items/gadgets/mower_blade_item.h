#pragma once

#include <vector>

#include "game/items/item_hit.h"
#include "game/items/item_progression.h"

namespace Drovenix::Items {

/// One blade circling its item's position, spinning about itself and cutting
/// whatever it sweeps through.
class MowerBlade final : public Component, public Gameplay::IOnEnterTrigger {
public:
    static void Describe(Schema<MowerBlade>& schema);

    void Setup(Item& owner, SceneObject& centreObject, int bladeCount, int index, float sizeFactor, float orbitRadius);
    /// At the end of the frame.
    void DestroyBlade();
    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;

    float FirstAngle() const { return firstAngle; }

    Ref<Body2D> body;
    float radius = 0;
    float localRotationSpeed = 0;   ///< Degrees per second.
    float globalRotationSpeed = 0;  ///< Radians per second.
    float damage = 0;
    Vec2 offset{0, 0};
    float angle = 0;  ///< Radians travelled.

private:
    void Update() override;
    void Place();

    float firstAngle = 0;
    Ref<SceneObject> centre;
    ItemSource item;
    static constexpr float bodyRadiusBase = 0.7f;
};

/// The blades of one item: created together around the item, destroyed
/// together, and rebuilt whenever the count of added projectiles changes.
class BladeRing : public Item {
public:
    static void Describe(Schema<BladeRing>& schema);

    static inline Event<> OnMowerBladeActivation;

    int ProjectilesAdded() const override { return projectilesAdded; }
    void SetProjectilesAdded(int value) override;
    const std::vector<Ref<MowerBlade>>& Blades() const { return blades; }

    Ref<MowerBlade> blade;
    int count = 0;
    float transistorScaleFactor = 0;
    float damage = 0;
    float sizeFactor = 1;
    float spinRadius = 0;

protected:
    void OnDestroy() override;
    /// Creates `count` + added blades; false when the item may not build yet.
    virtual bool CreateBlades();
    virtual void DestroyBlades();

    std::vector<Ref<MowerBlade>> blades;
};

struct MowerBladeRow {
    int BladeCount = 0;
    float EnabledTime = 0;
    float DisabledTime = 0;
    float Damage = 0;
    float SizeFactor = 1;
    float SpinRadius = 0;
    static void Describe(Schema<MowerBladeRow>& schema);
};
using SOMowerBladeProgression = SOItemProgressionOf<MowerBladeRow>;

/// Blades that come out for a while and rest for the item's cooldown; they
/// grow with the level table. Gained, it first rests a whole off phase.
class MowerBladeItem final : public ItemOf<SOMowerBladeProgression, BladeRing> {
public:
    static void Describe(Schema<MowerBladeItem>& schema);

    bool BladesEnabled() const { return bladesEnabled; }

    float enabledTime = 0;   ///< Seconds.
    float disabledTime = 0;  ///< Seconds.

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void ApplyRow(const Row& row) override;
    bool CreateBlades() override;
    void DestroyBlades() override;

    bool bladesEnabled = false;
    bool ready = false;
    float lastEnabledTime = 0;
    float lastDisabledTime = 0;
};

/// Blades that stay out for good, with the template's values; the first set
/// comes a second of real time after the item is gained.
class ThresherItem final : public BladeRing {
public:
    static void Describe(Schema<ThresherItem>& schema);

private:
    void Awake() override;
};

}  // namespace Drovenix::Items
