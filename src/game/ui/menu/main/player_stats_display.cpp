/*
 * Keeps the currency bar in step with the wallet and refills energy over time. Wallet events
 * rewrite single counters, while enabling the bar writes them all and grants the intervals that
 * passed in the meantime. From then on Update runs the countdown and grants one interval whenever
 * it reaches zero. Both refill paths end in Charge, which applies the maximum and restarts the
 * interval. The shop shortcuts switch the tab first if needed and scroll once the shop screen is
 * there.
 */
#include "game/ui/menu/main/player_stats_display.h"

#include <fmt/core.h>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/online_date_time.h"
#include "game/common/shown.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_energy.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/ui/evolution/character_customization.h"
#include "game/ui/evolution/evolution_controller.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/main/menu_bottom_button.h"
#include "game/ui/shop/shop_controller.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<PlayerStatsDisplay, RechargeEnergyButton>();
using Drovenix::OnlineDateTime;
}  // namespace

std::string CompactNumber(int value) {
    if (value < 1000) return std::to_string(value);
    // One decimal is kept and rounded, so 1540 gives "1.5K" and 1960 gives "2.0K". Values below
    // 1000, negative ones included, are written in full.
    if (value < 1000000) return fmt::format("{:.1f}K", value / 1000.0);
    return fmt::format("{:.1f}M", value / 1000000.0);
}

void PlayerStatsDisplay::Describe(Schema<PlayerStatsDisplay>& schema) {
    schema.Field("userData", &PlayerStatsDisplay::userData)
        .Field("stars", &PlayerStatsDisplay::stars)
        .Field("gold", &PlayerStatsDisplay::gold)
        .Field("energy", &PlayerStatsDisplay::energy)
        .Field("essences", &PlayerStatsDisplay::essences)
        .Field("evolutionTokens", &PlayerStatsDisplay::evolutionTokens)
        .Field("timer", &PlayerStatsDisplay::timer)
        .Field("autoChargeAmount", &PlayerStatsDisplay::autoChargeAmount)
        .Field("autoChargeTime", &PlayerStatsDisplay::autoChargeTime)
        .Field("maxEnergy", &PlayerStatsDisplay::maxEnergy)
        .Field("navigation", &PlayerStatsDisplay::navigation)
        .Field("shopButton", &PlayerStatsDisplay::shopButton)
        .Field("energyStat", &PlayerStatsDisplay::energyStat)
        .Field("essencesStat", &PlayerStatsDisplay::essencesStat)
        .Field("evolutionTokensStat", &PlayerStatsDisplay::evolutionTokensStat)
        .Method("OpenEnergyPopup", &PlayerStatsDisplay::OpenEnergyPopup)
        .Method("GoToGems", &PlayerStatsDisplay::GoToGems)
        .Method("GoToGold", &PlayerStatsDisplay::GoToGold);
}

int PlayerStatsDisplay::MaxEnergy() const {
    // Benefits add to the configured base, so the limit can change at run time and is computed on
    // each call instead of being stored.
    return maxEnergy + (userData ? userData->Data().Benefits().Get().MaxEnergy() : 0);
}

// Energy at or above the maximum does not charge. The result is also false without a profile,
// which lets Charge use userData after this test alone.
bool PlayerStatsDisplay::IsCharging() const { return userData && userData->Data().Wallet().Energy() < MaxEnergy(); }

void PlayerStatsDisplay::OnEnable() {
    if (!userData) return;
    auto& data = userData->Data();
    listening += data.Wallet().OnCurrencyUpdated.Subscribe(this, &PlayerStatsDisplay::OnCurrencyUpdated);
    // A benefit can raise the maximum, which may start charging on a full bar and changes the
    // right half of the "balance/maximum" text even when the balance stays the same.
    listening += data.Benefits().OnBenefitsAdded.Subscribe([this](const auto&) {
        AutoCharge();
        WriteCounter(CurrencyType::Energy);
    });
    for (CurrencyType type : {CurrencyType::Gold, CurrencyType::Gems, CurrencyType::EvolutionToken,
                              CurrencyType::Essences, CurrencyType::Energy})
        WriteCounter(type);
    AutoCharge();
    // The evolution track and the survivor screen show what they are bought with in place of energy.
    listening += EvolutionController::OnEvolutionViewStateUpdated.Subscribe(
        [this](bool shown) { ShowInPlaceOfEnergy(evolutionTokensStat, shown); });
    listening += CharacterCustomizationController::OnCharacterViewStateUpdated.Subscribe(
        [this](bool shown) { ShowInPlaceOfEnergy(essencesStat, shown); });
}

void PlayerStatsDisplay::ShowInPlaceOfEnergy(const Ref<SceneObject>& stat, bool shown) {
    // The two stats are set to opposite states, so leaving the other screen brings the energy back
    // without a separate call.
    SetShown(stat, shown);
    SetShown(energyStat, !shown);
}

void PlayerStatsDisplay::OnDisable() { listening.Clear(); }

