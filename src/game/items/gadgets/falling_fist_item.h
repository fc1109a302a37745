#pragma once

#include "game/characters/animator_2d.h"
#include "game/items/item.h"
#include "game/items/item_progression.h"

namespace Drovenix::Items {

/// One fist out of the sky: it marks its landing point, falls on the game
/// clock, lands with its "End" animation and, a fifth of the way into it,
/// strikes every unit that touched the impact; then it goes.
class FallingFist final : public Component, public Gameplay::IOnTrigger {
public:
    static void Describe(Schema<FallingFist>& schema);

    /// Raised once per fist as it lands.
    static inline Event<> OnFistFall;

    /// Prepares a fist just placed `height` above its landing point.
    void Setup(float height);

    void ExecuteEnterTriggerAction(Body2D& triggerBody, Character& character) override;
    void ExecuteTriggerAction(Body2D&, Character&) override {}
    void ExecuteExitTriggerAction(Body2D&, Character&) override {}

    bool Ending() const { return ending; }
    bool Struck() const { return struck; }
    float Height() const { return height; }
    Body2D* ImpactBody() const { return body.Get(); }

    float speed = 10;  ///< World units per second of game time.
    float damage = 0;
    Ref<Gameplay::Animator2D> animator;
    Ref<Body2D> body;  ///< The impact circle, off until the fist lands.
    Ref<SceneObject> redPoint;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    Routine Impact(float length);

    float height = 0;
    bool ending = false;
    bool struck = false;
    ItemTargets objetives;
};

struct FallingFistRow : SpawnRow {
    FallingFistRow() : SpawnRow{0, 3, 1} {}
    int FistCount = 1;
    static void Describe(Schema<FallingFistRow>& schema);
};
using SOFallingFistProgression = SOItemProgressionOf<FallingFistRow>;

/// Drops a volley of fists on random points of the rectangle
/// `spawnAreaLimits` round the item, one volley per cooldown.
class FallingFistItem final : public ItemOf<SOFallingFistProgression> {
public:
    static void Describe(Schema<FallingFistItem>& schema);

    /// The fist template's damage and impact radius: a level change reaches
    /// every fist made afterwards.
    float Damage() const { return fist ? fist->damage : 0; }
    void SetDamage(float value);
    float AreaRadius() const;
    void SetAreaRadius(float value);
    float SpawnRatio() const { return spawnRatio; }
    int SpawnCount() const { return spawnCount; }

    Ref<FallingFist> fist;
    Vec2 spawnAreaLimits{3, 4};  ///< Half-width and half-height.
    float spawnRatio = 3;        ///< Seconds between volleys.
    int spawnCount = 1;
    float height = 8;

private:
    void Update() override;
    void ApplyRow(const Row& row) override;

    float lastSpawnTime = 0;
};

}  // namespace Drovenix::Items
