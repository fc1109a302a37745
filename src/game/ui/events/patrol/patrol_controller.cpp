/*
 * Runs the patrol popup, where rewards grow with elapsed time, and its quick reward, paid for with
 * an ad or with energy. Open loads the reward steps and the remaining quick counts, Update
 * refreshes them as minutes pass and at the quick reset, and the collect methods grant products
 * and redraw. UpdateRewards picks the step from lastUpdateMinutes and also sets maxMinutes, so it
 * runs after the first has changed and before UpdateTimeText reads the second. A finished ad only
 * raises adWatched, which Update later turns into a QuickCollect. SetDisabledState switches
 * everything off when the online time or the data is missing.
 */
#include "game/ui/events/patrol/patrol_controller.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/ui/canvas.h"
#include "engine/ui/popup.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/online_date_time.h"
#include "game/common/shown.h"
#include "game/data/so_text.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/rewards/so_patrols.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/events/claims.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/main/popups/get_currency_popup.h"
#include "game/ui/menu/popup_manager.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<PatrolButton, PatrolController>();

const Color red{1, 0, 0, 1};

// Accepts null, so callers can pass the result of Get() directly. The colour channels stay as they
// are.
void SetAlpha(eng::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

// Each '0' in the text is a placeholder: "Get 0 minutes" with "300" becomes "Get 300 minutes". The
// search goes on after the inserted value, since finding the zeros inside "300" again would never
// end.
std::string ReplaceZeros(std::string text, const std::string& value) {
    for (std::size_t at = text.find('0'); at != std::string::npos; at = text.find('0', at + value.size()))
        text.replace(at, 1, value);
    return text;
}

// Drops the fraction when there is none: 60 gives "60" and 7.5 gives "7.5".
std::string Number(float value) {
    return value == std::floor(value) ? std::to_string(static_cast<int>(value)) : fmt::format("{}", value);
}
}  // namespace

void PatrolButton::Describe(Schema<PatrolButton>& schema) { schema.Method("OpenPatrol", &PatrolButton::OpenPatrol); }

void PatrolButton::OpenPatrol() { Popups::Get("PatrolPopup").Show(); }

void PatrolController::Describe(Schema<PatrolController>& schema) {
    schema.Field("rewardedAd", &PatrolController::rewardedAd)
        .Field("systemData", &PatrolController::systemData)
        .Field("userData", &PatrolController::userData)
        .Field("quickButton", &PatrolController::quickButton)
        .Field("quickButtonCanvasGroup", &PatrolController::quickButtonCanvasGroup)
        .Field("collectButton", &PatrolController::collectButton)
        .Field("collectButtonImage", &PatrolController::collectButtonImage)
        .Field("collectButtonText", &PatrolController::collectButtonText)
        .Field("timer", &PatrolController::timer)
        .Field("maxTime", &PatrolController::maxTime)
        .Field("goldItem", &PatrolController::goldItem)
        .Field("expItem", &PatrolController::expItem)
        .Field("essencesItem", &PatrolController::essencesItem)
        .Field("partsItem", &PatrolController::partsItem)
        .Field("equipmentItem", &PatrolController::equipmentItem)
        .Field("goldCounter", &PatrolController::goldCounter)
        .Field("expCounter", &PatrolController::expCounter)
        .Field("essenceCounter", &PatrolController::essenceCounter)
        .Field("partsCounter", &PatrolController::partsCounter)
        .Field("equipmentCounter", &PatrolController::equipmentCounter)
        .Field("perHourGoldCounter", &PatrolController::perHourGoldCounter)
        .Field("perHourExpCounter", &PatrolController::perHourExpCounter)
        .Field("mainContentPanel", &PatrolController::mainContentPanel)
        .Field("quickEarningPanel", &PatrolController::quickEarningPanel)
        .Field("adsButton", &PatrolController::adsButton)
        .Field("adsButtonIcon", &PatrolController::adsButtonIcon)
        .Field("adsButtonImage", &PatrolController::adsButtonImage)
        .Field("adsButtonText", &PatrolController::adsButtonText)
        .Field("adMark", &PatrolController::adMark)
        .Field("energyButton", &PatrolController::energyButton)
        .Field("energyButtonIcon", &PatrolController::energyButtonIcon)
        .Field("energyButtonImage", &PatrolController::energyButtonImage)
        .Field("energyButtonText", &PatrolController::energyButtonText)
        .Field("infoText", &PatrolController::infoText)
        .Field("remainingEnergyCounter", &PatrolController::remainingEnergyCounter)
        .Field("quickGoldItem", &PatrolController::quickGoldItem)
        .Field("quickExpItem", &PatrolController::quickExpItem)
        .Field("quickEssenceItem", &PatrolController::quickEssenceItem)
        .Field("quickPartsItem", &PatrolController::quickPartsItem)
        .Field("quickEquipmentItem", &PatrolController::quickEquipmentItem)
        .Field("quickGoldCounter", &PatrolController::quickGoldCounter)
        .Field("quickExpCounter", &PatrolController::quickExpCounter)
        .Field("quickEssenceCounter", &PatrolController::quickEssenceCounter)
        .Field("quickPartsCounter", &PatrolController::quickPartsCounter)
        .Field("quickEquipmentCounter", &PatrolController::quickEquipmentCounter)
        .Field("patrolTime", &PatrolController::patrolTime)
        .Field("remaining", &PatrolController::remaining)
        .Field("info", &PatrolController::info)
        .Field("adReason", &PatrolController::adReason)
        .Method("Collect", &PatrolController::Collect)
        .Method("QuickCollect", &PatrolController::QuickCollect)
        .Method("ShowAds", &PatrolController::ShowAds)
        .Method("ToggleQuickEarning", &PatrolController::ToggleQuickEarning);
}

