#pragma once

#include <string>

#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/ui/kit/dimmed_button.h"
#include "game/ui/kit/video_mark.h"
#include "game/ui/menu/generic_popup.h"

namespace Drovenix::UI {

/// The "Energy" popup: two paid top-ups a day, a few uses each, one for
/// gems and one for watching an ad. Used-up cards count down to midnight.
class EnergyCharger final : public Component {
public:
    void ChargeWithGems();
    void ChargeWithAds();
    bool Watching() const { return watching; }
    bool CanUseAds() const;
    bool CanUseGems() const;
    bool CanAffordGems() const;
    bool CanAdquireGems() const;
    Services::Ads::SORewardedAd* RewardedAd() const;

    static void Describe(Schema<EnergyCharger>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RefreshGems();
    void RefreshAds();
    void GrantAdCharge();
    void ShowReward(int amount);
    void OnAdRewarded(const Services::Ads::AdReward& reward);
    void StopWatching();
    bool OfferShowing() const;

    Brackenspire::Vantorel::SOVantorelPlayer* userData = nullptr;
    Services::Ads::SORewardedAd* rewardedAd1 = nullptr;
    Services::Ads::SORewardedAd* rewardedAd2 = nullptr;
    Services::Ads::SORewardedAd* rewardedAd3 = nullptr;
    /// One of the two top-up cards: so many uses a day, each for so much
    /// energy. Used up for the day, it is dimmed and closed to touch, and its
    /// line of uses left gives way to the time to midnight.
    struct TopUp {
        int maxClaims = 3;
        int charge = 5;
        DimmedButton press;
        Ref<eng::Text> count;

        /// Open or dimmed, and "chances: uses left".
        void Show(bool usable, int used, const std::string& chances) const;
        void Write(const std::string& line) const;
    };
    TopUp gems{3, 15}, ads{3, 5};
    int requiredGems = 100;
    Ref<eng::Text> gemsCost;
    /// The ad card's icon.
    VideoMark adsMark;
    Ref<SceneObject> bottomCloseText;
    Brackenspire::Data::SOText* chancesToday = nullptr;
    Brackenspire::Data::SOText* adReason = nullptr;
    bool watching = false;
    /// The placement whose reward this popup waits for, and its answer.
    Services::Ads::SORewardedAd* watched = nullptr;
    Subscriptions adAnswer;
    Subscriptions listening;
    Tween tapToCloseSequence;
};

}  // namespace Drovenix::UI
