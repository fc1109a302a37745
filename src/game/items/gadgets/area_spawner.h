#pragma once

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/items/item.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

/// What the items that drop a ground area share: on each cooldown one area
/// lands at a random point of the rectangle `spawnAreaLimits` round the
/// item, and the area does the rest. Added projectiles change nothing.
template <class Base>
class AreaSpawnerOf : public Base {
public:
    Vec2 spawnAreaLimits{3, 3};  ///< Half-width and half-height.
    float spawnRatio = 5;        ///< Seconds between areas.
    /// A value of the template that the item carries without reading it.
    float duration = 0;

protected:
    template <class Spawner>
    static void DescribeSpawner(Schema<Spawner>& schema) {
        schema.Field("spawnAreaLimits", &Spawner::spawnAreaLimits)
            .Field("spawnRatio", &Spawner::spawnRatio)
            .Field("duration", &Spawner::duration);
    }

    void Update() override {
        if (!this->AttackDue(lastSpawnTime, spawnRatio)) return;
        lastSpawnTime = Gameplay::GameNow();
        SceneObject* placed = PlaceArea();
        if (!placed) return;
        const Vec3 at = this->Object().Position();
        const float x = eng::Random::Range(at.x - spawnAreaLimits.x, at.x + spawnAreaLimits.x);
        const float y = eng::Random::Range(at.y - spawnAreaLimits.y, at.y + spawnAreaLimits.y);
        placed->SetPosition(Vec3{x, y, 0});
    }

    /// A copy of the area, owned by this item, at the top of the scene.
    virtual SceneObject* PlaceArea() = 0;

    float lastSpawnTime = 0;
};

}  // namespace Drovenix::Items