void PatrolController::Awake() { Open(); }

// The order matters here: the steps and elapsed minutes must be in place before UpdateRewards, and
// the quick reward it finds, together with the remaining counts, before UpdateQuickButtons.
void PatrolController::Open() {
    if (!OnlineDateTime::Ready() || !userData || !systemData) {
        SetDisabledState();
        return;
    }
    patrolRewards = GetPatrolRewards();
    auto& patrols = userData->Patrols();
    currentTime = patrols.ElapsedTime();
    lastUpdateMinutes = static_cast<int>(currentTime.TotalMinutes());
    UpdateRewards();
    UpdateTimeText();
    nextQuickReset = patrols.QuickNextReset();
    currentAdsByDay = patrols.QuickAdRemaining();
    currentEnergyByDay = patrols.QuickEnergyRemaining();
    UpdateQuickButtons();
}

// Paired with the Clear in OnDisable; without it, enabling the popup again would add a second
// subscription.
void PatrolController::OnEnable() {
    if (rewardedAd) subscriptions += rewardedAd->OnRewarded.Subscribe(this, &PatrolController::OnAdFinished);
}

void PatrolController::OnDisable() { subscriptions.Clear(); }

// Builds the list of steps for the player's chapter, adjusted by the patrol benefit. It reads
// systemData and userData unchecked, so it must be called only after both are known to be set, as
// Open does.
std::vector<PatrolController::PatrolReward> PatrolController::GetPatrolRewards() const {
    const auto& entries = systemData->PatrolProgresses;
    if (entries.empty()) return {};
    const int completed = userData->Progress().ChapterNumber();
    std::size_t index = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Stops at the first entry beyond the player's chapter, so the table has to be in
        // ascending Map order. With Map values 1, 3 and 5 and chapter 4, the entry for 3 is used.
        // If even the first is beyond it, index stays 0.
        if (entries[i].Map > completed) break;
        index = i;
    }
    // Turns a percentage into a fraction: a gain of 20 is passed on as 0.2.
    const float percent = userData->Benefits().Get().PatrolGains() / 100.f;
    // Looks up the same entry and step in one of the variant tables. When that table is too short,
    // the main table's step stands in, so MixRewards receives four variants in any case.
    auto variant = [&](const std::vector<SOSystemData::PatrolProgress>& table, std::size_t step) -> PatrolReward {
        if (index < table.size() && step < table[index].Progress.size())
            return table[index].Progress[step].Copy(percent);
        return entries[index].Progress[step].Copy(percent);
    };
    std::vector<PatrolReward> steps;
    for (std::size_t b = 0; b < entries[index].Progress.size(); ++b)
        steps.push_back(entries[index].Progress[b].Copy(percent).MixRewards(
            variant(systemData->PatrolProgressesA, b), variant(systemData->PatrolProgressesB, b),
            variant(systemData->PatrolProgressesC, b), variant(systemData->PatrolProgressesD, b)));
    return steps;
}

