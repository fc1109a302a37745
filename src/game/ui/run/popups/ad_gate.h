#pragma once

#include <functional>
#include <string>

#include "game/ui/kit/forward.h"

namespace Drovenix::UI::AdGate {

/// Whether this player bought the removal of ads.
bool AdsRemoved(const Brackenspire::Data::User::SOUserData* user);
bool AdsRemoved(const Brackenspire::Vantorel::SOVantorelPlayer* player);

/// Asks for a reward that a video pays: with ads removed `grant` runs at once,
/// otherwise the video is shown with its reason and the reward arrives later
/// on the placement's `OnRewarded`.
void Ask(bool adsRemoved, Services::Ads::SORewardedAd* ad, const Brackenspire::Data::SOText* reason,
         const std::function<void()>& grant);

/// Whether a finished video pays out.
bool Paid(const Services::Ads::AdReward& reward);

/// A button's video mark becomes the plain one when ads are removed.
void MarkButton(eng::Image* icon, bool adsRemoved, const std::string& noAdsIcon);

}  // namespace Drovenix::UI::AdGate
