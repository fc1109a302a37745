/*
 * Supplies the inherited spawner with a copy of the black hole area, set up with this item as its
 * owner, or with null when no area is set, so that nothing lands.
 */
#include "game/items/gadgets/blackway_item.h"

namespace Drovenix::Items {

namespace {
const bool registered = RegisterClasses<BlackwayItem>();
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
