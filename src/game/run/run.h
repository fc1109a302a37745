#pragma once

#include "game/common/assets_fwd.h"
#include "game/common/character_fwd.h"
#include "game/run/tables/so_levels_data.h"

/// The run under way, reached from anywhere: each is null outside a run
/// (the menu, a scene between runs, a test without the run scene) or before
/// the run has made it, so that no caller guards the controller itself.
namespace Drovenix::Gameplay::Run {

GameManager* Manager();
/// The run has started: its clock counts and its survivor plays.
bool Started();
/// The saved run this one resumed, or null for a fresh run.
const SOResumeGameplayData* Snapshot();
/// The survivor, once the run has made it.
Player* ThePlayer();
/// The run's stat sheet.
GameplayStats* Sheet();
/// The run's player data: level, experience, gold, gear and bonuses.
Brackenspire::Data::Gameplay::SOPlayerData* Data();
/// The table row of the map the run plays.
SOLevelsData::MapData* MapData();
/// The run plays a map of this type.
bool OnMap(Brackenspire::Data::MapType type);
/// Seconds of game time the run has lasted, or 0 outside a run.
float ElapsedGameTime();
/// Seconds of real time since the run began, or 0 outside a run.
float ElapsedRealTime();

}  // namespace Drovenix::Gameplay::Run
