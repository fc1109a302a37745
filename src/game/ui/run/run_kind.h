#pragma once

#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"
#include "game/data/records/map.h"

/// What kind of run `in` plays in, as the run's screens ask it: outside a run
/// (the menu, a test without the run scene) a regular map in the normal mode.
namespace Drovenix::UI::RunKind {
Brackenspire::Data::MapType Map(const Component& in);
Brackenspire::Data::GameMode Mode(const Component& in);
}  // namespace Drovenix::UI::RunKind
