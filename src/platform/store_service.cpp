/*
 * Carries a purchase on this device from the request to its confirmation. `Purchase` either
 * answers at once or parks a completion source and opens the sheet, whose answer finds that source
 * again by product id. A bought product is written to a JSON list in the key-value store before
 * the buyer's code hears of it, and stays there until `Confirm` takes it out. That list is the
 * only record of open purchases: each change reads it whole, alters it and writes it back.
 * `Initialize` has to come before `Purchase`.
 */
#include "platform/store_service.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/json_array.h"
#include "engine/core/json_io.h"
#include "engine/core/log.h"
#include "engine/storage/device_store.h"
#include "platform/store_sheet.h"

namespace Platform {

namespace {

std::unique_ptr<StoreService>& Installed() {
    static std::unique_ptr<StoreService> service;
    return service;
}

std::string NewTransactionId() {
    std::random_device device;
    std::string id = "local-";
    for (int i = 0; i < 3; ++i) id += fmt::format("{:08x}", device());
    return id;
}

// Yields a JSON string with its quotes and escapes, so text can be set into hand-built JSON.
std::string Quoted(std::string_view text) {
    eng::JsonDocument document;
    document.Writer().String(text);
    return document.Dump();
}

}  // namespace

StoreService& StoreService::Get() {
    if (!Installed()) Installed() = std::make_unique<LocalStoreService>();
    return *Installed();
}

void StoreService::Install(std::unique_ptr<StoreService> service) { Installed() = std::move(service); }

eng::Task<void> LocalStoreService::Initialize(std::vector<std::string> productIds) {
    if (initFailure_) throw std::runtime_error(*initFailure_);
    // Ids already in the catalogue are skipped, so a second `Initialize` keeps the prices set
    // since the first.
    for (const std::string& id : productIds)
        if (!Find(id)) catalogue_.push_back({id, {}, {}, {}, 0});
    initialized_ = true;
    eng::LogInfo("{}: {} products, {} unconfirmed purchases", Describe(), catalogue_.size(), Unconfirmed().size());
    co_return;
}

// An id the catalogue lacks is ignored, so prices have to be set after `Initialize` has registered
// the products.
void LocalStoreService::SetPrice(const std::string& productId, std::string text, double price) {
    for (StoreProduct& product : catalogue_)
        if (product.id == productId) {
            product.localizedPrice = std::move(text);
            product.price = price;
            return;
        }
}

std::optional<StoreProduct> LocalStoreService::Find(const std::string& productId) const {
    for (const StoreProduct& product : catalogue_)
        if (product.id == productId) return product;
    return std::nullopt;
}

eng::Task<PurchaseReport> LocalStoreService::Purchase(std::string productId) {
    if (!initialized_) throw std::logic_error("the store is not initialized");
    StoreProduct known = Find(productId).value_or(StoreProduct{productId, {}, {}, {}, 0});
    // The order decides which answer wins: a set failure, then an unknown product, then a prepared
    // answer, and only then the sheet.
    if (purchaseFailure_) co_return PurchaseReport{known, purchaseFailure_};
    if (!Find(productId)) co_return PurchaseReport{known, std::string("ProductUnavailable")};
    if (answer_) co_return *answer_ ? Bought(productId) : PurchaseReport{known, std::string("UserCancelled")};

    eng::TaskCompletionSource<PurchaseReport> answer;
    // Parked before the sheet opens, because `Open` cancels through `Answer` at once when it finds
    // no sheet; without an entry that answer would be lost and the await below would not end.
    waiting_.emplace_back(productId, answer);
    StoreSheet::Open(*this, known);
    co_return co_await answer.GetTask();
}

void LocalStoreService::Answer(const std::string& productId, bool buy) {
    // Takes the oldest entry of this product, so two waiting purchases of one id are answered in
    // the order they were asked.
    auto it =
        std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& entry) { return entry.first == productId; });
    if (it == waiting_.end()) return;
    // Copied out and erased before the result is set: code that runs on the result may buy again
    // and change `waiting_`, which would leave `it` invalid.
    auto source = it->second;
    waiting_.erase(it);
    StoreProduct known = Find(productId).value_or(StoreProduct{productId, {}, {}, {}, 0});
    source.SetResult(buy ? Bought(productId) : PurchaseReport{known, std::string("UserCancelled")});
}

