/*
 * Adds what the shared list templates leave open: the period in a discount lab's path and store
 * ids, and what follows when a gems bank or monthly card is bought. Both of those lists run the
 * base OnEnableAsset first and then subscribe to OnProductPurchased. The bank's handler moves the
 * player's bank to its next size, and the cards' handler passes the slot's benefits to the
 * player's benefits.
 */
#include "game/shop/real_offers.h"

#include "engine/core/text.h"
#include "game/data/user/offers/so_timed_offers.h"
#include "game/data/user/so_user_data.h"

namespace Brackenspire::Vantorel::Shop::Products {

namespace {
const bool registered = RegisterClasses<SOChapterPackProducts, SOGemProducts, SOGemsBankProducts, SOStarterPackProducts,
                                        SOWeaponOfferProducts, SODiscountLabProducts, SOMonthlyCardProducts>();
}  // namespace

// The text is the enumerator's name in lower case and ends up in both the request path and the
// store id prefix, so renaming an enumerator changes both.
std::string PeriodicityText(Periodicity periodicity) {
    std::string text(NameOf(periodicity));
    // The cast to unsigned char is needed because std::tolower is undefined for negative values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string SODiscountLabProduct::endPoint() const {
    std::string out = SORealProduct::endPoint();
    // The base path must still contain "{1}"; without it find returns npos and replace throws.
    out.replace(out.find("{1}"), 3, PeriodicityText(periodicity));
    return out;
}

// Weekly gives "discount_lab_weekly_slot".
std::string SODiscountLabProducts::prefix() const { return "discount_lab_" + PeriodicityText(periodicity) + "_slot"; }

void SODiscountLabProducts::Describe(Schema<SODiscountLabProducts>& schema) {
    schema.Base<SORealProducts>().Field("periodicity", &SODiscountLabProducts::periodicity);
}

void SOGemsBankProducts::OnEnableAsset() {
    SORealProducts::OnEnableAsset();
    bankBought =
        OnProductPurchased.Subscribe([this](const GemsBankProduct& product, const Rewards&) { Bought(product); });
}

void SOGemsBankProducts::Bought(const GemsBankProduct& product) {
    if (!services.player) return;
    Data::User::SOGemsBank& bank = services.player->Data().GemsBank();
    // The bank's size doubles as the slot index, so the slots must stand in the order of the
    // enum's values.
    const auto size = static_cast<std::size_t>(bank.Size());
    // The slot of the bank's size was bought. When the bank has moved on since
    // (its window ran out before a cut-off purchase completed), it stays.
    if (size < products.size() && products[size]->HasProduct() && products[size]->Product().id == product.id) {
        bank.NextSize();
        return;
    }
    LogInfo("The gems bank bought ({}) is no longer the player's; the bank stays at {}", product.customId,
            NameOf(bank.Size()));
}

std::vector<Data::User::Benefits> SOMonthlyCardProducts::CurrentBenefits() const {
    std::vector<Data::User::Benefits> sets;
    // A slot without a card adds an empty set, so the result has one set for each slot, in slot
    // order.
    for (const auto& slot : products) sets.push_back(slot->CurrentBenefits());
    return sets;
}

void SOMonthlyCardProducts::OnEnableAsset() {
    SORealProducts::OnEnableAsset();
    if (!playerBenefits) return;
    // Hands over a function instead of the sets, so each call reads the slots as they are at that
    // moment.
    playerBenefits->SetMonthlyCards([this] { return CurrentBenefits(); });
    cardsBought = OnProductPurchased.Subscribe([this](const MonthlyCardProduct& card, const Rewards&) {
        // The event carries the card's record, not its slot, so the slot is found by id. What is
        // passed on is the slot's configured benefits, not the current ones.
        for (const auto& slot : products)
            if (slot->HasProduct() && slot->Product().id == card.id)
                playerBenefits->OnMonthlyCardPurchased(slot->BaseBenefits());
    });
}

void SOMonthlyCardProducts::Describe(Schema<SOMonthlyCardProducts>& schema) {
    schema.Base<SORealProducts>()
        .Field("benefits", &SOMonthlyCardProducts::benefits)
        .Field("playerBenefits", &SOMonthlyCardProducts::playerBenefits);
}

}  // namespace Brackenspire::Vantorel::Shop::Products
