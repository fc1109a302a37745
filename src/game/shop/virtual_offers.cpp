/*
 * Holds the parts of the in-game-currency offers that differ from the shared templates: the
 * crate's purchase body, the ranking list's week query and the single-record reply of the bonus
 * track.
 */
#include "game/shop/virtual_offers.h"

namespace Brackenspire::Vantorel::Shop::Products {

namespace {
const bool registered = RegisterClasses<SOCrateProducts, SODailyProducts, SOGoldProducts, SOSupplyProducts,
                                        SORankingProducts, SODiscountLabBonusProducts>();
}  // namespace

eng::Task<Rewards> SOCrateProduct::Purchase(Data::CurrencyType currency, Progress onProgress) {
    return SOVirtualProduct::Purchase(Body("\"currency\":\"" + std::string(NameOf(currency)) + "\""), onProgress);
}

std::string SORankingProducts::endPoint() const {
    const std::string path = SOVirtualProducts::endPoint();
    // A week of 2 appends "?week=2"; zero or a negative value leaves the plain path.
    return weekInThePast > 0 ? path + "?week=" + std::to_string(weekInThePast) : path;
}

void SORankingProducts::Describe(Schema<SORankingProducts>& schema) {
    schema.Base<SOVirtualProducts>().Field("weekInThePast", &SORankingProducts::weekInThePast);
}

eng::Task<void> SODiscountLabBonusProducts::GetProducts(Progress onProgress) {
    auto document = co_await Fetch(std::move(onProgress));
    DiscountLabBonusProduct record = ReadRecord<DiscountLabBonusProduct>(document->Root());
    // Without a slot, the reply is still fetched and read, but nothing is stored.
    if (!products.empty()) RegisterProduct(*products[0], std::move(record));
}

}  // namespace Brackenspire::Vantorel::Shop::Products
