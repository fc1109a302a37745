#pragma once

#include "game/common/engine.h"

namespace Drovenix::Weapons {

/// Base of the weapons' level tables: one row per level, applied by the
/// weapon's level setter.
class SOWeaponProgression : public DataAsset {};

}  // namespace Drovenix::Weapons
