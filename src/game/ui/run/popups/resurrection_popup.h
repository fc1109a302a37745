#pragma once

#include <functional>
#include <string>

#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/run/run_screens.h"
#include "game/ui/kit/video_mark.h"

namespace Drovenix::UI {

/// The offer to revive when the player falls with no free resurrection
/// left: watch a video or pay life tokens, or give up, with a countdown
/// that gives up on its own and stands still while a video plays. It holds the game clock while it is open and runs
/// exactly one of its two actions per showing; taps made while it closes do nothing.
class ResurrectionPopup final : public Component, public Gameplay::RevivalOffer {
public:
    static void Describe(Schema<ResurrectionPopup>& schema);

    void Setup(std::function<void()> onRevive, std::function<void()> onDie) override;
    void UseTokens();
    void LaunchOnDie();
    void WatchAD();
    void DisableADButton();
    void OnAdFinished(const Services::Ads::AdReward& reward);
    void OnErrorPopup(const Services::Ads::AdError& error);
    /// The video is on screen.
    bool WatchingAD() const;

    int tokensPrice = 1;
    int autoCloseTime = 10;  ///< Seconds.
    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Ref<eng::Text> counter;
    Ref<eng::Text> tokens;
    Services::Ads::SORewardedAd* rewardedAd = nullptr;
    Ref<eng::Text> adText;
    Ref<eng::Button> adButton;
    Ref<eng::Image> adButtonBackground;
    VideoMark adMark;
    /// Greyed out, as the video's button is, while the tokens cannot pay.
    Ref<eng::Image> tokensButtonBackground;
    Color disabledColor{0.6f, 0.6f, 0.6f, 1};
    Brackenspire::Data::SOText* adReason = nullptr;

private:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Close();

    double startTime = 0;
    int time = 0;
    bool hiding = false;
    bool adWatched = false;
    std::function<void()> onRevivalCallback;
    std::function<void()> onDieCallback;
    Subscriptions listening;  ///< The ad's answer while the popup shows.
};

}  // namespace Drovenix::UI
