/*
 * Polls the game clock each update and raises one event when its whole minute passes the highest
 * one seen.
 */
#include "game/run/gameplay_analytics.h"

#include <cmath>

#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_player_data.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<GameplayAnalytics>();
}

void GameplayAnalytics::Update() {
    const GameTime* clock = GameTime::Instance();
    if (!clock) return;
    const int minute = static_cast<int>(std::floor(clock->CurrentTime() / 60.0f));
    // At 125 seconds the minute is 2. The mark starts at 0, so the opening minute is not
    // announced.
    if (minute <= lastRegisteredMinute) return;
    lastRegisteredMinute = minute;
    const auto* playerData = RunContext::DataOf(*this);
    if (OnMinuteElapsed.HasSubscribers()) OnMinuteElapsed(minute, playerData ? playerData->Level() : 0);
}

}  // namespace Drovenix::Gameplay
