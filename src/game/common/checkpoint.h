#pragma once

#include <string_view>

namespace Drovenix {

/// A named moment of the game's own work that a test tool may stop the game
/// at, as a phone would kill it there: a purchase answered by the back-end and
/// not yet granted. The game installs nothing, so passing one costs a check.
class Checkpoints final {
public:
    using Handler = void (*)(std::string_view name);

    static void Install(Handler handler) { handler_ = handler; }
    static void Pass(std::string_view name) {
        if (handler_) handler_(name);
    }

private:
    static inline Handler handler_ = nullptr;
};

}  // namespace Drovenix
