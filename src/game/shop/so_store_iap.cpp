/*
 * Keeps the game's list of paid but unconfirmed purchases in step with the platform store.
 * `Initialize` must succeed first: it fills the list from the store, `BuyProduct` adds to it and
 * `ConfirmPendingProduct` removes from it. Buying and confirming throw before that, while the
 * price lookups just return nothing. `Receipt` needs no store and only rewrites the receipt's
 * JSON.
 */
#include "game/shop/so_store_iap.h"

#include <stdexcept>

#include "engine/core/json_io.h"

namespace Drovenix::Services::Purchases {

namespace {
const bool registered = RegisterClasses<SOStoreIAP>();
}

bool SOStoreIAP::IsInitialized() const { return initialized && Platform::StoreService::Get().IsInitialized(); }

eng::Task<void> SOStoreIAP::Initialize(std::vector<std::pair<std::string, ProductType>> catalog) {
    // Reset first, so a failed second start leaves the layer uninitialized and without stale
    // purchases.
    initialized = false;
    pending.clear();
    std::vector<std::string> ids;
    // Repeated ids are dropped and the first order is kept: a, b, a registers a, b.
    for (const auto& [id, type] : catalog)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    Platform::StoreService& store = Platform::StoreService::Get();
    try {
        co_await store.Initialize(ids);
    } catch (const std::exception& failure) {
        LogError("Error initializing IAP because of {}", failure.what());
        throw;
    }
    initialized = true;
    // Paid before and never confirmed: handed over again.
    pending = store.Unconfirmed();
    LogInfo("Store: {} products, {} pending purchases ({})", ids.size(), pending.size(), store.Describe());
}

void SOStoreIAP::RequireController() const {
    if (!IsInitialized()) throw std::runtime_error("Controller is not initialized");
}

// The id is taken by value, so the coroutine owns it while it waits for the store.
eng::Task<PurchaseEvent> SOStoreIAP::BuyProduct(std::string productId) {
    LogInfo("Trying to buy: {}", productId);
    RequireController();
    Platform::PurchaseReport report = co_await Platform::StoreService::Get().Purchase(productId);
    // A refusal is an answer, not an exception, and nothing becomes pending.
    if (report.failure) {
        LogInfo("Failed to purchase {} because {}", productId, *report.failure);
        co_return PurchaseEvent{report.product, report.failure};
    }
    LogInfo("Processing purchase: {}", report.product.transactionId);
    pending.push_back(report.product);
    co_return PurchaseEvent{report.product, std::nullopt};
}

// Returns a copy, so a caller can loop over it while confirmations erase from the original.
std::vector<StoreProduct> SOStoreIAP::PendingProducts() const { return pending; }

void SOStoreIAP::ConfirmPendingProduct(const StoreProduct& product) {
    LogInfo("Confirming product: {}", product.id);
    RequireController();
    // The product id alone is ambiguous: with transactions T1 and T2 of one offer, confirming T2
    // must leave T1 pending.
    auto it = std::find_if(pending.begin(), pending.end(), [&](const StoreProduct& p) {
        return p.id == product.id && p.transactionId == product.transactionId;
    });
    if (it == pending.end()) throw std::runtime_error("Product " + product.id + " does not exists");
    // The store comes first: if it throws, the entry stays here and can be confirmed again. The
    // erase comes last because the log line still reads the entry.
    Platform::StoreService::Get().Confirm(it->transactionId);
    LogInfo("Purchased confirmed: {}", it->transactionId);
    pending.erase(it);
}

std::optional<Brackenspire::Vantorel::Shop::StoreMetadata> SOStoreIAP::GetProductMetadata(
    const std::string& productId) const {
    if (!IsInitialized()) return std::nullopt;
    auto product = Platform::StoreService::Get().Find(productId);
    // A product without price text counts as having no metadata, so callers never get an empty
    // price from here.
    if (!product || product->localizedPrice.empty()) return std::nullopt;
    return Brackenspire::Vantorel::Shop::StoreMetadata{product->localizedPrice, product->price};
}

std::optional<std::string> SOStoreIAP::GetProductPrice(const std::string& productId) const {
    auto metadata = GetProductMetadata(productId);
    if (!metadata) return std::nullopt;
    std::string text = metadata->localizedPriceString;
    // Text that starts with a digit stays as it is; otherwise the leading symbol moves to the end,
    // so "$4.99" becomes "4.99$".
    const bool digitFirst = text.size() >= 2 && text[0] >= '0' && text[0] <= '9';
    if (digitFirst || text.empty()) return text;
    return text.substr(1) + text[0];
}

std::string SOStoreIAP::Receipt(const StoreProduct& product) {
    eng::JsonDocument source = eng::JsonDocument::Parse(product.receipt, "receipt");
    const eng::JsonIn root = source.Root();
    // A missing or non-text member fails the whole receipt, so no partial one is sent.
    auto text = [&](std::string_view key) {
        auto member = root.Find(key);
        if (!member || !member->IsString()) root.Fail(std::string("the receipt has no text ") + std::string(key));
        return std::string(member->String());
    };
    eng::JsonDocument receipt;
    eng::JsonOut out = receipt.Writer();
    out.Member("store").String(text("Store"));
    out.Member("transactionId").String(text("TransactionID"));
    out.Member("payload").String(text("Payload"));
    return receipt.Dump();
}

// Nothing is described: both fields are runtime state that `Initialize` rebuilds.
void SOStoreIAP::Describe(Schema<SOStoreIAP>&) {}

}  // namespace Drovenix::Services::Purchases
