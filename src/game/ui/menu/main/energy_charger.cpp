/*
 * Sells energy through two cards, one paid in gems and one by watching an ad, each with its own
 * daily limit. The used counts live in the player's energy data and the prices and limits here, so
 * the `CanUse` methods compare the two afresh on each call. A gem purchase finishes within
 * `ChargeWithGems`, while an ad opens a watch that `OnAdRewarded`, a show error, `Update` or
 * `OnDisable` closes through `StopWatching`. `Update` also replaces the text of a used-up card
 * with a countdown.
 */
#include "game/ui/menu/main/energy_charger.h"

#include <fmt/core.h>

#include "engine/ui/canvas.h"
#include "engine/ui/popup.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/online_date_time.h"
#include "game/data/so_text.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_energy.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/generic_popup.h"
#include "game/ui/menu/main/popups/get_currency_popup.h"
#include "game/ui/menu/popup_manager.h"
#include "game/ui/shop/ad_view_remove_popup.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<EnergyCharger>();
using Brackenspire::TutorialStep;
using Drovenix::OnlineDateTime;
using Services::Ads::AdError;
using Services::Ads::AdReward;
using Services::Ads::SORewardedAd;
}  // namespace

// A card used up for the day is dimmed and can't be pressed.
void EnergyCharger::TopUp::Show(bool usable, int used, const std::string& chances) const {
    press.SetUsable(usable);
    // Shows what is left, not what is used: with a limit of 3 and one use, the line ends in 2.
    Write(fmt::format("{}: {}", chances, maxClaims - used));
}

void EnergyCharger::TopUp::Write(const std::string& line) const {
    if (eng::Text* text = count.Get()) text->SetText(line);
}

void EnergyCharger::Describe(Schema<EnergyCharger>& schema) {
    // A field with several member pointers is reached step by step: "gemsCanvas" ends at
    // `gems.press.canvas`. Both cards can so share the `TopUp` type and still have separate names
    // in the schema.
    schema.Field("userData", &EnergyCharger::userData)
        .Field("rewardedAd1", &EnergyCharger::rewardedAd1)
        .Field("rewardedAd2", &EnergyCharger::rewardedAd2)
        .Field("rewardedAd3", &EnergyCharger::rewardedAd3)
        .Field("maxGemsClaims", &EnergyCharger::gems, &TopUp::maxClaims)
        .Field("maxAdClaims", &EnergyCharger::ads, &TopUp::maxClaims)
        .Field("chargeWithAds", &EnergyCharger::ads, &TopUp::charge)
        .Field("chargeWithGems", &EnergyCharger::gems, &TopUp::charge)
        .Field("requiredGems", &EnergyCharger::requiredGems)
        .Field("gemsCanvas", &EnergyCharger::gems, &TopUp::press, &DimmedButton::canvas)
        .Field("gemsCost", &EnergyCharger::gemsCost)
        .Field("gemsCount", &EnergyCharger::gems, &TopUp::count)
        .Field("gemsButton", &EnergyCharger::gems, &TopUp::press, &DimmedButton::button)
        .Field("adCanvas", &EnergyCharger::ads, &TopUp::press, &DimmedButton::canvas)
        .Field("adCount", &EnergyCharger::ads, &TopUp::count)
        .Field("adButton", &EnergyCharger::ads, &TopUp::press, &DimmedButton::button)
        .Field("adsImage", &EnergyCharger::adsMark, &VideoMark::image)
        .Field("adsSprite", &EnergyCharger::adsMark, &VideoMark::adSprite)
        .Field("noAdsSprite", &EnergyCharger::adsMark, &VideoMark::noAdSprite)
        .Field("bottomCloseText", &EnergyCharger::bottomCloseText)
        .Field("chancesToday", &EnergyCharger::chancesToday)
        .Field("adReason", &EnergyCharger::adReason)
        .Method("ChargeWithGems", &EnergyCharger::ChargeWithGems)
        .Method("ChargeWithAds", &EnergyCharger::ChargeWithAds);
}

bool EnergyCharger::CanUseAds() const { return userData && userData->Data().Energy().AdCount() < ads.maxClaims; }
bool EnergyCharger::CanUseGems() const { return userData && userData->Data().Energy().GemsCount() < gems.maxClaims; }
bool EnergyCharger::CanAffordGems() const { return userData && userData->Data().Wallet().Gems() >= requiredGems; }
bool EnergyCharger::CanAdquireGems() const {
    // The comparison is strict: the player must be past the `BuyFirstEvolutionItem` step, not
    // merely on it.
    return userData && userData->Data().Progress().TutorialStep() > TutorialStep::BuyFirstEvolutionItem;
}

SORewardedAd* EnergyCharger::RewardedAd() const {
    const int used = userData ? userData->Data().Energy().AdCount() : 0;
    // The day's first ad uses `rewardedAd1`, the second `rewardedAd2` and the third `rewardedAd3`.
    // Any other count, or no user data, falls back to the first.
    return used == 1 ? rewardedAd2 : used == 2 ? rewardedAd3 : rewardedAd1;
}

