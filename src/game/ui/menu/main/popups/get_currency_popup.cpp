/*
 * Tells the player how much of a currency or of energy is missing and leads to a place to get it.
 * Setup must run before the popup is used, since it fills the texts and, for currencies, stores
 * the value that GoTo later chooses its destination by. GoTo opens that destination through the
 * menu's own components or the energy popup and then hides the popup it belongs to.
 */
#include "game/ui/menu/main/popups/get_currency_popup.h"

#include <fmt/core.h>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/so_text.h"
#include "game/data/user/so_wallet.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/main/menu_bottom_button.h"
#include "game/ui/menu/main/player_stats_display.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<GetCurrencyPopup, GetEnergyPopup>();

std::string ReplaceAll(std::string text, const std::string& token, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains the token is not
    // replaced again. This matters for the token "0" and a missing amount of 10, which would
    // otherwise never finish. The token must not be empty.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

// The amount still missing stands out in the warm yellow of the coins; a dark
// green would sink into the panel's navy.
std::string MissingAmount(int missing) { return fmt::format("<color=#FFD84A>{}</color>", missing); }

void HideOwn(Component& self) {
    // An object without a Popup component is left as it is.
    if (Popup* popup = self.Get<Popup>()) popup->Hide();
}
}  // namespace

void GetCurrencyPopup::Describe(Schema<GetCurrencyPopup>& schema) {
    schema.Field("userWallet", &GetCurrencyPopup::userWallet)
        .Field("currencies", &GetCurrencyPopup::currencies)
        .Field("title", &GetCurrencyPopup::title)
        .Field("remaining", &GetCurrencyPopup::remaining)
        .Field("getLabel", &GetCurrencyPopup::getLabel)
        .Field("itemIcon", &GetCurrencyPopup::itemIcon)
        .Field("itemAmount", &GetCurrencyPopup::itemAmount)
        .Field("insufientText", &GetCurrencyPopup::insufientText)
        .Field("remainingText", &GetCurrencyPopup::remainingText)
        .Field("getText", &GetCurrencyPopup::getText)
        .Method("GoTo", &GetCurrencyPopup::GoTo);
}

void GetCurrencyPopup::Setup(CurrencyType type, int amount) { Setup(Currency(type, amount)); }

void GetCurrencyPopup::Setup(const Currency& value) {
    currency = value;
    // Without the currency table the name is empty and the icon keeps its sprite, but the amounts
    // are still written.
    const std::string name = currencies ? currencies->GetName(value.type) : "";
    if (eng::Text* label = title.Get()) label->SetText(ReplaceAll(SOText::Of(insufientText), "CURRENCY", name));
    // Asking for 120 with 45 in the wallet leaves 75 missing, while itemAmount still shows the
    // full "x120". Without a wallet the balance counts as 0. The difference is not clamped, so
    // callers are expected to ask for more than the player holds.
    const int missing = value.Amount() - (userWallet ? userWallet->Get(value.type) : 0);
    if (eng::Text* label = remaining.Get())
        label->SetText(ReplaceAll(SOText::Of(remainingText), "0", MissingAmount(missing)));
    if (eng::Text* label = getLabel.Get()) label->SetText(ReplaceAll(SOText::Of(getText), "CURRENCY", name));
    if (eng::Image* icon = itemIcon.Get(); icon && currencies) icon->sprite = currencies->GetImage(value.type);
    if (eng::Text* label = itemAmount.Get()) label->SetText(fmt::format("x{}", value.Amount()));
}

// Outside the menu there is no tab bar or currency bar, and nothing to lead to.
void GetCurrencyPopup::GoTo() {
    // Evolution tokens lead to the challenges, gems and gold to their part of the shop. Any other
    // currency has no destination and the button only closes the popup.
    if (currency.type == CurrencyType::EvolutionToken) {
        if (auto* bar = Runtime::Active().FindObjectOfType<MainMenuNavigationButtons>())
            bar->DirectLoad("ToChallenges");
    } else if (currency.type == CurrencyType::Gems || currency.type == CurrencyType::Gold) {
        if (auto* stats = Runtime::Active().FindObjectOfType<PlayerStatsDisplay>()) {
            if (currency.type == CurrencyType::Gems)
                stats->GoToGems();
            else
                stats->GoToGold();
        }
    }
    // Runs on every path, so the popup closes even when no destination was found.
    HideOwn(*this);
}

void GetEnergyPopup::Describe(Schema<GetEnergyPopup>& schema) {
    schema.Field("wallet", &GetEnergyPopup::wallet)
        .Field("needed", &GetEnergyPopup::needed)
        .Field("remaining", &GetEnergyPopup::remaining)
        .Field("remainingText", &GetEnergyPopup::remainingText)
        .Method("GoTo", &GetEnergyPopup::GoTo);
}

void GetEnergyPopup::Setup(int amount) {
    if (eng::Text* label = needed.Get()) label->SetText(fmt::format("x{}", amount));
    const int missing = amount - (wallet ? wallet->Energy() : 0);
    // The amount is put in front of the text here instead of replacing a token inside it, so this
    // text needs no placeholder.
    if (eng::Text* label = remaining.Get()) label->SetText(MissingAmount(missing) + " " + SOText::Of(remainingText));
}

void GetEnergyPopup::GoTo() {
    // The refill popup is requested before this one hides, and unlike the currency popup it needs
    // no menu component to be found first.
    Popups::Get("Energy").Show();
    HideOwn(*this);
}

}  // namespace Drovenix::UI
