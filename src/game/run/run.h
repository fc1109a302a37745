#pragma once

#include "game/common/assets_fwd.h"

namespace Drovenix::Gameplay {
class GameManager;
class GameplayStats;
class Player;
}  // namespace Drovenix::Gameplay

/// The run under way, reached from anywhere: each is null outside a run
/// (the menu, a scene between runs, a test without the run scene) or before
/// the run has made it, so that no caller guards the controller itself.
namespace Drovenix::Gameplay::Run {

GameManager* Manager();
/// The survivor, once the run has made it.
Player* ThePlayer();
/// The run's stat sheet.
GameplayStats* Sheet();
/// The run's player data: level, experience, gold, gear and bonuses.
Brackenspire::Data::Gameplay::SOPlayerData* Data();

}  // namespace Drovenix::Gameplay::Run