void EnergyCharger::OnEnable() {
    listening += OnlineDateTime::OnDayEnds.Subscribe([this] {
        RefreshGems();
        RefreshAds();
    });
    if (userData)
        listening += userData->Data().Wallet().OnCurrencyUpdated.Subscribe([this](CurrencyType type, int) {
            // Only the gem balance affects the price colour, so changes in other currencies,
            // including the energy granted here, are ignored.
            if (type == CurrencyType::Gems) RefreshGems();
        });
    if (SceneObject* label = bottomCloseText.Get())
        tapToCloseSequence = ScaleTo(*label, 1.5f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    RefreshGems();
    RefreshAds();
}

void EnergyCharger::OnDisable() {
    listening.Clear();
    tapToCloseSequence.Kill();
    StopWatching();
}

void EnergyCharger::RefreshGems() {
    gems.Show(CanUseGems(), userData ? userData->Data().Energy().GemsCount() : 0, SOText::Of(chancesToday));
    if (eng::Text* label = gemsCost.Get()) {
        label->SetText(fmt::format("x{}", requiredGems));
        // The price turns red only while the player can neither pay nor go and get gems. Once gems
        // can be bought it stays white even when short, because a tap then opens the currency
        // popup.
        const bool red = !CanAffordGems() && !CanAdquireGems();
        label->color = red ? Color::Hex(0xff5a5a) : Color::White();
    }
}

void EnergyCharger::RefreshAds() {
    ads.Show(CanUseAds(), userData ? userData->Data().Energy().AdCount() : 0, SOText::Of(chancesToday));
    adsMark.Show(userData && userData->Data().Benefits().Get().RemoveAds());
}

// While an ad or its removal offer is on screen the card waits; once
// neither is, a watch that gave nothing lets the card be used again.
void EnergyCharger::Update() {
    // This catches a watch that ends without an answer, such as a declined offer; otherwise
    // `watching` would stay set and `ChargeWithAds` would refuse further taps.
    if (watching && !OfferShowing() && !(watched && watched->IsVisible())) StopWatching();
    // The countdown needs the online clock, and with both cards open there is no line to replace.
    if (!OnlineDateTime::Ready() || (CanUseAds() && CanUseGems())) return;
    const TimeSpan left = OnlineDateTime::Tomorrow() - OnlineDateTime::Now();
    const std::string countdown =
        fmt::format("{:02}:{:02}:{:02}", static_cast<int>(left.TotalHours()), left.Minutes(), left.Seconds());
    if (!CanUseAds()) ads.Write(countdown);
    if (!CanUseGems()) gems.Write(countdown);
}

bool EnergyCharger::OfferShowing() const { return Popups::Layer().GetInChildren<AdViewRemovePopup>(true) != nullptr; }

void EnergyCharger::ChargeWithGems() {
    if (!CanUseGems() || !userData) return;
    auto& data = userData->Data();
    if (CanAffordGems()) {
        ShowReward(gems.charge);
        data.Wallet().Substract(CurrencyType::Gems, requiredGems);
        data.Energy().ChargeWithGems();
        data.Wallet().Add(CurrencyType::Energy, gems.charge);
        // Refreshed after the claim is counted, so the card shows the new number of uses left and
        // dims if that was the last.
        RefreshGems();
        return;
    }
    // Short of gems, the tap is answered with how many are missing once the
    // shop is open to buy them; before that the red price says it.
    if (!CanAdquireGems()) return;
    Popup& popup = Popups::Get("GetCurrency");
    popup.Get<GetCurrencyPopup>()->Setup(CurrencyType::Gems, requiredGems);
    PopupManager::Show(popup);
}

void EnergyCharger::ChargeWithAds() {
    // The `watching` test keeps a second tap from subscribing again to an ad already under way,
    // which would grant the charge twice.
    if (watching || !CanUseAds() || !userData) return;
    // Players with the ad-removal benefit get the charge at once, but it still counts against the
    // daily limit.
    if (userData->Data().Benefits().Get().RemoveAds()) {
        GrantAdCharge();
        return;
    }
    SORewardedAd* ad = RewardedAd();
    if (!ad) return;
    watching = true;
    watched = ad;
    // Both answers are subscribed to before the ad is asked to show, so one that comes during that
    // call is still heard.
    adAnswer += ad->OnRewarded.Subscribe(this, &EnergyCharger::OnAdRewarded);
    adAnswer += ad->OnShowError.Subscribe([this](const AdError&) { StopWatching(); });
    ad->ShowOrRemove(SOText::Of(adReason));
}

void EnergyCharger::StopWatching() {
    watching = false;
    adAnswer.Clear();
    watched = nullptr;
}

void EnergyCharger::OnAdRewarded(const AdReward& reward) {
    // The watch is closed before anything is granted, so the card is free again whatever the
    // reward holds.
    StopWatching();
    // The amount only tells whether the ad paid out; the energy given is `ads.charge`, so a reward
    // of 1 still grants the full charge.
    if (reward.Amount != 0) GrantAdCharge();
}

void EnergyCharger::GrantAdCharge() {
    if (!userData) return;
    auto& data = userData->Data();
    ShowReward(ads.charge);
    data.Energy().ChargeWithAds();
    data.Wallet().Add(CurrencyType::Energy, ads.charge);
    RefreshAds();
}

// The top-up is presented as a reward of energy, above the queue.
void EnergyCharger::ShowReward(int amount) {
    Popup& popup = Popups::Get("ChestRewards");
    if (auto* rewards = popup.Get<ChestOpenPopup>())
        rewards->Setup(std::vector<Product>{Product(Product::Type::Energy, amount)}, true,
                       ChestOpenPopup::ChestType::white, false, true);
    // Without a manager in the scene the popup shows itself, so the reward is presented either
    // way.
    if (PopupManager* manager = PopupManager::Instance())
        manager->ShowPopupOnTop(popup);
    else
        popup.Show();
}

}  // namespace Drovenix::UI
