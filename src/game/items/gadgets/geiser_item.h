#pragma once

#include "game/enemies/damage_area.h"
#include "game/items/gadgets/area_spawner.h"
#include "game/items/item_progression.h"

namespace Drovenix::Items {

struct GeiserRow {
    float Damage = 0;
    float SpawnRatio = 5;
    float Duration = 3;
    static void Describe(Schema<GeiserRow>& schema);
};
using SOGeiserProgression = SOItemProgressionOf<GeiserRow>;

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

}  // namespace Drovenix::Items
