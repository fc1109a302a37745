/*
 * A reward is either granted at once or asked for through a video, depending on whether the
 * profile has ads removed. Missing user or player data counts as ads not removed.
 */
#include "game/ui/run/popups/ad_gate.h"

#include "engine/ui/widgets/image.h"
#include "game/backend/so_vantorel_player.h"
#include "game/data/so_text.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_user_data.h"
#include "game/shop/so_rewarded_ad.h"

namespace Drovenix::UI::AdGate {

bool AdsRemoved(const Brackenspire::Data::User::SOUserData* user) { return user && user->Benefits().Get().RemoveAds(); }

bool AdsRemoved(const Brackenspire::Vantorel::SOVantorelPlayer* player) {
    return player && AdsRemoved(&player->Data());
}

bool Paid(const Services::Ads::AdReward& reward) { return reward.Amount > 0; }

void MarkButton(eng::Image* icon, bool adsRemoved, const std::string& noAdsIcon) {
    if (icon && adsRemoved) icon->sprite = noAdsIcon;
}

// The video branch does not call grant, so the caller must listen for the ad's reward itself.
// Without an ad, nothing happens in that branch.
void Ask(bool adsRemoved, Services::Ads::SORewardedAd* ad, const Brackenspire::Data::SOText* reason,
         const std::function<void()>& grant) {
    if (adsRemoved)
        grant();
    else if (ad)
        ad->ShowOrRemove(Brackenspire::Data::SOText::Of(reason));
}

}  // namespace Drovenix::UI::AdGate
