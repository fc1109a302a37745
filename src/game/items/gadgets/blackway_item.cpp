#include "game/items/gadgets/blackway_item.h"

namespace Drovenix::Items {

namespace {
const auto registered = RegisterClass<BlackwayItem>("BlackwayItem");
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