// Scales an amount by elapsed time over the step's minutes and caps it at the step's own amount.
// At 90 minutes, a 60-minute step of 100 gives 150, cut back to 100.
int PatrolController::Collectable(int stepAmount) const {
    if (!currentReward || currentReward->Minutes <= 0) return stepAmount;
    const double product = currentTime.TotalMinutes() * stepAmount / currentReward->Minutes;
    // Converting a double that does not fit an int is undefined, so values out of range or not
    // finite fall back to the step's amount before the cast.
    if (!std::isfinite(product) || product < 0 || product > std::numeric_limits<int>::max()) return stepAmount;
    return std::min(static_cast<int>(product), stepAmount);
}

// Visibility follows the step's amount while the text shows the second figure, so the two can
// differ.
void PatrolController::ShowEntry(const Ref<SceneObject>& entry, const Ref<eng::Text>& counter, int amount, int shown) {
    SetShown(entry, amount != 0);
    if (eng::Text* text = counter.Get()) text->SetText("x" + std::to_string(shown));
}

// Recomputes both current rewards from patrolRewards and redraws what depends on them. The int
// argument is not used.
void PatrolController::UpdateRewards(int) {
    currentReward.reset();
    currentQuickReward.reset();
    for (const PatrolReward& step : patrolRewards) {
        // Later matches replace earlier ones, so the steps must be in ascending order of minutes.
        // With steps at 60, 120 and 240 and 130 minutes elapsed, the 120 step is chosen; below 60
        // there is no current reward.
        if (step.Minutes <= static_cast<float>(lastUpdateMinutes)) currentReward = step;
        // Elapsed time plays no part here: the last step marked as a quick reward wins, even if
        // the patrol has not reached it.
        if (step.QuickReward) currentQuickReward = step;
    }
    // The last step sets the limit of the patrol; 1440 minutes is displayed as 24h.
    maxMinutes = patrolRewards.empty() ? 0 : patrolRewards.back().Minutes;
    if (eng::Text* text = maxTime.Get())
        text->SetText(fmt::format("Max {}h AFK", static_cast<int>(std::floor(maxMinutes / 60))));

    // Before the first step is reached its rates are shown anyway, so the hourly figures do not
    // have to wait for a collectable reward.
    const PatrolReward* rates = currentReward ? &*currentReward : (patrolRewards.empty() ? nullptr : &patrolRewards[0]);
    auto rate = [&](const Ref<eng::Text>& label, int amount) {
        eng::Text* text = label.Get();
        if (!text) return;
        const bool shown = rates && amount > 0 && rates->Minutes > 0;
        text->Object().SetActive(shown);
        // 30 gold for a 15-minute step is shown as 120/h. A step of 0 minutes hides the label,
        // which avoids dividing by zero.
        if (shown) text->SetText(fmt::format("{}/h", static_cast<int>(amount / rates->Minutes * 60)));
    };
    rate(perHourGoldCounter, rates ? rates->Gold : 0);
    rate(perHourExpCounter, rates ? rates->Exp : 0);

    const bool reached = currentReward.has_value();
    if (reached) {
        ShowEntry(goldItem, goldCounter, currentReward->Gold, Collectable(currentReward->Gold));
        ShowEntry(expItem, expCounter, currentReward->Exp, Collectable(currentReward->Exp));
        ShowEntry(essencesItem, essenceCounter, currentReward->Essence, currentReward->Essence);
        ShowEntry(partsItem, partsCounter, currentReward->ItemPieces, currentReward->ItemPieces);
        ShowEntry(equipmentItem, equipmentCounter, currentReward->Items, currentReward->Items);
    } else {
        for (auto* entry : {&goldItem, &expItem, &essencesItem, &partsItem, &equipmentItem}) SetShown(*entry, false);
    }
    // Nothing can be collected until a step is reached, so the button is locked and its image and
    // text are dimmed to match.
    if (eng::Button* button = collectButton.Get()) button->SetInteractable(reached);
    SetAlpha(collectButtonImage.Get(), reached ? 1.f : 0.5f);
    SetAlpha(collectButtonText.Get(), reached ? 1.f : 0.5f);

    if (currentQuickReward) {
        const PatrolReward& quick = *currentQuickReward;
        ShowEntry(quickGoldItem, quickGoldCounter, quick.Gold, quick.Gold);
        ShowEntry(quickExpItem, quickExpCounter, quick.Exp, quick.Exp);
        ShowEntry(quickEssenceItem, quickEssenceCounter, quick.Essence, quick.Essence);
        ShowEntry(quickPartsItem, quickPartsCounter, quick.ItemPieces, quick.ItemPieces);
        ShowEntry(quickEquipmentItem, quickEquipmentCounter, quick.Items, quick.Items);
        if (eng::Text* text = infoText.Get()) text->SetText(ReplaceZeros(SOText::Of(info), Number(quick.Minutes)));
        const int energy = userData ? userData->Wallet().Energy() : 0;
        if (eng::Text* text = energyButtonText.Get()) text->color = energy < EnergyPrice ? red : Color::White();
    } else {
        // Without a quick reward there is nothing to pay out, so both ways of paying are locked
        // whatever counts remain.
        for (auto* entry : {&quickGoldItem, &quickExpItem, &quickEssenceItem, &quickPartsItem, &quickEquipmentItem})
            SetShown(*entry, false);
        if (eng::Text* text = infoText.Get()) text->SetText("");
        for (auto* button : {&adsButton, &energyButton})
            if (eng::Button* b = button->Get()) b->SetInteractable(false);
        if (eng::CanvasGroup* group = quickButtonCanvasGroup.Get()) group->alpha = 0.5f;
    }
}

