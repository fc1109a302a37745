#pragma once

#include <string_view>

#include "game/common/app_state.h"

namespace Drovenix {

/// A named moment of the game's own work that a test tool may stop the game
/// at, as a phone would kill it there: a purchase answered by the back-end and
/// not yet granted. The game installs nothing, so passing one costs a check.
class Checkpoints final {
public:
    using Handler = void (*)(std::string_view name);

    static void Install(Handler handler) { AppState::Get().checkpointHandler = handler; }
    static void Pass(std::string_view name) {
        if (Handler handler = AppState::Get().checkpointHandler) handler(name);
    }
};

}  // namespace Drovenix
