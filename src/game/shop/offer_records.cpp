/*
 * Registers the fields of the shop records with their schemas and holds the logic too long for the
 * header: the per-currency price index of a crate and the waiting rules of a daily deal. Each
 * Describe names its base record first and then adds its own members, so a new member stays out of
 * the schema until it gets a line there. The daily deal's lock and countdown are both worked out
 * on demand from timesPurchased, lastPurchase and cost, with no state of their own.
 */
#include "game/shop/offer_records.h"

#include <cmath>

#include "game/common/min_date_time.h"

namespace Brackenspire::Vantorel::Shop::Products {

using Drovenix::MinDateTimeEmptyConverter;
using Drovenix::OnlineDateTime;

// Built on the first call and kept, as pointers into costs. The list must therefore be complete
// before any price is asked for: later entries would not be found, and a reallocation would leave
// the pointers dangling.
const std::map<Data::CurrencyType, const TimedCost*>& CrateProduct::Lookup() const {
    if (!lookup) {
        lookup = std::make_shared<std::map<Data::CurrencyType, const TimedCost*>>();
        // emplace keeps an existing key, so when two costs share a currency the first one wins.
        for (const TimedCost& cost : costs) lookup->emplace(cost.type, &cost);
    }
    return *lookup;
}

// lookup has no field because it is derived from costs.
void CrateProduct::Describe(eng::Schema<CrateProduct>& schema) {
    schema.Base<ProductResponse>()
        .Field("costs", &CrateProduct::costs)
        .Field("rewards", &CrateProduct::rewards)
        .Field("claimProbability", &CrateProduct::claimProbability)
        .Field("timesPurchased", &CrateProduct::timesPurchased);
}

double DailyProduct::ElapsedSeconds() const { return (OnlineDateTime::Fallback() - lastPurchase).TotalSeconds(); }

// The count is tested before the date, so a third timed purchase locks the deal however long ago
// it was made.
bool DailyProduct::IsLocked() const {
    if (cost.type != Data::CurrencyType::Time) return timesPurchased > 0;
    if (timesPurchased > 2) return true;
    // The minimum date stands for no purchase yet, so there is no wait to measure.
    if (lastPurchase == eng::DateTime::MinValue()) return false;
    // Rounding to whole seconds can end the wait slightly early: with an amount of 600, 599.7
    // elapsed seconds count as 600 and unlock.
    return std::nearbyint(ElapsedSeconds()) < cost.amount;
}

double DailyProduct::RemainingTime() const {
    if (timesPurchased == 0) return 0;
    // Covers the first and second timed purchases. With an amount of 600, a purchase 200 seconds
    // ago gives 400, and one 700 seconds ago gives -100.
    if (cost.type == Data::CurrencyType::Time && timesPurchased <= 2)
        return (lastPurchase.AddSeconds(cost.amount) - OnlineDateTime::Now()).TotalSeconds();
    // With the day's purchases used up, the countdown runs to the next day instead of using
    // cost.amount.
    return (OnlineDateTime::Tomorrow() - OnlineDateTime::Now()).TotalSeconds();
}

void DailyProduct::Describe(eng::Schema<DailyProduct>& schema) {
    schema.Base<ProductResponse>()
        .Field("timesPurchased", &DailyProduct::timesPurchased)
        .FieldAs<MinDateTimeEmptyConverter>("lastPurchase", &DailyProduct::lastPurchase)
        .Field("cost", &DailyProduct::cost)
        .Field("reward", &DailyProduct::reward);
}

void DiscountLabBonusProduct::Reward::Describe(eng::Schema<Reward>& schema) {
    schema.Field("requiredDays", &Reward::requiredDays)
        .Field("claimed", &Reward::claimed)
        .Field("reward", &Reward::reward);
}

void DiscountLabBonusProduct::Describe(eng::Schema<DiscountLabBonusProduct>& schema) {
    schema.Base<ProductResponse>()
        .Field("days", &DiscountLabBonusProduct::days)
        .Field("rewards", &DiscountLabBonusProduct::rewards);
}

void GoldProduct::Describe(eng::Schema<GoldProduct>& schema) {
    schema.Base<ProductResponse>()
        .Field("timesPurchased", &GoldProduct::timesPurchased)
        .FieldAs<MinDateTimeEmptyConverter>("lastPurchase", &GoldProduct::lastPurchase)
        .Field("cost", &GoldProduct::cost)
        .Field("reward", &GoldProduct::reward);
}

void RankingProduct::Describe(eng::Schema<RankingProduct>& schema) {
    schema.Base<ProductResponse>()
        .FieldAs<MinDateTimeEmptyConverter>("lastPurchase", &RankingProduct::lastPurchase)
        .Field("canClaim", &RankingProduct::canClaim)
        .Field("cost", &RankingProduct::cost)
        .Field("rewards", &RankingProduct::rewards);
}

// The order of costs matters, since callers tell the draw sizes apart by index.
void SupplyProduct::Describe(eng::Schema<SupplyProduct>& schema) {
    schema.Base<ProductResponse>()
        .Field("timesPurchased", &SupplyProduct::timesPurchased)
        .FieldAs<MinDateTimeEmptyConverter>("lastPurchase", &SupplyProduct::lastPurchase)
        .Field("costs", &SupplyProduct::costs)
        .Field("rewards", &SupplyProduct::rewards)
        .Field("claimProbability", &SupplyProduct::claimProbability);
}

void ChapterPackProduct::Describe(eng::Schema<ChapterPackProduct>& schema) {
    schema.Base<RealProductResponse>().Field("rewards", &ChapterPackProduct::rewards);
}

void DiscountLabProduct::Describe(eng::Schema<DiscountLabProduct>& schema) {
    schema.Base<RealProductResponse>().Field("rewards", &DiscountLabProduct::rewards);
}

void StarterPackProduct::Describe(eng::Schema<StarterPackProduct>& schema) {
    schema.Base<RealProductResponse>().Field("rewards", &StarterPackProduct::rewards);
}

void WeaponOfferProduct::Describe(eng::Schema<WeaponOfferProduct>& schema) {
    schema.Base<RealProductResponse>()
        .Field("canClaim", &WeaponOfferProduct::canClaim)
        .Field("rewards", &WeaponOfferProduct::rewards);
}

void GemProduct::Describe(eng::Schema<GemProduct>& schema) {
    schema.Base<RealProductResponse>().Field("reward", &GemProduct::reward);
}

void GemsBankProduct::Describe(eng::Schema<GemsBankProduct>& schema) {
    schema.Base<RealProductResponse>().Field("rewards", &GemsBankProduct::rewards);
}

// benefits is not registered, so CurrentBenefits returns defaults until SetBenefits has been
// called.
void MonthlyCardProduct::Describe(eng::Schema<MonthlyCardProduct>& schema) {
    schema.Base<RealProductResponse>()
        .Field("rewards", &MonthlyCardProduct::rewards)
        .FieldAs<MinDateTimeEmptyConverter>("availableAt", &MonthlyCardProduct::availableAt);
}

}  // namespace Brackenspire::Vantorel::Shop::Products
