#pragma once

#include "engine/core/enum.h"
#include "game/data/records/map.h"

namespace Brackenspire::Data {

BRACKEN_ENUM(GameMode, int, Normal, Beacon, Harvest)
BRACKEN_ENUM(GameOutcome, int, Interrupted, Lost, Won)

/// The summary of a finished or abandoned run, passed with the run's end event.
struct EndGameData {
    Data::Map map;
    GameMode mode = GameMode::Normal;
    GameOutcome outcome = GameOutcome::Interrupted;
    float gameTime = 0;  ///< Seconds of game clock.
    float realTime = 0;  ///< Seconds of real time.

    EndGameData(Data::Map map, GameMode mode, GameOutcome outcome, float gameTime, float realTime)
        : map(map), mode(mode), outcome(outcome), gameTime(gameTime), realTime(realTime) {}
};

}  // namespace Brackenspire::Data
