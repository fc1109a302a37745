#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/backend/so_vantorel_player.h"
#include "game/common/assets_fwd.h"
#include "game/data/records/gear_types.h"
#include "game/data/records/product.h"

namespace Brackenspire::Vantorel::Shop::Products {
class SORankingProduct;
class SORankingProducts;
}  // namespace Brackenspire::Vantorel::Shop::Products
namespace Brackenspire::Vantorel {

/// The week's ranking by kills as the back-end keeps it: the best entries
/// of the running week and the signed-in player's own entry for this week
/// and the last. Every download asks again; what it holds lasts the process.
class SOVantorelRanking final : public DataAsset {
public:
    struct RankingEntry {
        int place = 0;  ///< 1 for the best; 0 without a place that week.
        PlayerCharacterId character = PlayerCharacterId::Lenny;
        std::string alias;
        int kills = 0;
        bool operator==(const RankingEntry&) const = default;
        static void Describe(Schema<RankingEntry>& schema);
    };
    struct RankingData {
        std::vector<RankingEntry> top;
        int max = 0;  ///< How many the back-end ranks this week.
        bool operator==(const RankingData&) const = default;
        static void Describe(Schema<RankingData>& schema);
    };

    /// The reward slot of last week that can be claimed, and its place in the list.
    struct PlaceProduct {
        int index = 0;
        Shop::Products::SORankingProduct* product = nullptr;
    };
    using RewardLists = std::vector<std::vector<Data::Product>>;

    /// The top list, then this week's and last week's own entry, one after
    /// the other. A failed request fails the task there: what came before
    /// it is kept, what comes after stays as it was.
    eng::Task<void> Download();

    int TopResults() const { return topResults; }
    const RankingData& Ranking() const { return ranking; }
    const std::optional<RankingEntry>& PlayerThisWeek() const { return playerThisWeek; }
    const std::optional<RankingEntry>& PlayerLastWeek() const { return playerLastWeek; }
    bool IsInRanking() const { return playerThisWeek && playerThisWeek->place >= 1; }
    /// A place equal to `topResults` is just outside the top.
    bool IsInTop() const { return IsInRanking() && playerThisWeek->place < topResults; }
    /// Last week's place earns a reward of last week's list.
    bool HasRewards() const;
    bool CanClaim() const { return GetPlaceProduct().has_value(); }
    /// The first slot of last week's list that the back-end lets this player claim.
    std::optional<PlaceProduct> GetPlaceProduct() const;
    /// Each slot's rewards in slot order; nothing until every slot is loaded.
    std::optional<RewardLists> GetRewards(const Shop::Products::SORankingProducts* products) const;
    std::optional<RewardLists> GetThisWeekRewards() const { return GetRewards(thisWeekProducts); }
    std::optional<RewardLists> GetLastWeekRewards() const { return GetRewards(lastWeekProducts); }
    /// Claims a slot through the purchase manager and hands what it gave to
    /// `present` (the screen that shows it), if it gave anything.
    eng::Task<void> TryPurchase(Shop::Products::SORankingProduct* product,
                                std::function<void(std::vector<Data::Product>)> present);
    Shop::Products::SORankingProducts* ThisWeekProducts() const { return thisWeekProducts; }
    Shop::Products::SORankingProducts* LastWeekProducts() const { return lastWeekProducts; }

    static void Describe(Schema<SOVantorelRanking>& schema);

private:
    SOVantorelConnector* connector = nullptr;
    SOVantorelPlayer* player = nullptr;
    SOVantorelPurchaseManager* manager = nullptr;
    Shop::Products::SORankingProducts* thisWeekProducts = nullptr;
    Shop::Products::SORankingProducts* lastWeekProducts = nullptr;
    int topResults = 100;
    RankingData ranking;
    std::optional<RankingEntry> playerThisWeek;
    std::optional<RankingEntry> playerLastWeek;
};

}  // namespace Brackenspire::Vantorel
