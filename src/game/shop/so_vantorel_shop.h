#pragma once

#include <string>
#include <vector>

#include "game/shop/so_vantorel_products.h"

namespace Brackenspire::Vantorel {

/// Every offer list of the game. At start-up it registers the published
/// real-money deals with the store (the free first slot of each discount lab
/// is never sold there); it downloads the lists, at once or one by one, and
/// sends the receipts of purchases the store still holds pending.
class SOVantorelShop final : public DataAsset {
public:
    static constexpr const char* FILTER = "shops/deals?limit=100&filter[type]=REAL_";

    struct StoreEntry {
        int id = 0;
        std::string name;
        std::string customId;
        std::string type;
        bool isPublished = false;
        bool operator==(const StoreEntry&) const = default;
        static void Describe(Schema<StoreEntry>& schema);
    };

    const std::vector<Shop::Products::SOVantorelProducts*>& VirtualProducts() const { return virtualProducts; }
    const std::vector<Shop::Products::SOVantorelRealProducts*>& RealProducts() const { return realProducts; }
    bool AllProductsLoaded() const;

    static bool IsIncluded(const StoreEntry& entry);
    /// Once per run: later calls send nothing while the store is up.
    eng::Task<void> Init(Shop::Products::Progress onProgress);
    /// All lists at once; fails, once all have ended, if any failed.
    eng::Task<void> DownloadProductsAsync();
    /// One list after another; the first failure ends the run.
    eng::Task<void> DownloadProductsAsync(Shop::Products::Progress onProgress);
    /// The rewards of every pending purchase that the back-end accepted now.
    /// With a hook, each is granted as it is accepted.
    eng::Task<Shop::Products::Rewards> ConfirmPendingProducts(Shop::Products::GrantHook* hook = nullptr);

    SOVantorelConnector* Connector() const { return connector; }

    static void Describe(Schema<SOVantorelShop>& schema);

private:
    Shop::Products::SOStoreIAP* iapService = nullptr;
    SOVantorelConnector* connector = nullptr;
    std::vector<Shop::Products::SOVantorelProducts*> virtualProducts;
    std::vector<Shop::Products::SOVantorelRealProducts*> realProducts;
};

}  // namespace Brackenspire::Vantorel
