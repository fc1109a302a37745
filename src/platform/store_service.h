#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/task.h"

namespace Platform {

/// A product as the store knows it: its id, its localized price and, once
/// bought, the purchase's transaction and receipt.
struct StoreProduct {
    std::string id;
    std::string transactionId;
    /// {"Store", "TransactionID", "Payload"} as JSON text; empty before a purchase.
    std::string receipt;
    std::string localizedPrice;
    double price = 0;
};

/// The answer to one purchase: the paid product, or the name of the store's
/// failure reason ("UserCancelled", "PurchasingUnavailable", ...).
struct PurchaseReport {
    StoreProduct product;
    std::optional<std::string> failure;
};

/// The platform's in-app store. A paid purchase stays open until it is
/// confirmed; open purchases are handed over again by the next `Initialize`.
class StoreService {
public:
    virtual ~StoreService() = default;
    /// Registers the catalogue; fails with the store's reason.
    virtual eng::Task<void> Initialize(std::vector<std::string> productIds) = 0;
    virtual bool IsInitialized() const = 0;
    /// Shows the store's own purchase dialog and answers when it is done.
    virtual eng::Task<PurchaseReport> Purchase(std::string productId) = 0;
    /// Paid purchases that are not confirmed yet, oldest first.
    virtual std::vector<StoreProduct> Unconfirmed() const = 0;
    /// Closes the open purchase of that transaction.
    virtual void Confirm(const std::string& transactionId) = 0;
    /// Null when the store does not sell that id.
    virtual std::optional<StoreProduct> Find(const std::string& productId) const = 0;
    /// What the store is, in plain words, for the screen.
    virtual std::string Describe() const = 0;
    /// The game's own price of a product, for a store with no catalogue of
    /// its own to show; a real store keeps its prices and ignores this.
    virtual void Introduce(const std::string& productId, const std::string& price, double value) {
        (void)productId, (void)price, (void)value;
    }

    /// The program's store; the local one unless another was installed.
    static StoreService& Get();
    static void Install(std::unique_ptr<StoreService> service);
};

/// A store on this device alone: no money changes hands. A purchase opens the
/// "StoreSheet" popup, which says so and offers buy and cancel; a bought
/// product gets a receipt naming it, and stays unconfirmed in the device's
/// key-value store until it is confirmed, so it survives a restart. Prices
/// are the euro prices the game introduces. A test can answer the sheet
/// itself and make the store fail.
class LocalStoreService final : public StoreService {
public:
    static constexpr const char* Key = "LocalStore.Unconfirmed";
    static constexpr const char* StoreName = "LocalStore";

    eng::Task<void> Initialize(std::vector<std::string> productIds) override;
    bool IsInitialized() const override { return initialized_; }
    eng::Task<PurchaseReport> Purchase(std::string productId) override;
    std::vector<StoreProduct> Unconfirmed() const override;
    void Confirm(const std::string& transactionId) override;
    std::optional<StoreProduct> Find(const std::string& productId) const override;
    std::string Describe() const override { return "Test store: test purchases, no money is charged"; }

    /// Answers every purchase at once, without the sheet: true buys, false cancels.
    void AnswerWith(std::optional<bool> buy) { answer_ = buy; }
    /// Makes `Initialize` fail with this reason until cleared.
    void FailInitializeWith(std::optional<std::string> reason) { initFailure_ = std::move(reason); }
    /// Makes purchases fail with this reason until cleared.
    void FailPurchasesWith(std::optional<std::string> reason) { purchaseFailure_ = std::move(reason); }
    /// Makes closing a purchase fail with this reason until cleared; the purchase stays open.
    void FailConfirmWith(std::optional<std::string> reason) { confirmFailure_ = std::move(reason); }
    /// Sets the localized price text of a product ("4.99€").
    void SetPrice(const std::string& productId, std::string text, double price);
    void Introduce(const std::string& productId, const std::string& price, double value) override {
        SetPrice(productId, price, value);
    }

    /// The sheet's answer for the purchase it shows.
    void Answer(const std::string& productId, bool buy);

private:
    PurchaseReport Bought(const std::string& productId);
    void Store(const std::vector<StoreProduct>& products) const;

    bool initialized_ = false;
    std::vector<StoreProduct> catalogue_;
    std::optional<bool> answer_;
    std::optional<std::string> initFailure_;
    std::optional<std::string> purchaseFailure_;
    std::optional<std::string> confirmFailure_;
    std::vector<std::pair<std::string, eng::TaskCompletionSource<PurchaseReport>>> waiting_;
};

}  // namespace Platform
