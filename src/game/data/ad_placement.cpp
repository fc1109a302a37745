/*
 * Decides per request between showing the ad at once and queueing the offer to remove ads.
 */
#include "game/data/ad_placement.h"

#include "engine/core/text.h"
#include "engine/ui/popup.h"
#include "game/common/app_state.h"
#include "game/common/notices.h"

namespace Drovenix::Services::Ads {

std::string AdReward::ToString() const { return Block + ": " + eng::ToString(Amount); }

void SOAdvertisement::ShowOrRemove(const std::string& text) {
    // From a count of 0, the counts 0 to 3 show and move on; at 4, (4 + 1) % 5 is 0, so the offer
    // comes back on each request until its watch action raises the count to 5.
    if ((Drovenix::AppState::Get().adCount + 1) % REMOVE != 0) {
        ++Drovenix::AppState::Get().adCount;
        Show();
        return;
    }
    Popup& popup = Popups::Get("AdViewRemove");
    if (auto* offer = popup.Object().Get<AdRemovalOffer>())
        offer->Setup(
            [this] {
                ++Drovenix::AppState::Get().adCount;
                Show();
            },
            text);
    Drovenix::Notices::Queue(popup);
}

}  // namespace Drovenix::Services::Ads