// Shows the time as hours and minutes and stops at the limit. With a limit of 1440 minutes, 65
// elapsed minutes read 01:05 and 1500 read 24:00.
void PatrolController::UpdateTimeText() {
    const int elapsedHours = static_cast<int>(currentTime.TotalHours());
    hours = std::min(static_cast<int>(std::floor(maxMinutes / 60)), std::max(0, elapsedHours));
    const bool capped = currentTime.TotalMinutes() >= maxMinutes;
    // At the limit the minutes are forced to 0, otherwise they would keep running beside the
    // capped hours.
    minutes = capped ? 0 : std::max(0, currentTime.Minutes());
    if (eng::Text* text = timer.Get())
        text->SetText(fmt::format("{}: {:02}:{:02}", SOText::Of(patrolTime), hours, minutes));
}

// A button is usable only when uses remain and a quick reward exists, so this has to follow
// UpdateRewards. Dimming looks at the remaining uses alone.
void PatrolController::UpdateQuickButtons() {
    if (!userData) return;
    SetShown(quickButton, static_cast<int>(userData->Progress().Chapter()) > 0);
    const bool ads = currentAdsByDay > 0;
    if (eng::Button* button = adsButton.Get()) button->SetInteractable(ads && currentQuickReward);
    // The icon, image and text have different types, so each pointer is cast to their common base
    // to fit in one list. Null entries are skipped by SetAlpha.
    for (eng::Graphic* graphic :
         {static_cast<eng::Graphic*>(adsButtonIcon.Get()), static_cast<eng::Graphic*>(adsButtonImage.Get()),
          static_cast<eng::Graphic*>(adsButtonText.Get())})
        SetAlpha(graphic, ads ? 1.f : 0.5f);
    const bool energyLeft = currentEnergyByDay > 0;
    if (eng::Button* button = energyButton.Get()) button->SetInteractable(energyLeft && currentQuickReward);
    SetAlpha(energyButtonIcon.Get(), energyLeft ? 1.f : 0.5f);
    SetAlpha(energyButtonImage.Get(), energyLeft ? 1.f : 0.5f);
    if (eng::Text* text = energyButtonText.Get()) {
        const bool short_ = userData->Wallet().Energy() < EnergyPrice;
        // Red warns of too little energy, but only while uses remain. The alpha is set afterwards
        // because assigning a whole colour overwrites it.
        text->color = energyLeft && short_ ? red : Color::White();
        text->color.a = energyLeft ? 1.f : 0.5f;
    }
    if (eng::Text* text = remainingEnergyCounter.Get())
        text->SetText(fmt::format("{}: {}", SOText::Of(remaining), currentEnergyByDay));
}

