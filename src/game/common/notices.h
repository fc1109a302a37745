#pragma once

#include <functional>
#include <string>
#include <string_view>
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

/// What the screens put up for the folders below them: a notice in the
/// message popup, or a popup such a folder fetched by name and filled
/// through a small interface that the popup's own part fills in.
class NoticeBoard {
public:
    virtual Popup& Show(const Notice& notice, NoticeWay way) = 0;
    /// In the popup queue, after what already waits there.
    virtual void Queue(Popup& popup) = 0;
    /// At once, above the queue.
    virtual void OnTop(Popup& popup) = 0;

protected:
    ~NoticeBoard() = default;
};

/// A waiting popup ("Loading", "Purchasing") as a folder below the screens
/// fills it: the reason line under its spinner.
class WaitingLine {
public:
    virtual void Setup(const std::string& reason) = 0;

protected:
    ~WaitingLine() = default;
};

/// Puts notices and popups up for the folders that know no screen. The
/// message popup installs `AppState::noticeBoard`; the folders below ask here and get the
/// popup back, to follow or hide it.
class Notices final {
public:
    /// Throws when nothing can show a notice, or the popup cannot be had.
    static Popup& Show(const Notice& notice, NoticeWay way);
    /// A message with one closing button, queued.
    static Popup& Tell(const std::string& title, const std::string& content, const std::string& action);
    /// A waiting popup ("Loading", "Purchasing") fetched by name with its
    /// reason line, not yet shown.
    static Popup& Waiting(std::string_view name, const std::string& reason);
    /// A filled popup, queued; shown at once where no screens are.
    static void Queue(Popup& popup);
    /// A filled popup above the queue; shown at once where no screens are.
    static void OnTop(Popup& popup);
};

}  // namespace Drovenix
