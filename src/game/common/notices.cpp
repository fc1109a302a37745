#include "game/common/notices.h"

#include <stdexcept>

namespace Drovenix {

Popup& Notices::Show(const Notice& notice, NoticeWay way) {
    const Shower shower = AppState::Get().noticeShower;
    if (!shower) throw std::runtime_error("nothing shows notices to the player");
    return shower(notice, way);
}

Popup& Notices::Tell(const std::string& title, const std::string& content, const std::string& action) {
    return Show({.title = title, .content = content, .buttons = {{nullptr, UI::GenericButtonColor::blue, action}}},
                NoticeWay::Queued);
}

}  // namespace Drovenix