void PatrolController::SetDisabledState() {
    // While this is set, Update, Collect and QuickCollect return at once, so a later frame does
    // not light the buttons up again.
    disabled = true;
    for (auto* entry : {&goldItem, &expItem, &essencesItem, &partsItem, &equipmentItem}) SetShown(*entry, false);
    if (eng::Button* button = collectButton.Get()) button->SetInteractable(false);
    for (auto* button : {&adsButton, &energyButton})
        if (eng::Button* b = button->Get()) b->SetInteractable(false);
    if (eng::CanvasGroup* group = quickButtonCanvasGroup.Get()) {
        group->alpha = 0.5f;
        group->interactable = false;
    }
    for (eng::Graphic* graphic :
         {static_cast<eng::Graphic*>(collectButtonImage.Get()), static_cast<eng::Graphic*>(collectButtonText.Get())})
        if (graphic) graphic->color = Color{1, 1, 1, 0.5f};
}

// Reads the elapsed time each frame but redraws only when something visible has changed.
void PatrolController::Update() {
    if (disabled || !userData) return;
    if (OnlineDateTime::Ready()) {
        auto& patrols = userData->Patrols();
        currentTime = patrols.ElapsedTime();
        const int whole = static_cast<int>(currentTime.TotalMinutes());
        // The timer shows no seconds and steps are compared with whole minutes, so one redraw for
        // each new minute is enough.
        if (whole > lastUpdateMinutes) {
            lastUpdateMinutes = whole;
            UpdateRewards();
            UpdateTimeText();
            UpdateQuickButtons();
        }
        if (OnlineDateTime::Now() > nextQuickReset) {
            // The reset comes first, so that the next reset time and the remaining counts are read
            // from the renewed state.
            patrols.ResetQuickPatrol();
            nextQuickReset = patrols.QuickNextReset();
            currentAdsByDay = patrols.QuickAdRemaining();
            currentEnergyByDay = patrols.QuickEnergyRemaining();
            UpdateQuickButtons();
        }
    }
    // The flag is cleared before collecting, so one ad pays out once. A price of 0 tells
    // QuickCollect that an ad was the payment.
    if (adWatched) {
        adWatched = false;
        QuickCollect(0);
    }
}

// Currency amounts come as arguments because Collect passes them through Collectable first, while
// parts and items are taken from the step itself. Amounts of 0 or less add no product.
std::vector<PatrolController::Product> PatrolController::GenerateRewards(const PatrolReward& reward, int gold, int exp,
                                                                         int essence) const {
    std::vector<Product> list;
    if (gold > 0) list.emplace_back(Product::Type::Gold, gold);
    if (exp > 0) list.emplace_back(Product::Type::Exp, exp);
    if (essence > 0) list.emplace_back(Product::Type::Essences, essence);
    if (reward.ItemPieces > 0)
        for (const Product& part : Product::GenerateRandomParts(reward.ItemPieces)) list.push_back(part);
    // Each item is a separate draw, so 3 items give three independent random products and not one
    // product three times.
    for (int i = 0; i < reward.Items; ++i) list.push_back(Product::GetRandomWeaponOrEquipment(Rarity::Common, 1));
    return list;
}

// Used for quick rewards, which pay the step's full amounts without regard to elapsed time.
std::vector<PatrolController::Product> PatrolController::GenerateRewards(const PatrolReward& reward) const {
    return GenerateRewards(reward, reward.Gold, reward.Exp, reward.Essence);
}

