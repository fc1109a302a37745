#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/json_io.h"
#include "engine/net/http_client.h"
#include "game/backend/json_environment.h"
#include "game/backend/request.h"
#include "game/backend/so_login_manager.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/engine.h"
#include "game/data/sales.h"
#include "game/shop/open_requests.h"
#include "game/shop/shop_records.h"
#include "game/shop/so_store_iap.h"

namespace Brackenspire::Vantorel::Shop::Products {

using Rewards = std::vector<Data::Product>;
using Progress = std::function<void(float)>;
using Drovenix::Services::Purchases::SOStoreIAP;
using Drovenix::Services::Purchases::StoreProduct;

/// What the purchase manager tells of each purchase: the offer's record, the
/// price (and, in-game, the purchase count), and the rewards or the failure.
using VirtualProductPurchasedDelegate = Event<const ProductResponse&, const Data::Currency&, int, const Rewards&>;
using RealProductPurchasedDelegate = Event<const RealProductResponse&, const LocalizedPrice&, const Rewards&>;
using VirtualProductPurchaseFailedDelegate =
    Event<const ProductResponse&, const Data::Currency&, int, const std::string&>;
using RealProductPurchaseFailedDelegate = Event<const RealProductResponse&, const LocalizedPrice&, const std::string&>;

/// Reads a purchase reply into products; a reply without the expected reward fails.
Rewards ReadRewards(const std::string& reply, ReplyShape shape);

/// What the purchase manager does around a real-money purchase that the
/// back-end has accepted: it grants, tells that it was bought and saves
/// before the store purchase is closed, and remembers the grant until then,
/// so that a purchase cut off anywhere is granted and told once.
class GrantHook {
public:
    virtual ~GrantHook() = default;
    /// This store purchase was granted already; only its closing is left.
    virtual bool Granted(const StoreProduct& product) const = 0;
    /// `product` is null for an offer of price 0, which has no store
    /// purchase; its kept request (`OpenRequests`), if any, is closed with
    /// the grant's save. `record` and `price` are the slot's at this moment.
    virtual void Grant(const StoreProduct* product, const RealProductResponse& record, const LocalizedPrice& price,
                       const Rewards& rewards, const std::optional<std::string>& request) = 0;
    virtual void Confirmed(const StoreProduct& product) = 0;
};

/// The offer a purchase completed later was bought from, as its slot holds
/// it now: an in-game one, or a real-money one with its price.
struct Sale {
    const ProductResponse* product = nullptr;
    const RealProductResponse* realProduct = nullptr;
    Shop::LocalizedPrice price;
};

/// What lists and slots share: the signed-in player (whose id the paths
/// carry), the store and the back-end connection.
struct ShopServices {
    SOVantorelPlayer* player = nullptr;
    SOStoreIAP* iap = nullptr;
    SOVantorelConnector* connector = nullptr;
    Auth::SOPlatformAuthProvider* authProvider = nullptr;

    /// `path` with "{0}" replaced by the player's back-end id.
    std::string Path(const std::string& path) const;
};

/// One offer slot: the current record of one offer, replaced whole by every
/// download of its list, and its purchase.
template <class T>
class SOVantorelShopProduct {
public:
    virtual ~SOVantorelShopProduct() = default;

    Event<const T&> OnProductUpdated;
    Event<const T&, const Rewards&> OnProductPurchased;
    /// From the start of a purchase request until its success.
    bool Purchasing = false;

    bool HasProduct() const { return record.has_value(); }
    /// Throws when no download has filled the slot yet.
    const T& Product() const {
        if (!record) throw std::logic_error("this offer slot has no record yet");
        return *record;
    }
    virtual void SetProduct(T product) {
        record = std::move(product);
        OnProductUpdated(*record);
    }
    virtual std::string endPoint() const = 0;

