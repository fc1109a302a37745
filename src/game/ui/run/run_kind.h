#pragma once

#include "game/data/records/end_game_data.h"
#include "game/data/records/map.h"

/// What kind of run is under way, as the run's screens ask it: outside a run
/// (the menu, a test without the run scene) a regular map in the normal mode.
namespace Drovenix::UI::RunKind {
Brackenspire::Data::MapType Map();
Brackenspire::Data::GameMode Mode();
}  // namespace Drovenix::UI::RunKind
