#pragma once

#include "game/characters/character.h"
#include "game/enemies/blackway_area.h"
#include "game/enemies/damage_area.h"
#include "game/items/item_progression.h"

namespace Drovenix::Items {

/// What the two items that drop a ground area share: on each cooldown one
/// area lands at a random point of the rectangle `spawnAreaLimits` round the
/// item, and the area does the rest. Added projectiles change nothing.
template <class Base>
class AreaSpawnerOf : public Base {
public:
    Vec2 spawnAreaLimits{3, 3};  ///< Half-width and half-height.
    float spawnRatio = 5;        ///< Seconds between areas.
    /// A value of the template that the item carries without reading it.
    float duration = 0;

protected:
    void Update() override;
    /// A copy of the area, owned by this item, at the top of the scene.
    virtual SceneObject* PlaceArea() = 0;

    float lastSpawnTime = 0;
};

struct GeiserRow {
    float Damage = 0;
    float SpawnRatio = 5;
    float Duration = 3;
    static void Describe(Schema<GeiserRow>& schema);
};
class SOGeiserProgression final : public SOItemProgressionOf<GeiserRow> {
public:
    static void Describe(Schema<SOGeiserProgression>& schema);
};

/// Opens a geyser, a ground area of its own, near the player.
class GeiserItem final : public AreaSpawnerOf<ItemOf<SOGeiserProgression>> {
public:
    static void Describe(Schema<GeiserItem>& schema);

    /// The area template's damage and duration: a level change reaches every
    /// geyser placed afterwards.
    float Damage() const { return area ? area->damage : 0; }
    void SetDamage(float value);
    float Duration() const { return area ? area->duration : 0; }
    void SetDuration(float value);
    float SpawnRatio() const { return spawnRatio; }

    Ref<Gameplay::DamageArea> area;

private:
    void ApplyRow(const Row& row) override;
    SceneObject* PlaceArea() override;
};

/// Opens a black hole near the player.
class BlackwayItem final : public AreaSpawnerOf<Item> {
public:
    static void Describe(Schema<BlackwayItem>& schema);

    Ref<Gameplay::BlackwayArea> blackwayArea;

private:
    SceneObject* PlaceArea() override;
};

}  // namespace Drovenix::Items
