#include "game/shop/so_vantorel_purchase_manager.h"

#include "game/common/checkpoint.h"

#include "engine/core/json_array.h"
#include "engine/core/json_io.h"
#include "engine/net/http_client.h"
#include "game/backend/names.h"
#include "game/common/notices.h"
#include "game/data/user/missions/so_missions.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"

namespace Brackenspire::Vantorel {

namespace {
const bool registered = RegisterClasses<SOVantorelPurchaseManager>();

/// Raises a purchase's event. What a listener runs into is its own fault,
/// not the purchase's: it is logged, and the purchase goes on to its save.
void Told(std::string_view what, const std::function<void()>& raise) {
    try {
        raise();
    } catch (const std::exception& failure) {
        LogError("A listener of a purchase {} failed: {}", what, failure.what());
    }
}

/// Found offline before the request, or by the request layer on its way.
bool Offline(const std::exception& failure, bool offline) {
    return offline || dynamic_cast<const NotConnectedException*>(&failure) != nullptr;
}
}

eng::Task<bool> SOVantorelPurchaseManager::Init(Loading onLoading, Progress onProgress) {
    if (onLoading) onLoading(SOText::Of(initializating));
    bool offline = false;
    try {
        offline = !eng::HttpClient::NetworkReachable();
        if (offline) throw NotConnectedException();
        co_await shop->Init(std::move(onProgress));
        co_await shop->DownloadProductsAsync();
        // Granted and saved before the menu: the profile it opens on holds them.
        const Rewards completed = co_await CompleteOpenRequests();
        if (!completed.empty()) {
            LogInfo("{} rewards of purchases cut off before were granted", completed.size());
            unshown.insert(unshown.end(), completed.begin(), completed.end());
        }
        OnInitStore();
        co_return true;
    } catch (const std::exception& failure) {
        Fail(failure, offline, initError, OnInitStoreFailed);
    }
    co_return false;
}

eng::Task<bool> SOVantorelPurchaseManager::DownloadProducts(Progress onProgress) {
    bool offline = false;
    try {
        offline = !eng::HttpClient::NetworkReachable();
        if (offline) throw NotConnectedException();
        co_await shop->DownloadProductsAsync(std::move(onProgress));
        // A purchase that could not be confirmed earlier: the shop shows what it gave, now that it has.
        const Rewards completed = co_await CompleteOpenRequests();
        if (!completed.empty()) OpenChestPopup(completed, false, RewardsReveal::ChestType::white, true, true);
        OnDownloadProducts();
        co_return true;
    } catch (const std::exception& failure) {
        Fail(failure, offline, downloadError, OnDownloadProductsFailed);
    }
    co_return false;
}

void SOVantorelPurchaseManager::Fail(const std::exception& failure, bool offline, Data::SOText* text,
                                     Event<const std::string&>& event) {
    const std::string message = failure.what();
    LogError("{}", message);
    event(message);
    ShowError(SOText::Of(errorTitle), SOText::Of(Offline(failure, offline) ? notConnectedError : text));
}

eng::Task<std::optional<SOVantorelPurchaseManager::Rewards>> SOVantorelPurchaseManager::ConfirmPendingProducts() {
    ShowPurchasing();
    bool offline = false;
    try {
        offline = !eng::HttpClient::NetworkReachable();
        if (offline) throw NotConnectedException();
        Rewards rewards = co_await shop->ConfirmPendingProducts(&grants);
        // Granted and saved as each was accepted; the menu shows them once it is up.
        unshown.insert(unshown.end(), rewards.begin(), rewards.end());
        OnConfirmPendingProducts(rewards);
        HidePurchasing();
        co_return rewards;
    } catch (const std::exception& failure) {
        const std::string message = failure.what();
        LogError("{}", message);
        OnConfirmPendingProductsFailed(message);
        HidePurchasing();
        ShowError(SOText::Of(errorTitle), SOText::Of(Offline(failure, offline) ? notConnectedError : pendingError));
    }
    co_return std::nullopt;
}

eng::Task<std::optional<SOVantorelPurchaseManager::Rewards>> SOVantorelPurchaseManager::Purchase(
    const Shop::ProductResponse& product, Data::Currency cost, int timesPurchased, eng::Task<Rewards> task) {
    // The slot has just kept its request: the price goes with it before it is on the wire.
    std::optional<std::string> request = Shop::Products::OpenRequests::TakeLatest();
    if (request) Shop::Products::OpenRequests::Price(*request, cost, timesPurchased);
    // Records are replaced by the download after a purchase: the events get copies.
    auto record = std::make_shared<Shop::ProductResponse>(product);
    return PurchaseCatch(
        PurchaseTask(cost, std::move(task), request),
        [this, record, cost, timesPurchased](const Rewards& rewards) {
            OnVirtualProductPurchased(*record, cost, timesPurchased, rewards);
            OnVirtualPurchase();
        },
        [this, record, cost, timesPurchased](const std::string& message) {
            OnVirtualProductPurchaseFailed(*record, cost, timesPurchased, message);
        },
        request);
}

eng::Task<SOVantorelPurchaseManager::Rewards> SOVantorelPurchaseManager::PurchaseTask(
    Data::Currency cost, eng::Task<Rewards> task, std::optional<std::string> request) {
    Rewards rewards = co_await task;
    Drovenix::Checkpoints::Pass("purchase answered");
    Data::User::SOUserData& profile = player->Data();
    // A price in waiting time has been paid by waiting.
    if (cost.type != Data::CurrencyType::Time) profile.Wallet().Substract(cost);
    profile.Reward(rewards);
    // The grant and the end of the kept request go to the device in one commit.
    if (request) {
        Shop::Products::OpenRequests::Close(*request);
        player->Save();
    }
    co_return rewards;
}

eng::Task<std::optional<SOVantorelPurchaseManager::Rewards>> SOVantorelPurchaseManager::PurchaseCatch(
    eng::Task<Rewards> task, std::function<void(const Rewards&)> response,
    std::function<void(const std::string&)> error, std::optional<std::string> request) {
    std::string title = SOText::Of(errorTitle);
    ShowPurchasing();
    // The request is under way already, so its answer is the purchase's one
    // outcome. A save that could not be sent first goes out with this
    // purchase's own save; it is no reason to report the purchase as failed.
    const bool reachable = eng::HttpClient::NetworkReachable();
    if (reachable) {
        try {
            co_await player->SyncRemote();
        } catch (const std::exception& failure) {
            LogWarning("The save before a purchase did not reach the back-end: {}", failure.what());
        }
    }
    std::string message;
    std::string text;
    std::optional<Rewards> bought;
    try {
        bought = co_await task;
    } catch (const RequestException& failure) {
        const auto& reply = failure.response.error;
        message = reply && reply->Message() ? *reply->Message() : std::string(failure.what());
        text = message;
        if (!reachable && Drovenix::Server::KindOf(failure) != Drovenix::Server::FailureKind::Refused) {
            message = NotConnectedException().what();
            text = SOText::Of(notConnectedError);
        } else if (Drovenix::Server::KindOf(failure) != Drovenix::Server::FailureKind::Refused && failureTexts) {
            text = failureTexts->For(failure);
        }
    } catch (const NotConnectedException& failure) {
        message = failure.what();
        text = SOText::Of(notConnectedError);
    } catch (const std::exception& failure) {
        message = failure.what();
        if (message == "UserCancelled") {
            title = SOText::Of(userCancelledTitle);
            text = SOText::Of(userCancelledDescription);
        } else {
            text = SOText::Of(genericError) + ":\n" + message;
        }
    }
    if (bought) {
        // Charged and granted: the purchase has succeeded, and is told so
        // alone, whatever a listener of its event runs into.
        Told("bought", [&] { response(*bought); });
        player->Save();
        HidePurchasing();
        co_return bought;
    }
    // The back-end may have carried it out: the player learns that it is kept
    // and where it will be completed, and not to buy it again (the failure's
    // own words would say to try again).
    if (request && Shop::Products::OpenRequests::IsOpen(*request)) {
        title = SOText::Of(keptTitle);
        text = SOText::Of(keptText);
    }
    // A player who closes the store's sheet has changed their mind; nothing failed.
    if (message == "UserCancelled")
        LogInfo("The purchase was cancelled in the store");
    else
        LogError("{}", message);
    error(message);
    HidePurchasing();
    ShowError(title, text);
    co_return std::nullopt;
}

eng::Task<SOVantorelPurchaseManager::Rewards> SOVantorelPurchaseManager::CompleteOpenRequests() {
    Rewards completed;
    if (!player || player->Id() == 0 || !shop || !shop->Connector()) co_return completed;
    const Ref<SOVantorelPurchaseManager> self(this);
    for (const Shop::Products::OpenRequest& request : Shop::Products::OpenRequests::Of(player->Id())) {
        std::optional<std::string> reply;
        try {
            reply = co_await shop->Connector()->Env().Post().SendText(request.path, request.body);
        } catch (const std::exception& failure) {
            if (Drovenix::Server::KindOf(failure) == Drovenix::Server::FailureKind::Refused) {
                // Refused now means it was never carried out: nothing was bought.
                Shop::Products::OpenRequests::Close(request.id);
                LogInfo("A purchase cut off before was not carried out ({}); nothing is owed", failure.what());
            } else {
                LogWarning("A purchase cut off before is still unanswered ({}); it is asked again later",
                           failure.what());
            }
        }
        if (!self) co_return completed;
        if (!reply) continue;
        Rewards rewards;
        try {
            rewards = Shop::Products::ReadRewards(*reply, request.shape);
        } catch (const std::exception& failure) {
            LogWarning("The answer to a purchase cut off before is unreadable ({}); it is asked again later",
                       failure.what());
            continue;
        }
        Apply(request, rewards);
        completed.insert(completed.end(), rewards.begin(), rewards.end());
    }
    co_return completed;
}

void SOVantorelPurchaseManager::Apply(const Shop::Products::OpenRequest& request, const Rewards& rewards) {
    // In the order of a live purchase: the offer's slot hears of it as its
    // answer lands, then the price, the rewards and the purchased event, all
    // in the save that closes the request, so it is counted once.
    const std::optional<int> productId = request.ProductId();
    Shop::Products::Sale sale;
    if (productId)
        for (auto* list : shop->VirtualProducts()) {
            if (sale.product || sale.realProduct) break;
            if (list) sale = list->Completed(request.path, *productId, rewards);
        }
    if (productId)
        for (auto* list : shop->RealProducts()) {
            if (sale.product || sale.realProduct) break;
            if (list) sale = list->Completed(request.path, *productId, rewards);
        }
    Data::User::SOUserData& profile = player->Data();
    if (request.cost && request.cost->type != Data::CurrencyType::Time) profile.Wallet().Substract(*request.cost);
    profile.Reward(rewards);
    // An offer no list sells any more (the day turned) is told by its id alone.
    const bool real = sale.realProduct || (!sale.product && request.path.find("/shops/real/") != std::string::npos);
    if (real) {
        Shop::RealProductResponse gone;
        gone.id = productId.value_or(0);
        Told("completed later", [&] {
            OnRealProductPurchased(sale.realProduct ? *sale.realProduct : gone, sale.price, rewards);
            OnRealPurchase();
        });
    } else {
        Shop::ProductResponse gone;
        gone.id = productId.value_or(0);
        const Data::Currency cost = request.cost.value_or(Data::Currency(Data::CurrencyType::Time, 0));
        Told("completed later", [&] {
            OnVirtualProductPurchased(sale.product ? *sale.product : gone, cost, request.timesPurchased, rewards);
            OnVirtualPurchase();
        });
    }
    Shop::Products::OpenRequests::Close(request.id);
    player->Save();
    Data::LocalSaves::Flush();
    LogInfo("A purchase cut off before is granted now ({})", request.path);
}

bool SOVantorelPurchaseManager::Grants::Granted(const Shop::Products::StoreProduct& product) const {
    return Read().contains(product.transactionId);
}

void SOVantorelPurchaseManager::Grants::Grant(const Shop::Products::StoreProduct* product,
                                              const Shop::RealProductResponse& record,
                                              const Shop::LocalizedPrice& price, const Rewards& rewards,
                                              const std::optional<std::string>& request) {
    Drovenix::Checkpoints::Pass("purchase answered");
    if (request) Shop::Products::OpenRequests::Close(*request);
    owner.player->Data().Reward(rewards);
    // Live or completed at a later start alike: its listeners (the purchase
    // counts among them) change the profile before the save that holds the grant.
    Told("bought", [&] {
        owner.OnRealProductPurchased(record, price, rewards);
        owner.OnRealPurchase();
    });
    owner.player->Save();
    if (product) {
        std::set<std::string> ids = Read();
        ids.insert(product->transactionId);
        Write(ids);
    }
    // The save and the mark go to the device in one commit.
    Data::LocalSaves::Flush();
}

void SOVantorelPurchaseManager::Grants::Confirmed(const Shop::Products::StoreProduct& product) {
    std::set<std::string> ids = Read();
    if (ids.erase(product.transactionId)) Write(ids);
}

std::set<std::string> SOVantorelPurchaseManager::Grants::Read() const {
    std::set<std::string> ids;
    const std::string text = Data::LocalSaves::GrantedTransactions();
    if (text.empty()) return ids;
    eng::JsonDocument document = eng::JsonDocument::Parse(text, GrantedKey);
    for (std::size_t i = 0; i < document.Root().Size(); ++i) ids.emplace(document.Root()[i].String());
    return ids;
}

void SOVantorelPurchaseManager::Grants::Write(const std::set<std::string>& ids) const {
    Data::LocalSaves::StoreGrantedTransactions(
        eng::JsonArrayText(ids, [](eng::JsonOut entry, const std::string& id) { entry.String(id); }));
}

void SOVantorelPurchaseManager::ShowPurchasing() {
    if (purchasing) return;
    Popup& popup = Drovenix::Notices::Waiting("Purchasing", SOText::Of(purchasingText));
    purchasing = Ref<Popup>(&popup);
    Drovenix::Notices::Queue(popup);
}

void SOVantorelPurchaseManager::HidePurchasing() {
    // Also while it still waits in the queue: hiding takes it out of there.
    if (Popup* popup = purchasing.Get()) popup->Hide();
    purchasing = {};
}

void SOVantorelPurchaseManager::ShowAlert(const std::string& text) { OnAlert(text, alertSound); }

void SOVantorelPurchaseManager::ShowAlert(Data::CurrencyType currency) {
    ShowAlert(SOText::Of(notEnoughtText) + " " +
              (currencies ? currencies->GetName(currency) : std::string(NameOf(currency))));
}

void SOVantorelPurchaseManager::ShowAlert(double remainingTime) {
    const double h = remainingTime / 3600;
    const long m = static_cast<long>(remainingTime / 60) % 60;
    const long s = static_cast<long>(remainingTime) % 60;
    std::string parts;
    if (h > 0 && static_cast<long>(h) > 0) parts += fmt::format("{}h ", static_cast<long>(h));
    if (m > 0) parts += fmt::format("{}m", m);
    if (!(static_cast<long>(h) > 0)) parts += fmt::format(" {}s", s);
    ShowAlert(SOText::Of(availableText) + " " + parts);
}

void SOVantorelPurchaseManager::ShowGetCurrencyPopup(const Data::Currency& currency) {
    Popup& popup = Popups::Get("GetCurrency");
    if (auto* offer = popup.Object().Get<CurrencyOffer>()) offer->Setup(currency);
    Drovenix::Notices::Queue(popup);
}

Popup& SOVantorelPurchaseManager::ChestPopup(const Rewards& rewards, bool showChest, RewardsReveal::ChestType chestType,
                                             bool showHeader, bool showIcons,
                                             const RewardsReveal::ActionButton* actionButton) {
    Popup& popup = Popups::Get("ChestRewards");
    // The popup reads the list it was given until it is gone: it keeps its own copy.
    auto kept = std::make_shared<const Rewards>(rewards);
    popup.OnHideFinished.Add(&popup, [kept] {});
    if (auto* chest = popup.Object().Get<RewardsReveal>())
        chest->Setup(*kept, showChest, chestType, showHeader, showIcons, actionButton);
    return popup;
}

void SOVantorelPurchaseManager::OpenChestPopup(const Rewards& rewards, bool showChest,
                                               RewardsReveal::ChestType chestType, bool showHeader, bool showIcons,
                                               const RewardsReveal::ActionButton* actionButton) {
    Popup& popup = ChestPopup(rewards, showChest, chestType, showHeader, showIcons, actionButton);
    Drovenix::Notices::OnTop(popup);
}

void SOVantorelPurchaseManager::ShowConfirmationPopup(const Data::Currency& cost, const Data::Product& reward,
                                                      std::function<void()> purchase) {
    const bool gear = reward.type == Data::Product::Type::Equipment || reward.type == Data::Product::Type::Weapon;
    Popup& popup = Popups::Get(gear ? "ShopEquipmentItem" : "ShopProduct");
    if (auto* question = popup.Object().Get<PurchaseQuestion>()) question->Setup(cost, reward, std::move(purchase));
    Drovenix::Notices::Queue(popup);
}

void SOVantorelPurchaseManager::Describe(Schema<SOVantorelPurchaseManager>& schema) {
    schema.Field("shop", &SOVantorelPurchaseManager::shop)
        .Field("player", &SOVantorelPurchaseManager::player)
        .Field("currencies", &SOVantorelPurchaseManager::currencies)
        .Field("alertSound", &SOVantorelPurchaseManager::alertSound)
        .Field("initializating", &SOVantorelPurchaseManager::initializating)
        .Field("purchasing", &SOVantorelPurchaseManager::purchasingText)
        .Field("availableText", &SOVantorelPurchaseManager::availableText)
        .Field("notEnoughtText", &SOVantorelPurchaseManager::notEnoughtText)
        .Field("errorTitle", &SOVantorelPurchaseManager::errorTitle)
        .Field("errorAction", &SOVantorelPurchaseManager::errorAction)
        .Field("notConnectedError", &SOVantorelPurchaseManager::notConnectedError)
        .Field("initError", &SOVantorelPurchaseManager::initError)
        .Field("downloadError", &SOVantorelPurchaseManager::downloadError)
        .Field("pendingError", &SOVantorelPurchaseManager::pendingError)
        .Field("userCancelledTitle", &SOVantorelPurchaseManager::userCancelledTitle)
        .Field("userCancelledDescription", &SOVantorelPurchaseManager::userCancelledDescription)
        .Field("genericError", &SOVantorelPurchaseManager::genericError)
        .Field("keptTitle", &SOVantorelPurchaseManager::keptTitle)
        .Field("keptText", &SOVantorelPurchaseManager::keptText)
        .Field("failureTexts", &SOVantorelPurchaseManager::failureTexts);
}

}  // namespace Brackenspire::Vantorel
