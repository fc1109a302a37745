#include "game/common/app_state.h"

namespace Drovenix {

AppState& AppState::Get() {
    // Outlives every run: the program's own, made on first use.
    static AppState state;
    return state;
}

}  // namespace Drovenix
