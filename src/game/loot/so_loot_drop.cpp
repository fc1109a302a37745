#include "game/loot/so_loot_drop.h"

namespace Drovenix::Loot {

namespace {
const auto registered = RegisterClass<SOLootDrop>("SOLootDrop");
}

void SOLootDrop::Describe(Schema<SOLootDrop>&) {}

std::vector<Ref<SceneObject>> SOLootDrop::GetLoot() { return {}; }

}  // namespace Drovenix::Loot