    /// Posts `body` (a JSON object's text) and hands back the rewards; the
    /// slot neither charges nor grants. Unless the store keeps the purchase
    /// (`kept` false: a receipt), the request names itself and is kept in
    /// `OpenRequests` until whoever applies its answer closes it; a refusal
    /// closes it here, as nothing was carried out.
    eng::Task<Rewards> Purchase(std::string body, Progress onProgress = {}, bool kept = true) {
        Purchasing = true;
        std::optional<std::string> request;
        OpenRequests::TakeLatest();
        // Offline, nothing goes out: there is nothing to ask again.
        if (kept && eng::HttpClient::NetworkReachable()) {
            request = OpenRequests::NewId();
            body = OpenRequests::Named(body, *request);
            OpenRequests::Open({*request, services.player ? services.player->Id() : 0, endPoint(), body, Shape(), {}});
        }
        lastRequest = request;
        Rewards rewards;
        try {
            rewards = co_await PurchaseRequest(std::move(body), std::move(onProgress));
        } catch (const std::exception& failure) {
            Purchasing = false;
            if (request && Drovenix::Server::KindOf(failure) == Drovenix::Server::FailureKind::Refused)
                OpenRequests::Close(*request);
            throw;
        }
        Purchasing = false;
        OnProductPurchased(*record, rewards);
        co_return rewards;
    }
    /// The name of the request the last purchase sent, when it was kept.
    const std::optional<std::string>& LastRequest() const { return lastRequest; }

    ShopServices services;

protected:
    virtual ReplyShape Shape() const = 0;
    virtual eng::Task<Rewards> PurchaseRequest(std::string body, Progress onProgress) {
        const std::string reply = co_await services.connector->Env().Post().SendText(endPoint(), body, onProgress);
        co_return ReadRewards(reply, Shape());
    }
    /// The record's id as the body of a purchase: {"productId": id, ...extra}.
    std::string Body(const std::string& extra = {}) const {
        return "{\"productId\":" + std::to_string(Product().id) + (extra.empty() ? "" : "," + extra) + "}";
    }

    std::optional<T> record;
    std::optional<std::string> lastRequest;
};

/// A real-money slot: buys through the store, sends the receipt, and confirms
/// the store purchase only once the back-end has accepted it.
template <class T>
class SOVantorelRealShopProduct : public SOVantorelShopProduct<T> {
public:
    using SOVantorelShopProduct<T>::Product;

    Shop::LocalizedPrice LocalizedPrice() const {
        const auto& s = this->services;
        const bool canPurchase = s.authProvider && s.authProvider->IsAuthenticated();
        return Product().GetLocalizedRealCost(canPurchase, s.iap->GetProductMetadata(Product().customId));
    }

    /// A cancelled or refused store purchase fails with the store's reason
    /// ("UserCancelled") and sends nothing.
    eng::Task<Rewards> Purchase(Progress onProgress = {}, GrantHook* hook = nullptr) {
        this->lastRequest.reset();
        const T record = Product();
        if (record.cost.amount != 0) {
            Platform::StoreService::Get().Introduce(record.customId, record.cost.DefaultLocalizedPrice().currentPrice,
                                                    record.cost.amount / 100.0);
            auto bought = co_await this->services.iap->BuyProduct(record.customId);
            if (bought.error) throw std::runtime_error(*bought.error);
            co_return co_await ConfirmPendingProduct(bought.product, std::move(onProgress), hook);
        }
        Rewards rewards = co_await SOVantorelShopProduct<T>::Purchase(
            "{\"productId\":" + std::to_string(record.id) + ",\"receipt\":{\"required\":false}}",
            std::move(onProgress));
        if (hook) hook->Grant(nullptr, Product(), LocalizedPrice(), rewards, this->lastRequest);
        co_return rewards;
    }