PurchaseReport LocalStoreService::Bought(const std::string& productId) {
    StoreProduct product = Find(productId).value_or(StoreProduct{productId, {}, {}, {}, 0});
    product.transactionId = NewTransactionId();
    // The payload is JSON text inside JSON, so it is built first and then quoted as a whole, which
    // escapes its own quotes.
    const std::string payload = "{\"productId\":" + Quoted(productId) + "}";
    product.receipt = "{\"Store\":" + Quoted(StoreName) + ",\"TransactionID\":" + Quoted(product.transactionId) +
                      ",\"Payload\":" + Quoted(payload) + "}";
    // Saved before the report is returned, so a crash in between leaves the purchase for the next
    // start. Adding at the end keeps the list oldest first.
    std::vector<StoreProduct> open = Unconfirmed();
    open.push_back(product);
    Store(open);
    eng::LogInfo("{}: {} bought as {}", StoreName, productId, product.transactionId);
    return PurchaseReport{product, std::nullopt};
}

namespace {

/// A text member of a stored purchase, or nothing when it is absent or no text.
std::optional<std::string> TextOf(const eng::JsonIn& entry, std::string_view key) {
    std::optional<eng::JsonIn> value = entry.Find(key);
    if (!value || !value->IsString()) return std::nullopt;
    return std::string(value->String());
}

/// What cannot be read is kept beside the list, never thrown away: a
/// purchase someone paid for may be in it.
void SetAside(eng::KeyValueStore& store, std::string_view text) {
    const std::string key = std::string(LocalStoreService::Key) + ".damaged";
    std::string kept = store.GetString(key);
    // Damaged pieces are joined by line breaks, so earlier ones survive. Nothing is flushed here;
    // the callers do that once the list is in order too.
    if (!kept.empty()) kept += '\n';
    kept += text;
    store.SetString(key, kept);
}

}  // namespace

// Although const, this repairs the stored list as it reads: what it cannot use moves to the
// damaged key.
std::vector<StoreProduct> LocalStoreService::Unconfirmed() const {
    std::vector<StoreProduct> open;
    eng::KeyValueStore& store = eng::DeviceStore::Get();
    const std::string text = store.GetString(Key);
    if (text.empty()) return open;
    std::optional<eng::JsonDocument> document;
    try {
        document = eng::JsonDocument::Parse(text, Key);
    } catch (const std::exception& failure) {
        eng::LogWarning("{}: the unconfirmed purchases cannot be read and are set aside: {}", StoreName,
                        failure.what());
    }
    if (!document || !document->Root().IsArray()) {
        if (document) eng::LogWarning("{}: the unconfirmed purchases are no list and are set aside", StoreName);
        // Copied aside before the key is deleted. With the key gone, the next call returns early
        // instead of setting the same text aside again.
        SetAside(store, text);
        store.DeleteKey(Key);
        store.Flush();
        return open;
    }
    const eng::JsonIn root = document->Root();
    std::vector<std::string> damaged;
    for (std::size_t i = 0; i < root.Size(); ++i) {
        const eng::JsonIn entry = root[i];
        std::optional<std::string> id = TextOf(entry, "id");
        std::optional<std::string> transactionId = TextOf(entry, "transactionId");
        std::optional<std::string> receipt = TextOf(entry, "receipt");
        // An empty receipt is accepted, but an empty product or transaction is not: `Confirm`
        // finds a purchase by its transaction alone.
        if (!id || !transactionId || !receipt || id->empty() || transactionId->empty()) {
            eng::LogWarning(
                "{}: unconfirmed purchase {} lacks its product, transaction or receipt and is set aside: {}", StoreName,
                i, entry.Dump());
            damaged.push_back(entry.Dump());
            continue;
        }
        StoreProduct product{std::move(*id), std::move(*transactionId), std::move(*receipt), {}, 0};
        // Prices are not stored with a purchase but come from the catalogue; for a product not
        // registered they stay empty and 0.
        if (auto known = Find(product.id)) {
            product.localizedPrice = known->localizedPrice;
            product.price = known->price;
        }
        open.push_back(std::move(product));
    }
    if (!damaged.empty()) {
        for (const std::string& entry : damaged) SetAside(store, entry);
        // Writes back the readable entries only. Of three with one damaged, two stay in the list;
        // without this the third would be set aside again at each call.
        Store(open);
    }
    return open;
}

void LocalStoreService::Confirm(const std::string& transactionId) {
    if (confirmFailure_) throw std::runtime_error(*confirmFailure_);
    std::vector<StoreProduct> open = Unconfirmed();
    // An unknown transaction removes nothing, so confirming twice leaves the list as it was.
    std::erase_if(open, [&](const StoreProduct& product) { return product.transactionId == transactionId; });
    Store(open);
}

void LocalStoreService::Store(const std::vector<StoreProduct>& products) const {
    eng::KeyValueStore& store = eng::DeviceStore::Get();
    store.SetString(Key, eng::JsonArrayText(products, [](eng::JsonOut entry, const StoreProduct& product) {
                        entry.Member("id").String(product.id);
                        entry.Member("transactionId").String(product.transactionId);
                        entry.Member("receipt").String(product.receipt);
                    }));
    // A paid purchase must outlive a crash right after it.
    store.Flush();
}

}  // namespace Platform
