#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/common/engine.h"
#include "game/shop/shop_records.h"
#include "platform/store_service.h"

namespace Drovenix::Services::Purchases {

using StoreProduct = Platform::StoreProduct;

/// The answer to one purchase: the product and, when it was not paid, the
/// name of the store's reason ("UserCancelled").
struct PurchaseEvent {
    StoreProduct product;
    std::optional<std::string> error;
};

BRACKEN_ENUM(ProductType, int, Consumable, NonConsumable, Subscription)

/// The game's layer over the platform's in-app store. A paid purchase stays
/// pending, in the store and here, until the game confirms it after the
/// back-end has accepted its receipt; the store hands unconfirmed ones over
/// again at the next start.
class SOStoreIAP final : public DataAsset {
public:
    bool IsInitialized() const;
    /// Registers the catalogue (store id, type); fails with the store's reason.
    eng::Task<void> Initialize(std::vector<std::pair<std::string, ProductType>> catalog);
    /// Fails with "Controller is not initialized" before `Initialize`; a refused or
    /// cancelled purchase completes with its error set.
    eng::Task<PurchaseEvent> BuyProduct(std::string productId);
    std::vector<StoreProduct> PendingProducts() const;
    /// Closes the pending purchase of `product`'s transaction: two bought of
    /// one offer are two purchases, each closed by its own. Fails with
    /// "Product ID does not exists" when no pending purchase is that one.
    void ConfirmPendingProduct(const StoreProduct& product);
    std::optional<Brackenspire::Vantorel::Shop::StoreMetadata> GetProductMetadata(const std::string& productId) const;
    std::optional<std::string> GetProductPrice(const std::string& productId) const;

    /// The receipt object the back-end checks: {"store", "transactionId", "payload"}.
    static std::string Receipt(const StoreProduct& product);

    static void Describe(Schema<SOStoreIAP>& schema);

private:
    void RequireController() const;
    bool initialized = false;
    std::vector<StoreProduct> pending;
};

}  // namespace Drovenix::Services::Purchases
