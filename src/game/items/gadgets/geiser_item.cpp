/*
 * Level rows are written into a ground-area template and the spawn interval, and each placement
 * clones that template as it stands, so areas already placed keep their values.
 */
#include "game/items/gadgets/geiser_item.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<GeiserItem>();
const auto registeredTable = RegisterClass<SOGeiserProgression>("SOGeiserProgression");
}  // namespace

void GeiserRow::Describe(Schema<GeiserRow>& schema) {
    schema.Field("Damage", &GeiserRow::Damage)
        .Field("SpawnRatio", &GeiserRow::SpawnRatio)
        .Field("Duration", &GeiserRow::Duration);
}
void GeiserItem::Describe(Schema<GeiserItem>& schema) {
    schema.Base<Item>().Field("progression", &GeiserItem::progression).Field("area", &GeiserItem::area);
    DescribeSpawner(schema);
}

void GeiserItem::SetDamage(float value) {
    if (area) area->damage = value;
}
void GeiserItem::SetDuration(float value) {
    if (area) area->duration = value;
}

void GeiserItem::ApplyRow(const Row& row) {
    SetDamage(row.Damage);
    spawnRatio = row.SpawnRatio;
    SetDuration(row.Duration);
}

SceneObject* GeiserItem::PlaceArea() {
    // Without a template nothing is placed and the caller gets null.
    if (!area) return nullptr;
    // The copy has no parent, so it does not move along with the item; Setup then ties it to this
    // item.
    Gameplay::DamageArea& copy = Instantiate(*area, nullptr);
    copy.Setup(*this);
    return &copy.Object();
}

}  // namespace Drovenix::Items
