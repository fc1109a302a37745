/*
 * Downloads the week's ranking and the player's own entries one request at a time, then answers
 * questions about rewards from what it holds, without asking again. The reward questions also
 * depend on the product lists: until those are loaded, HasRewards is false and the other two give
 * nothing. TryPurchase passes a slot's record to the purchase manager and hands the result to a
 * callback.
 */
#include "game/shop/ranking/so_vantorel_ranking.h"

#include <fmt/format.h>

#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/shop/virtual_offers.h"

namespace Brackenspire::Vantorel {

namespace {
const bool registered = RegisterClasses<SOVantorelRanking>();

// Deferred work has to run before the value is returned, because the context ends with this call.
template <class T>
T Read(const JsonIn& in) {
    T value;
    LoadContext context;
    Codec<T>::Read(in, value, context);
    context.RunDeferred();
    return value;
}
}  // namespace

void SOVantorelRanking::RankingEntry::Describe(Schema<RankingEntry>& schema) {
    schema.Field("place", &RankingEntry::place)
        .Field("character", &RankingEntry::character)
        .Field("alias", &RankingEntry::alias)
        .Field("kills", &RankingEntry::kills);
}

void SOVantorelRanking::RankingData::Describe(Schema<RankingData>& schema) {
    schema.Field("top", &RankingData::top).Field("max", &RankingData::max);
}

void SOVantorelRanking::Describe(Schema<SOVantorelRanking>& schema) {
    // The player's two own entries are not part of the schema; they stay empty until Download
    // fills them.
    schema.Field("connector", &SOVantorelRanking::connector)
        .Field("player", &SOVantorelRanking::player)
        .Field("manager", &SOVantorelRanking::manager)
        .Field("thisWeekProducts", &SOVantorelRanking::thisWeekProducts)
        .Field("lastWeekProducts", &SOVantorelRanking::lastWeekProducts)
        .Field("topResults", &SOVantorelRanking::topResults)
        .Field("ranking", &SOVantorelRanking::ranking);
}

eng::Task<void> SOVantorelRanking::Download() {
    const auto& get = connector->Env().Get();
    auto top = co_await get.Send(fmt::format("rankings?topResults={}", topResults));
    ranking = Read<RankingData>(top->Root());
    // Read once, after the first answer, so both own entries are asked for the same player.
    const int id = player->Id();
    auto thisWeek = co_await get.Send(fmt::format("players/{}/rankings", id));
    playerThisWeek = Read<RankingEntry>(thisWeek->Root());
    auto lastWeek = co_await get.Send(fmt::format("players/{}/rankings?week=1", id));
    playerLastWeek = Read<RankingEntry>(lastWeek->Root());
    // Lists that are already loaded are skipped, so a repeated download renews the rankings but
    // not the rewards.
    if (thisWeekProducts && !thisWeekProducts->AllProductsLoaded()) co_await thisWeekProducts->Download();
    if (lastWeekProducts && !lastWeekProducts->AllProductsLoaded()) co_await lastWeekProducts->Download();
}

bool SOVantorelRanking::HasRewards() const {
    if (!playerLastWeek || playerLastWeek->place < 1) return false;
    // The test for an empty list must come before the index below, where Count() - 1 would wrap
    // around.
    if (!lastWeekProducts || !lastWeekProducts->AllProductsLoaded() || lastWeekProducts->Count() == 0) return false;
    // Only the last slot is compared, so it must be the one reaching furthest down the ranking.
    // Its cost amount serves as the lowest place rewarded: with 50 there, place 50 earns a reward
    // and place 51 does not.
    const auto& last = (*lastWeekProducts)[lastWeekProducts->Count() - 1];
    return last.HasProduct() && last.Product().cost.amount >= playerLastWeek->place;
}

std::optional<SOVantorelRanking::PlaceProduct> SOVantorelRanking::GetPlaceProduct() const {
    if (!lastWeekProducts || !lastWeekProducts->AllProductsLoaded()) return std::nullopt;
    for (std::size_t i = 0; i < lastWeekProducts->Count(); ++i) {
        auto& slot = (*lastWeekProducts)[i];
        // The result points at the list's own slot, not at a copy, so it is valid only as long as
        // that slot.
        if (slot.HasProduct() && slot.Product().canClaim) return PlaceProduct{static_cast<int>(i), &slot};
    }
    return std::nullopt;
}

std::optional<SOVantorelRanking::RewardLists> SOVantorelRanking::GetRewards(
    const Shop::Products::SORankingProducts* products) const {
    if (!products || !products->AllProductsLoaded()) return std::nullopt;
    RewardLists lists;
    // Slots are not tested one by one; the loop relies on the AllProductsLoaded check above. A
    // loaded list without slots gives an empty list, not nothing.
    for (std::size_t i = 0; i < products->Count(); ++i) lists.push_back((*products)[i].Product().rewards);
    return lists;
}

eng::Task<void> SOVantorelRanking::TryPurchase(Shop::Products::SORankingProduct* product,
                                               std::function<void(std::vector<Data::Product>)> present) {
    if (!product || !product->HasProduct() || !manager) co_return;
    // A copy, so the record and the cost taken from it stay the same while the purchase is
    // awaited, even if the slot receives a new product.
    const auto record = product->Product();
    auto rewards = co_await manager->Purchase(record, record.cost, 0, product->Purchase());
    if (rewards && present) present(std::move(*rewards));
}

}  // namespace Brackenspire::Vantorel
