/*
 * Drops ground areas round an item on its attack cooldown. The shared Update checks the cooldown,
 * asks the derived item's PlaceArea for a copy and moves that copy to a random point. PlaceArea
 * instantiates the template and hands the copy its item through Setup. A geyser's level row
 * changes both the area template and the spawn interval; the black hole item takes no row.
 */
#include "game/items/gadgets/area_spawning_items.h"

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {

namespace {
const auto registeredGeiser = RegisterClass<GeiserItem>("GeiserItem");
const auto registeredBlackway = RegisterClass<BlackwayItem>("BlackwayItem");
const auto registeredTable = RegisterClass<SOGeiserProgression>("SOGeiserProgression");

template <class Spawner>
void DescribeSpawner(Schema<Spawner>& schema) {
    schema.Field("spawnAreaLimits", &Spawner::spawnAreaLimits)
        .Field("spawnRatio", &Spawner::spawnRatio)
        .Field("duration", &Spawner::duration);
}
}  // namespace

template <class Base>
void AreaSpawnerOf<Base>::Update() {
    if (!this->AttackDue(lastSpawnTime, spawnRatio)) return;
    // Stamped before PlaceArea, so an item with no area set uses up its interval instead of trying
    // again every frame.
    lastSpawnTime = Gameplay::GameNow();
    SceneObject* placed = PlaceArea();
    if (!placed) return;
    const Vec3 at = this->Object().Position();
    // The limits reach out to both sides: 3 round an item at x = 10 draws from 7 to 13.
    const float x = eng::Random::Range(at.x - spawnAreaLimits.x, at.x + spawnAreaLimits.x);
    const float y = eng::Random::Range(at.y - spawnAreaLimits.y, at.y + spawnAreaLimits.y);
    placed->SetPosition(Vec3{x, y, 0});
}

template class AreaSpawnerOf<ItemOf<SOGeiserProgression>>;
template class AreaSpawnerOf<Item>;

void GeiserRow::Describe(Schema<GeiserRow>& schema) {
    schema.Field("Damage", &GeiserRow::Damage)
        .Field("SpawnRatio", &GeiserRow::SpawnRatio)
        .Field("Duration", &GeiserRow::Duration);
}
void SOGeiserProgression::Describe(Schema<SOGeiserProgression>& schema) {
    schema.Field("Stats", &SOGeiserProgression::Stats);
}

void GeiserItem::Describe(Schema<GeiserItem>& schema) {
    schema.Base<Item>().Field("progression", &GeiserItem::progression).Field("area", &GeiserItem::area);
    DescribeSpawner(schema);
}

void GeiserItem::SetDamage(float value) {
    if (area) area->damage = value;
}
// Writes to the area template and leaves the inherited `duration` field as it was.
void GeiserItem::SetDuration(float value) {
    if (area) area->duration = value;
}

void GeiserItem::ApplyRow(const Row& row) {
    SetDamage(row.Damage);
    spawnRatio = row.SpawnRatio;
    SetDuration(row.Duration);
}

// Null means that no template is set, and Update then has nothing to position.
SceneObject* GeiserItem::PlaceArea() {
    if (!area) return nullptr;
    Gameplay::DamageArea& copy = Instantiate(*area, nullptr);
    copy.Setup(*this);
    return &copy.Object();
}

void BlackwayItem::Describe(Schema<BlackwayItem>& schema) {
    schema.Base<Item>().Field("blackwayArea", &BlackwayItem::blackwayArea);
    DescribeSpawner(schema);
}

SceneObject* BlackwayItem::PlaceArea() {
    if (!blackwayArea) return nullptr;
    Gameplay::BlackwayArea& copy = Instantiate(*blackwayArea, nullptr);
    copy.Setup(*this);
    return &copy.Object();
}

}  // namespace Drovenix::Items
