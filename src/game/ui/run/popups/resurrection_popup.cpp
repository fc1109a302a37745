/*
 * Turns a tap, a paid video or a run-out countdown into one call of the revive or the die callback
 * given to Setup. The video paths do no reviving themselves: they raise adWatched, and the next
 * Update acts on it, while the token and give-up taps act at once. Each of these endings goes
 * through Close, which sets hiding, the flag that the taps and Update test first. Setup must hand
 * over the callbacks before an ending comes, since an empty one is skipped and the popup just
 * closes.
 */
#include "game/ui/run/popups/resurrection_popup.h"

#include <fmt/core.h>
#include <cmath>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/data/so_text.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/run_context.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/ui/kit/names.h"
#include "game/ui/run/popups/ad_gate.h"

namespace Drovenix::UI {

namespace {
// Initialising this constant runs the registration during static initialisation; the value itself
// is not read here.
const bool registered = RegisterClasses<ResurrectionPopup>();
}  // namespace

void ResurrectionPopup::Describe(Schema<ResurrectionPopup>& schema) {
    schema.Field("tokensPrice", &ResurrectionPopup::tokensPrice)
        .Field("autoCloseTime", &ResurrectionPopup::autoCloseTime)
        .Field("player", &ResurrectionPopup::player)
        .Field("counter", &ResurrectionPopup::counter)
        .Field("tokens", &ResurrectionPopup::tokens)
        .Field("rewardedAd", &ResurrectionPopup::rewardedAd)
        .Field("adText", &ResurrectionPopup::adText)
        .Field("adButton", &ResurrectionPopup::adButton)
        .Field("adButtonBackground", &ResurrectionPopup::adButtonBackground)
        .Field("adMark", &ResurrectionPopup::adMark)
        .Field("tokensButtonBackground", &ResurrectionPopup::tokensButtonBackground)
        .Field("disabledColor", &ResurrectionPopup::disabledColor)
        .Field("adReason", &ResurrectionPopup::adReason)
        .Method("WatchAD", &ResurrectionPopup::WatchAD)
        .Method("DisableADButton", &ResurrectionPopup::DisableADButton)
        .Method("UseTokens", &ResurrectionPopup::UseTokens)
        .Method("LaunchOnDie", &ResurrectionPopup::LaunchOnDie);
}

void ResurrectionPopup::Setup(std::function<void()> onRevive, std::function<void()> onDie) {
    onRevivalCallback = std::move(onRevive);
    onDieCallback = std::move(onDie);
}

// The pause is taken under this popup's own applicant name, and OnDisable gives it back under the
// same name, so the two calls must stay paired.
void ResurrectionPopup::OnEnable() {
    if (GameTime* clock = GameTime::Instance()) clock->Pause(GameTime::PauseApplicants::ResurrectionPopup);
    if (rewardedAd) {
        listening += rewardedAd->OnRewarded.Subscribe(this, &ResurrectionPopup::OnAdFinished);
        listening += rewardedAd->OnShowError.Subscribe(this, &ResurrectionPopup::OnErrorPopup);
    }
    adMark.Show(AdGate::AdsRemoved(player));
}

// Clearing the subscriptions here keeps a second showing from handling one ad answer twice, as
// OnEnable subscribes anew each time.
void ResurrectionPopup::OnDisable() {
    if (GameTime* clock = GameTime::Instance()) clock->Unpause(GameTime::PauseApplicants::ResurrectionPopup);
    listening.Clear();
}

bool ResurrectionPopup::WatchingAD() const { return rewardedAd && rewardedAd->IsVisible(); }

// The lambda only raises the flag. Once it is up, or while a video is visible, further taps ask
// for nothing.
void ResurrectionPopup::WatchAD() {
    if (hiding || adWatched || WatchingAD()) return;
    AdGate::Ask(AdGate::AdsRemoved(player), rewardedAd, adReason, [this] { adWatched = true; });
}

void ResurrectionPopup::OnAdFinished(const Services::Ads::AdReward& reward) {
    if (AdGate::Paid(reward)) adWatched = true;
}

// A video that could not be shown gives the whole countdown back.
void ResurrectionPopup::OnErrorPopup(const Services::Ads::AdError&) { startTime = Runtime::Now(); }

void ResurrectionPopup::DisableADButton() {
    if (eng::Button* button = adButton.Get()) button->SetInteractable(false);
    if (eng::Image* image = adButtonBackground.Get()) image->color = disabledColor;
    if (eng::Image* image = adMark.image.Get()) image->color = disabledColor;
    if (eng::Text* text = adText.Get()) text->color = disabledColor;
}

// The cap of 9999 is for the label alone: a balance of 12000 at price 1 reads "9999/1", while the
// test below uses the full balance.
void ResurrectionPopup::Start() {
    startTime = Runtime::Now();
    time = autoCloseTime;
    const int balance = player ? player->Data().Wallet().LifeTokens() : 0;
    if (eng::Text* text = tokens.Get()) text->SetText(fmt::format("{}/{}", std::min(balance, 9999), tokensPrice));
    if (eng::Image* image = tokensButtonBackground.Get(); image && balance < tokensPrice) {
        image->color = disabledColor;
        // The button is looked up on the background image's own object, so the two must sit
        // together for the tap to be blocked.
        if (eng::Button* button = image->Get<eng::Button>()) button->SetInteractable(false);
    }
}

void ResurrectionPopup::Update() {
    if (hiding) return;
    if (!WatchingAD()) {
        // Whole seconds are counted: with autoCloseTime 10, 3.7 seconds after startTime gives
        // elapsed 3 and shows 7. The maximum keeps a late frame from showing a negative number.
        const int elapsed = static_cast<int>(std::floor(Runtime::Now() - startTime));
        time = std::max(autoCloseTime - elapsed, 0);
        if (eng::Text* text = counter.Get()) text->SetText(std::to_string(time));
    }
    // The reward is tested before the countdown, so a video paid in the frame where time reaches 0
    // still revives, and the else keeps the die callback from running as well.
    if (adWatched) {
        adWatched = false;
        if (onRevivalCallback) onRevivalCallback();
        Close();
        if (Gameplay::GameManager* manager = Gameplay::RunContext::ManagerOf(*this)) ++manager->ResurrectionCount;
    } else if (time == 0) {
        if (onDieCallback) onDieCallback();
        Close();
    }
}

// The price is taken and saved before the revival runs. Without a player record or enough tokens
// the tap leaves the popup open and the countdown running.
void ResurrectionPopup::UseTokens() {
    if (hiding || !player) return;
    auto& wallet = player->Data().Wallet();
    if (!wallet.CanAfford(CurrencyType::LifeToken, tokensPrice)) return;
    wallet.Substract(CurrencyType::LifeToken, tokensPrice);
    player->Save();
    if (onRevivalCallback) onRevivalCallback();
    Close();
    if (Gameplay::GameManager* manager = Gameplay::RunContext::ManagerOf(*this)) ++manager->ResurrectionCount;
}

void ResurrectionPopup::LaunchOnDie() {
    if (hiding) return;
    if (onDieCallback) onDieCallback();
    Close();
}

// The flag goes up before Hide, so a tap or an Update that comes while the popup is closing finds
// it set.
void ResurrectionPopup::Close() {
    hiding = true;
    if (eng::Popup* popup = Get<eng::Popup>()) popup->Hide();
}

}  // namespace Drovenix::UI
