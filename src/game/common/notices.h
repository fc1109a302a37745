#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/popup.h"
#include "game/common/app_state.h"
#include "game/common/engine.h"

namespace Drovenix::UI {

BRACKEN_ENUM(GenericButtonColor, int, blue, grey, green, orange, purple, yellow, red, white);

}  // namespace Drovenix::UI

namespace Drovenix {

/// A message to the player from below the screens (the saves, the back-end,
/// the shop): a title, a text and a row of buttons. Every button runs its own
/// action (or none) and then closes the message.
struct Notice {
    struct Button {
        std::function<void()> action;  ///< empty: the button only closes
        UI::GenericButtonColor color = UI::GenericButtonColor::blue;
        std::string text;
    };

    std::string title;
    std::string content;
    std::vector<Button> buttons;
    /// In a run the clock stands still while the player reads, as under any
    /// of the run's popups.
    bool holdsTheRun = false;
};

/// How a notice goes up: at once, above whatever is open, or in the popup
/// queue after what already waits there.
enum class NoticeWay { Now, Queued };

/// Puts notices up for the folders that know no screen. The message popup
/// fills `AppState::noticeShower`; the folders below ask here and get the
/// popup back, to follow or hide it.
class Notices final {
public:
    using Shower = Popup& (*)(const Notice& notice, NoticeWay way);

    /// Throws when nothing can show a notice, or the popup cannot be had.
    static Popup& Show(const Notice& notice, NoticeWay way);
    /// A message with one closing button, queued.
    static Popup& Tell(const std::string& title, const std::string& content, const std::string& action);
};

}  // namespace Drovenix
