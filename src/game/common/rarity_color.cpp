/*
 * Registers the component class through a constant initialised at namespace scope.
 */
#include "game/common/rarity_color.h"

namespace Drovenix {

namespace {
const bool registered = RegisterClasses<RarityColor>();
}

}  // namespace Drovenix