    /// Sends the receipt of a pending store purchase; once the back-end has
    /// accepted it (and the hook has granted it) the store purchase is closed.
    /// A failure leaves it pending.
    eng::Task<Rewards> ConfirmPendingProduct(StoreProduct product, Progress onProgress = {},
                                             GrantHook* hook = nullptr) {
        SOStoreIAP* iap = this->services.iap;
        if (hook && hook->Granted(product)) {
            Close(product, *hook);
            co_return Rewards{};
        }
        const std::string body =
            "{\"productId\":" + std::to_string(Product().id) + ",\"receipt\":" + SOStoreIAP::Receipt(product) + "}";
        // The store keeps this purchase until it is closed below.
        Rewards rewards = co_await SOVantorelShopProduct<T>::Purchase(body, std::move(onProgress), false);
        if (!hook) {
            iap->ConfirmPendingProduct(product);
            co_return rewards;
        }
        hook->Grant(&product, Product(), LocalizedPrice(), rewards, std::nullopt);
        Close(product, *hook);
        co_return rewards;
    }

private:
    /// Closes a granted purchase in the store. It has succeeded whatever the
    /// store says now: a store that cannot close it keeps it pending, and the
    /// next start closes it without granting it again.
    void Close(const StoreProduct& product, GrantHook& hook) {
        try {
            this->services.iap->ConfirmPendingProduct(product);
        } catch (const std::exception& failure) {
            LogWarning("The store did not close the granted purchase {} ({}); it is closed at the next start",
                       product.transactionId, failure.what());
            return;
        }
        hook.Confirmed(product);
    }
};

/// One back-end offer list of a player.
class SOVantorelProducts : public Data::SOSales {
public:
    Event<> OnDownload;
    /// From the start of a download until its success.
    bool Downloading = false;

    virtual std::string endPoint() const = 0;
    virtual bool AllProductsLoaded() const = 0;
    virtual bool SomeProductLoaded() const = 0;
    virtual eng::Task<void> GetProducts(Progress onProgress) = 0;
    /// A purchase of offer `productId` at `path` (a slot's end point) that
    /// was cut off and has completed now: the slot that sells it is told as
    /// a live purchase tells it, and its record comes back; an empty sale
    /// when no slot of this list sells it now.
    virtual Sale Completed(const std::string& path, int productId, const Rewards& rewards) = 0;

    eng::Task<void> Download(Progress onProgress = {});

    static void Describe(Schema<SOVantorelProducts>& schema);

    const ShopServices& Services() const { return services; }

protected:
    void OnEnableAsset() override;
    /// The list's GET, read as JSON.
    eng::Task<std::shared_ptr<eng::JsonDocument>> Fetch(Progress onProgress);

    ShopServices services;
    SOVantorelPlayer* player = nullptr;
    SOStoreIAP* iap = nullptr;
    SOVantorelConnector* connector = nullptr;
    Auth::SOPlatformAuthProvider* authProvider = nullptr;
};

/// A real-money list: it also gathers the store's pending purchases that
/// belong to it by their id's prefix.
class SOVantorelRealProducts : public SOVantorelProducts {
public:
    virtual std::string prefix() const = 0;
    virtual eng::Task<Rewards> ConfirmPendingProducts(Progress onProgress, GrantHook* hook = nullptr) = 0;

    /// Pending store purchases whose id holds `prefix`, "_" and digits.
    std::vector<StoreProduct> GetPendingProducts() const;

    static void Describe(Schema<SOVantorelRealProducts>& schema) { schema.Base<SOVantorelProducts>(); }
};

/// A list of slots of one kind; the n-th record of a download goes to the n-th slot.
template <class TProduct, class T, class Base = SOVantorelProducts>
class SOVantorelProductsOf : public Base {
public:
    Event<const T&> OnProductUpdated;
    Event<const T&, const Rewards&> OnProductPurchased;

    TProduct& operator[](std::size_t i) const { return *products.at(i); }
    std::size_t Count() const { return products.size(); }
    std::size_t SlotCount() const override { return products.size(); }

    bool AllProductsLoaded() const override {
        return std::all_of(products.begin(), products.end(), [](const auto& p) { return p->HasProduct(); });
    }
    bool SomeProductLoaded() const override {
        return std::any_of(products.begin(), products.end(), [](const auto& p) { return p->HasProduct(); });
    }

