#pragma once

#include "game/common/engine.h"

namespace Brackenspire {

/// Base of the value tables of the passive abilities: one asset per use of
/// an ability, referenced from the gear and survivor catalogues. Each
/// ability's own table derives from it.
class SOPasiveValues : public DataAsset {};

}  // namespace Brackenspire
