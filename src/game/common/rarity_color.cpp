#include "game/common/rarity_color.h"

namespace Drovenix {

namespace {
const auto registered = RegisterClass<RarityColor>("RarityColor");
}

}  // namespace Drovenix
