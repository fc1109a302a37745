#include "game/shop/real_offers.h"

#include "engine/core/text.h"

namespace Brackenspire::Vantorel::Shop::Products {

namespace {
const bool registered = RegisterClasses<SOChapterPackProducts, SOGemProducts, SOGemsBankProducts, SOStarterPackProducts,
                                        SOWeaponOfferProducts, SODiscountLabProducts, SOMonthlyCardProducts>();
}  // namespace

std::string PeriodicityText(Periodicity periodicity) {
    std::string text(NameOf(periodicity));
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string SODiscountLabProduct::endPoint() const {
    std::string out = SORealProduct::endPoint();
    out.replace(out.find("{1}"), 3, PeriodicityText(periodicity));
    return out;
}

std::string SODiscountLabProducts::prefix() const { return "discount_lab_" + PeriodicityText(periodicity) + "_slot"; }

void SODiscountLabProducts::Describe(Schema<SODiscountLabProducts>& schema) {
    schema.Base<SORealProducts>().Field("periodicity", &SODiscountLabProducts::periodicity);
}

std::vector<Data::User::Benefits> SOMonthlyCardProducts::CurrentBenefits() const {
    std::vector<Data::User::Benefits> sets;
    for (const auto& slot : products) sets.push_back(slot->CurrentBenefits());
    return sets;
}

void SOMonthlyCardProducts::OnEnableAsset() {
    SORealProducts::OnEnableAsset();
    if (!playerBenefits) return;
    playerBenefits->SetMonthlyCards([this] { return CurrentBenefits(); });
    cardsBought = OnProductPurchased.Subscribe([this](const MonthlyCardProduct& card, const Rewards&) {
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
