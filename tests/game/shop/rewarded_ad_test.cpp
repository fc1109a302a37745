/*
 * Runs a rewarded ad placement from the game's content against the local ad service and checks the
 * rewards, errors and popups that come out of it. The fixture installs the service first, then an
 * empty scene with a popup manager, then loads the placement and attaches listeners that add up
 * rewards and collect error messages. A test sets how the service should behave, asks for an ad
 * and lets frames pass with Wait before it looks at the results, because loading and popups take
 * time.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/scene/runtime.h"
#include "engine/ui/popup.h"
#include "game/common/app_state.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/ui/menu/generic_popup.h"
#include "game/ui/menu/popup_manager.h"
#include "game/ui/shop/ad_view_remove_popup.h"
#include "platform/ad_panel.h"
#include "platform/ad_service.h"
#include "support/game_content.h"

namespace Drovenix::Services::Ads {
namespace {

/// A real placement over the local ad service, with the game's popups.
class RewardedAds : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        auto local = std::make_unique<Platform::LocalAdService>();
        // Taken before the ownership moves into AdService, so that the tests can still steer the
        // service.
        service = local.get();
        Platform::AdService::Install(std::move(local));
        Runtime::ResetActive();
        Runtime::Active().CreateObject("Popups").Add<Drovenix::UI::PopupManager>();
        // The fifth-request rule reads this shared count, so it has to start from zero for the
        // requests below to add up.
        Drovenix::AppState::Get().adCount = 0;
        ad = &Assets::Load<SOMediationRewardedAd>("data/ads/revive");
        ad->OnRewarded.Add(this, [this](const AdReward& reward) { rewards += static_cast<int>(reward.Amount); });
        ad->OnShowError.Add(this, [this](const AdError& error) { errors.push_back(error.Message); });
    }
    void TearDown() override {
        // Scene and assets are taken down while the service is still installed; the service goes
        // last.
        Runtime::Shutdown();
        Assets::UnloadAll();
        Platform::AdService::Install(nullptr);
    }

    static Popup* Open(const std::string& name) {
        // A popup already on its way out is passed over, so null means closed or closing.
        for (Popup* popup : Popups::Open())
            if (popup->Object().Name() == name && !popup->IsHiding()) return popup;
        return nullptr;
    }
    /// Long enough for a load and the popups' springs.
    static void Wait() { Runtime::Advance(60); }

    Platform::LocalAdService* service = nullptr;
    SOMediationRewardedAd* ad = nullptr;
    int rewards = 0;
    std::vector<std::string> errors;
};

TEST_F(RewardedAds, EveryFifthRequestOffersRemovingAdsAndTheCountWaitsForAWatch) {
    service->WatchWith(true);
    // Requests one to four go straight to an ad and pay one reward each; the fifth makes the offer
    // instead.
    for (int i = 0; i < 4; ++i) {
        ad->ShowOrRemove("Revive");
        Wait();
    }
    EXPECT_EQ(rewards, 4);

    // Left without watching: the next request offers again.
    ad->ShowOrRemove("Revive");
    Wait();
    ASSERT_TRUE(Open("AdViewRemove"));
    // Closing the offer pays nothing and leaves the count where it was, which is why the very next
    // request offers again.
    Open("AdViewRemove")->Object().Get<Drovenix::UI::AdViewRemovePopup>()->Close();
    Wait();
    ad->ShowOrRemove("Revive");
    Wait();
    ASSERT_TRUE(Open("AdViewRemove"));
    EXPECT_EQ(rewards, 4);

    // Watched from the offer: the count resumes, and the tenth offers again.
    Open("AdViewRemove")->Object().Get<Drovenix::UI::AdViewRemovePopup>()->Watch();
    Wait();
    EXPECT_EQ(rewards, 5);
    for (int i = 0; i < 4; ++i) {
        ad->ShowOrRemove("Revive");
        Wait();
    }
    EXPECT_EQ(rewards, 9);
    ad->ShowOrRemove("Revive");
    Wait();
    EXPECT_TRUE(Open("AdViewRemove"));
    EXPECT_FALSE(Open("Loading"));
}

TEST_F(RewardedAds, AnAdClosedEarlyLeavesTheNextRewardReportedOnce) {
    service->WatchWith(false);
    ad->Show();
    Wait();
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(ad->IsVisible());

    service->WatchWith(true);
    // Exactly one reward is expected here. A listener left behind by the unfinished first ad would
    // make it two.
    ad->Show();
    Wait();
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(Open("Loading"));
}

TEST_F(RewardedAds, WithoutAnAdTheLoadingPopupClosesAndTheFailureIsReported) {
    service->SetAvailable(false);
    ad->Show();
    // Checked before a single frame has run: the placement counts as visible from the call itself,
    // while it is still loading.
    EXPECT_TRUE(ad->IsVisible());
    Wait();
    EXPECT_FALSE(ad->IsVisible());
    EXPECT_FALSE(Open("Loading"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(rewards, 0);

    // A later ad, once one is available, rewards once and not through a stale wait.
    service->SetAvailable(true);
    service->WatchWith(true);
    ad->Show();
    Wait();
    EXPECT_EQ(rewards, 1);

    // Showing fails: reported, and nothing is left on screen.
    service->FailShowWith("The video could not play");
    ad->Show();
    Wait();
    EXPECT_EQ(errors.back(), "The video could not play");
    EXPECT_FALSE(Open("Loading"));
}

TEST_F(RewardedAds, ALoadingPopupClosedWhileItWaitsInTheQueueNeverAppears) {
    // This message holds the screen, so the loading popup must queue behind it and the load fails
    // while it is still waiting.
    Drovenix::UI::GenericPopup::ShowMessage("Earlier", "A message ahead in the queue", "OK");
    service->SetAvailable(false);
    ad->Show();
    Wait();
    ASSERT_EQ(errors.size(), 1u);
    Open("GenericPopup")->Hide();
    Wait();
    EXPECT_FALSE(Open("Loading"));
    // An empty queue shows that the loading popup's entry was removed, not just delayed.
    EXPECT_EQ(Drovenix::UI::PopupManager::Instance()->Waiting(), 0u);
}

TEST_F(RewardedAds, ThePanelRewardsWhenWatchedToItsEndAndNotWhenClosed) {
    // WatchWith is not called in this test, so the service puts up its panel and the ad ends by
    // the panel's own running time or by Close.
    ad->Show();
    Wait();
    ASSERT_TRUE(Open("AdPanel"));
    Runtime::Advance(4 * 60);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(Open("AdPanel"));
    EXPECT_FALSE(Open("Loading"));

    ad->Show();
    Wait();
    ASSERT_TRUE(Open("AdPanel"));
    Open("AdPanel")->Object().Get<Platform::AdPanel>()->Close();
    Wait();
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(Open("Loading"));
}

}  // namespace
}  // namespace Drovenix::Services::Ads