    eng::Task<void> GetProducts(Progress onProgress) override {
        auto document = co_await this->Fetch(std::move(onProgress));
        std::vector<T> records = ReadRecords<T>(document->Root());
        if (records.size() != products.size()) LogWarning("{}: Product length does not match", this->AssetName());
        for (std::size_t i = 0; i < std::min(records.size(), products.size()); ++i)
            RegisterProduct(*products[i], std::move(records[i]));
    }

    Sale Completed(const std::string& path, int productId, const Rewards& rewards) override {
        for (const auto& slot : products) {
            if (!slot->HasProduct() || slot->Product().id != productId || slot->endPoint() != path) continue;
            slot->OnProductPurchased(slot->Product(), rewards);
            Sale sale;
            if constexpr (std::is_base_of_v<RealProductResponse, T>) {
                sale.realProduct = &slot->Product();
                sale.price = slot->LocalizedPrice();
            } else {
                sale.product = &slot->Product();
            }
            return sale;
        }
        return {};
    }

    /// Binds the slot's events to the list once, however often, then sets the record.
    void RegisterProduct(TProduct& slot, T product) {
        Subscriptions& held = boundSlots[&slot];
        held.Clear();
        held += slot.OnProductUpdated.Subscribe([this](const T& p) { OnProductUpdated(p); });
        held += slot.OnProductPurchased.Subscribe([this](const T& p, const Rewards& r) { ProductPurchased(p, r); });
        slot.SetProduct(std::move(product));
    }

    static void Describe(Schema<SOVantorelProductsOf>& schema) {
        schema.template Base<Base>().Field("slots", &SOVantorelProductsOf::slots);
    }

protected:
    void OnEnableAsset() override {
        Base::OnEnableAsset();
        while (static_cast<int>(products.size()) < slots) {
            const std::size_t place = products.size();
            products.push_back(std::make_unique<TProduct>());
            products.back()->services = this->services;
            slotSales += products.back()->OnProductPurchased.Subscribe(
                [this, place](const T&, const Rewards& rewards) { this->OnSlotSold(place, rewards); });
            SetUp(*products.back(), place);
        }
    }
    /// A kind's own set-up of its n-th slot.
    virtual void SetUp(TProduct&, std::size_t) {}

    void ProductPurchased(const T& product, const Rewards& rewards) {
        OnProductPurchased(product, rewards);
        this->OnSold(rewards);
        // The slot does not wait: counts and dates come back with this download.
        this->Download({});
    }

    int slots = 0;
    std::vector<std::unique_ptr<TProduct>> products;

private:
    std::unordered_map<const TProduct*, Subscriptions> boundSlots;  ///< The list's handlers on each slot's events.
    Subscriptions slotSales;  ///< Every slot's purchases, told as the list's sales.
};

/// A real-money list of slots of one kind.
template <class TProduct, class T>
class SOVantorelRealProductsOf : public SOVantorelProductsOf<TProduct, T, SOVantorelRealProducts> {
public:
    eng::Task<Rewards> ConfirmPendingProducts(Progress onProgress, GrantHook* hook = nullptr) override {
        const std::vector<StoreProduct> pending = this->GetPendingProducts();
        Rewards rewards;
        // Every purchase of a slot's offer, oldest first: two packs paid for
        // while the back-end was away are both owed.
        for (const auto& slot : this->products) {
            if (!slot->HasProduct()) continue;
            for (const StoreProduct& product : pending) {
                if (product.id != slot->Product().customId) continue;
                Rewards more = co_await slot->ConfirmPendingProduct(product, onProgress, hook);
                rewards.insert(rewards.end(), more.begin(), more.end());
            }
        }
        co_return rewards;
    }

    static void Describe(Schema<SOVantorelRealProductsOf>& schema) {
        schema.template Base<SOVantorelProductsOf<TProduct, T, SOVantorelRealProducts>>();
    }
};

}  // namespace Brackenspire::Vantorel::Shop::Products