void PatrolController::Collect(int) {
    if (!userData || !currentReward || disabled) return;
    // The amounts are worked out before the reset, because UpdateRewards below replaces
    // currentReward and the closing event still needs them.
    const int gold = Collectable(currentReward->Gold);
    const int exp = Collectable(currentReward->Exp);
    const int essence = Collectable(currentReward->Essence);
    // Parts and items are random, so the list is generated once and the same one is used for both
    // the popup and the grant.
    auto rewards = GenerateRewards(*currentReward, gold, exp, essence);
    ShowChestPopup(rewards, false, ChestOpenPopup::ChestType::blue);
    userData->Reward(rewards);
    auto& patrols = userData->Patrols();
    patrols.ResetPatrol();
    // Must be back at 0 before UpdateRewards, which would otherwise pick the step of the finished
    // patrol. Update also waits for a minute count above this one, so an old value would freeze
    // the display until the new patrol passed it.
    lastUpdateMinutes = 0;
    currentTime = patrols.ElapsedTime();
    UpdateRewards();
    UpdateTimeText();
    OnPatrolCollected();
    OnCollected(gold, exp, false, std::string());
}

// A price above 0 pays with energy and 0 stands for a watched ad. The checks come before anything
// is generated or spent, so a refused call changes neither the wallet nor the remaining uses.
void PatrolController::QuickCollect(int energyPrice) {
    if (!userData || !currentQuickReward || disabled) return;
    auto& patrols = userData->Patrols();
    auto& wallet = userData->Wallet();
    if (energyPrice > 0) {
        if (!patrols.EnoughQuickEnergy()) return;
        // With too little energy the player is offered the popup for getting more, set up with the
        // missing price, and this collection ends. It goes through the popup manager when there is
        // one.
        if (wallet.Energy() < energyPrice) {
            Popup& popup = Popups::Get("GetEnergy");
            if (auto* getEnergy = popup.Get<GetEnergyPopup>()) getEnergy->Setup(energyPrice);
            if (PopupManager* manager = PopupManager::Instance())
                manager->ShowPopupOnTop(popup);
            else
                popup.Show();
            return;
        }
    } else if (!patrols.EnoughQuickAds()) {
        return;
    }
    // A copy, so the event at the end reports the amounts granted here even if currentQuickReward
    // is replaced in between.
    const PatrolReward quick = *currentQuickReward;
    auto rewards = GenerateRewards(quick);
    ShowChestPopup(rewards, false, ChestOpenPopup::ChestType::blue);
    if (energyPrice > 0) wallet.Substract(CurrencyType::Energy, energyPrice);
    userData->Reward(rewards);
    // Only the kind of use that was paid for is counted, and its remaining number is read back so
    // that UpdateQuickButtons sees the new value.
    if (energyPrice > 0) {
        patrols.CollectQuickEnergy();
        currentEnergyByDay = patrols.QuickEnergyRemaining();
    } else {
        patrols.CollectQuickAd();
        currentAdsByDay = patrols.QuickAdRemaining();
    }
    UpdateQuickButtons();
    OnCollected(quick.Gold, quick.Exp, true, energyPrice > 0 ? "Energy" : "Ad");
}

// Players with the ad-removal benefit skip the ad and get the flag at once. Their reward then
// takes the same path through Update and is still limited by the remaining ad uses.
void PatrolController::ShowAds() {
    if (currentAdsByDay <= 0 || !userData) return;
    if (userData->Benefits().Get().RemoveAds()) {
        adWatched = true;
        return;
    }
    if (rewardedAd) rewardedAd->ShowOrRemove(SOText::Of(adReason));
}

// An amount of 0 or less earns nothing. The reward is left to Update, so collecting does not run
// inside the ad callback.
void PatrolController::OnAdFinished(const Services::Ads::AdReward& reward) {
    if (reward.Amount > 0) adWatched = true;
}

// The two panels are opposites: the main one takes the reverse of the quick one's new state. The
// ad mark is refreshed only on opening, with the benefit as it stands at that moment.
void PatrolController::ToggleQuickEarning() {
    SceneObject* quick = quickEarningPanel.Get();
    if (!quick) return;
    quick->SetActive(!quick->ActiveSelf());
    SetShown(mainContentPanel, !quick->ActiveSelf());
    if (quick->ActiveSelf()) adMark.Show(userData && userData->Benefits().Get().RemoveAds());
}

}  // namespace Drovenix::UI
