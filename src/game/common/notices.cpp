/*
 * Forwards notices and popups to the board held in AppState. Show, and Tell through it, throw
 * without a board, while Queue and OnTop then show the popup directly.
 */
#include "game/common/notices.h"

#include <stdexcept>

namespace Drovenix {

Popup& Notices::Show(const Notice& notice, NoticeWay way) {
    NoticeBoard* board = AppState::Get().noticeBoard;
    if (!board) throw std::runtime_error("nothing shows notices to the player");
    return board->Show(notice, way);
}

Popup& Notices::Waiting(std::string_view name, const std::string& reason) {
    Popup& popup = Popups::Get(name);
    // A popup without a WaitingLine part is returned as it is, and the reason is dropped.
    if (auto* line = popup.Get<WaitingLine>()) line->Setup(reason);
    return popup;
}

void Notices::Queue(Popup& popup) {
    if (NoticeBoard* board = AppState::Get().noticeBoard)
        board->Queue(popup);
    else
        popup.Show();
}

void Notices::OnTop(Popup& popup) {
    if (NoticeBoard* board = AppState::Get().noticeBoard)
        board->OnTop(popup);
    else
        popup.Show();
}

Popup& Notices::Tell(const std::string& title, const std::string& content, const std::string& action) {
    // The null action makes a button that only closes the message.
    return Show({.title = title, .content = content, .buttons = {{nullptr, UI::GenericButtonColor::blue, action}}},
                NoticeWay::Queued);
}

}  // namespace Drovenix
