#pragma once

#include <functional>
#include <string>

#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/engine.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/shop/real_offers.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/ui/kit/video_mark.h"

namespace Drovenix::UI {

/// Offered on every fifth ad request: says why the ad is offered and lets
/// the player watch it or leave. The icon shows whether a monthly card
/// removes ads.
class AdViewRemovePopup final : public Component, public Services::Ads::AdRemovalOffer {
public:
    void Setup(std::function<void()> watchAction, const std::string& description) override;
    /// Hides the popup, then runs the watch action.
    void Watch();
    /// Hides the popup; the ad count stays where it was.
    void Close();

    static void Describe(Schema<AdViewRemovePopup>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void RefreshIcon();

    Brackenspire::Data::User::SOBenefits* benefits = nullptr;
    /// A card bought or run out while the offer is up changes the icon.
    Brackenspire::Vantorel::Shop::Products::SOMonthlyCardProducts* cards = nullptr;
    Ref<Text> description;
    VideoMark adMark;
    std::function<void()> watchAction;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