void PlayerStatsDisplay::OnCurrencyUpdated(CurrencyType type, int) { WriteCounter(type); }

void PlayerStatsDisplay::WriteCounter(CurrencyType type) {
    if (!userData) return;
    const auto& wallet = userData->Data().Wallet();
    const int balance = wallet.Get(type);
    Ref<eng::Text>* counter = nullptr;
    switch (type) {
        case CurrencyType::Gold:
            counter = &gold;
            break;
        case CurrencyType::Gems:
            counter = &stars;
            break;
        case CurrencyType::EvolutionToken:
            counter = &evolutionTokens;
            break;
        case CurrencyType::Essences:
            counter = &essences;
            break;
        case CurrencyType::Energy:
            // Energy is written here and returns early because its text also carries the maximum,
            // for example "12/30". The other currencies only pick a label for the shared line
            // below the switch.
            if (eng::Text* label = energy.Get())
                label->SetText(fmt::format("{}/{}", CompactNumber(balance), MaxEnergy()));
            return;
        default:
            // Currencies without a label on this bar are ignored, which also keeps counter from
            // being null after the switch.
            return;
    }
    if (eng::Text* label = counter->Get()) label->SetText(CompactNumber(balance));
}

void PlayerStatsDisplay::AutoCharge() {
    // Elapsed time is read only once the online clock is ready; before that nothing is granted,
    // and Update takes over when it is.
    if (!userData || !OnlineDateTime::Ready() || !IsCharging()) return;
    const double elapsed = userData->Data().Energy().ElapsedAutoCharge().TotalSeconds();
    // Whole intervals are paid at once. With the defaults, 700 elapsed seconds are 2 full
    // intervals of 300 and give 10 energy, before Charge applies the maximum.
    if (elapsed > autoChargeTime) Charge(autoChargeAmount * static_cast<int>(elapsed / autoChargeTime));
}

void PlayerStatsDisplay::Update() {
    if (!userData || !OnlineDateTime::Ready()) return;
    const bool charging = IsCharging();
    // The timer is hidden while the energy is full, so this line runs before the early return.
    if (eng::Text* label = timer.Get()) label->Object().SetActive(charging);
    if (!charging) return;
    const double remaining = autoChargeTime - userData->Data().Energy().ElapsedAutoCharge().TotalSeconds();
    if (remaining > 0) {
        // Fractions are cut off and the seconds padded to two digits: 65.8 seconds left reads
        // "1:05".
        const int seconds = static_cast<int>(remaining);
        if (eng::Text* label = timer.Get()) label->SetText(fmt::format("{}:{:02}", seconds / 60, seconds % 60));
        return;
    }
    Charge(autoChargeAmount);
}

// What is left of an interval when the charge lands is dropped.
void PlayerStatsDisplay::Charge(int amount) {
    if (!IsCharging()) return;
    auto& data = userData->Data();
    const int balance = data.Wallet().Energy();
    // The grant is cut to the room left: 28 energy with a maximum of 30 takes 2 of the 5. The
    // IsCharging test above guarantees that there is room.
    if (balance + amount > MaxEnergy()) amount = MaxEnergy() - balance;
    data.Wallet().Add(CurrencyType::Energy, amount);
    // Restarting the interval is what stops Update from granting again on the next frame.
    data.Energy().ResetAutoCharge();
}

void PlayerStatsDisplay::OpenEnergyPopup() { Popups::Get("Energy").Show(); }

void RechargeEnergyButton::Describe(Schema<RechargeEnergyButton>& schema) {
    schema.Method("OpenEnergyPopup", &RechargeEnergyButton::OpenEnergyPopup);
}

void RechargeEnergyButton::OpenEnergyPopup() { Popups::Get("Energy").Show(); }

void PlayerStatsDisplay::GoToGems() {
    GoToShop(true);
    // GoToShop returns before its own ShowBottomBar call when the shop tab is locked, so this one
    // still shows the bar in that case.
    if (auto* bar = navigation.Get()) bar->ShowBottomBar();
}

void PlayerStatsDisplay::GoToGold() { GoToShop(false); }

void PlayerStatsDisplay::GoToShop(bool gems) {
    auto* bar = navigation.Get();
    MenuBottomButton* shop = shopButton.Get();
    if (!bar || !shop || shop->Locked()) return;
    using Purchases::Shop::ShopController;
    // The choice is captured by value because the step may run after this method has returned,
    // when the shop loads.
    auto scroll = [gems](ShopController& screen) {
        if (gems)
            screen.GoToGems();
        else
            screen.GoToGold();
    };
    if (bar->SelectedButton() != shop) {
        bar->UpdateSelectedButton(shop);
        // The step runs once, on the first load after the switch.
        shopLoaded = ShopController::OnShopLoaded.Subscribe([this, scroll](ShopController& screen) {
            shopLoaded.Reset();
            scroll(screen);
        });
    } else if (auto* screen = Runtime::Active().FindObjectOfType<ShopController>()) {
        scroll(*screen);
    }
    bar->ShowBottomBar();
}

}  // namespace Drovenix::UI
