#include "game/data/ad_placement.h"

#include "engine/core/text.h"
#include "engine/ui/popup.h"
#include "game/common/notices.h"

namespace Drovenix::Services::Ads {

std::string AdReward::ToString() const { return Block + ": " + eng::ToString(Amount); }

void SOAdvertisement::ShowOrRemove(const std::string& text) {
    if ((AdCount + 1) % REMOVE != 0) {
        ++AdCount;
        Show();
        return;
    }
    Popup& popup = Popups::Get("AdViewRemove");
    if (auto* offer = popup.Object().Get<AdRemovalOffer>())
        offer->Setup(
            [this] {
                ++AdCount;
                Show();
            },
            text);
    Drovenix::Notices::Queue(popup);
}

}  // namespace Drovenix::Services::Ads
