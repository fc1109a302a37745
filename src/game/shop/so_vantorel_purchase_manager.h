#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/popup.h"
#include "game/backend/failure_texts.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/local_saves.h"
#include "game/data/sales.h"
#include "game/data/so_text.h"
#include "game/shop/purchase_popups.h"
#include "game/shop/so_vantorel_shop.h"
#include "game/shop/virtual_offers.h"

namespace Brackenspire::Vantorel {

/// How the screens use the shop: the login's store step, downloads, the two
/// purchase flows and the popups around them. An in-game purchase is the
/// kind's request, already under way, after which the price leaves the
/// wallet and the rewards enter the profile; a real-money purchase is the
/// store, the receipt and the grant. Both end with a save, an event and, on
/// failure, an error popup; their result is the rewards, or nothing after a
/// failure that has been shown. The manager never checks a balance.
///
/// A real-money purchase is granted and saved as soon as the back-end has
/// accepted it and before the store closes it; until then the grant is
/// remembered on the device, so a purchase cut off anywhere is granted once.
class SOVantorelPurchaseManager final : public Data::SOPurchases, public BackEndFailurePopup {
public:
    using Rewards = Shop::Products::Rewards;
    using Loading = std::function<void(const std::string&)>;
    using Progress = Shop::Products::Progress;
    static constexpr const char* GrantedKey = Data::LocalSaves::GrantedKey;

    using RewardsDelegate = Event<const Rewards&>;
    using AlertDelegate = Event<const std::string&, const std::string&>;  ///< text and the alert sound's path
    using TooltipDelegate = Event<RectTransform*, int>;
    using FailedDelegate = Event<const std::string&>;

    Event<> OnInitStore;
    Event<> OnDownloadProducts;
    RewardsDelegate OnConfirmPendingProducts;
    Shop::Products::VirtualProductPurchasedDelegate OnVirtualProductPurchased;
    Shop::Products::RealProductPurchasedDelegate OnRealProductPurchased;
    AlertDelegate OnAlert;
    TooltipDelegate OnShowPatrolTooltip;
    Event<> OnHidePatrolTooltip;
    FailedDelegate OnInitStoreFailed;
    FailedDelegate OnDownloadProductsFailed;
    FailedDelegate OnConfirmPendingProductsFailed;
    Shop::Products::VirtualProductPurchaseFailedDelegate OnVirtualProductPurchaseFailed;
    Shop::Products::RealProductPurchaseFailedDelegate OnRealProductPurchaseFailed;

    bool AllProductsLoaded() const { return shop->AllProductsLoaded(); }
    SOVantorelShop& Shop() const { return *shop; }
    const std::vector<Shop::Products::SOVantorelProducts*>& VirtualProducts() const { return shop->VirtualProducts(); }
    const std::vector<Shop::Products::SOVantorelRealProducts*>& RealProducts() const { return shop->RealProducts(); }

    /// The login's store step: the catalogue, the store, then every list.
    eng::Task<bool> Init(Loading onLoading, Progress onProgress);
    eng::Task<bool> DownloadProducts(Progress onProgress);
    /// Sends the receipts of pending store purchases, granting and saving
    /// each as it is accepted; nothing after a failure, which was shown.
    eng::Task<std::optional<Rewards>> ConfirmPendingProducts();

    /// An in-game purchase: `task` is the kind's request, started by the caller.
    eng::Task<std::optional<Rewards>> Purchase(const Shop::ProductResponse& product, Data::Currency cost,
                                               int timesPurchased, eng::Task<Rewards> task);
    /// A real-money purchase of the slot's offer.
    template <class T>
    eng::Task<std::optional<Rewards>> Purchase(Shop::Products::SOVantorelRealShopProduct<T>& slot) {
        auto* held = &slot;
        eng::Task<Rewards> task = held->Purchase({}, &grants);
        // Only an offer of price 0 sends a request of its own; the store keeps a paid one.
        // The purchased event is raised by the grant, within the grant's save, so that no
        // cut-off can part what was bought from its count.
        return PurchaseCatch(
            std::move(task), [](const Rewards&) {},
            [this, held](const std::string& message) {
                OnRealProductPurchaseFailed(held->Product(), held->LocalizedPrice(), message);
            },
            held->LastRequest());
    }

    /// Asks again for the purchases and claims whose answer never reached
    /// the profile (a kill, a time-out, a back-end that failed), applies
    /// each answer once, tells it bought as a live purchase does, saves, and
    /// hands back what they gave. A request that fails again stays for the
    /// next time; one the back-end refuses was never carried out and is dropped.
    eng::Task<Rewards> CompleteOpenRequests();

    /// What purchases completed during the login (cut off before) gave, for
    /// the menu to show once it is up; taken, so it is shown once.
    Rewards TakeUnshownRewards() { return std::exchange(unshown, {}); }
    /// The "ChestRewards" popup filled with what a purchase gave, not yet shown.
    Popup& ChestPopup(const Rewards& rewards, bool showChest, RewardsReveal::ChestType chestType, bool showHeader,
                      bool showIcons, const RewardsReveal::ActionButton* actionButton = nullptr);

    void ShowPurchasing();
    void HidePurchasing();
    void ShowAlert(const std::string& text);
    void ShowAlert(Data::CurrencyType currency);
    /// "Available in 2h 5m": seconds only below an hour.
    void ShowAlert(double remainingTime);
    void ShowPatrolTooltip(RectTransform* card, int amount) { OnShowPatrolTooltip(card, amount); }
    void HidePatrolTooltip() { OnHidePatrolTooltip(); }

    /// "GetCurrency" for the price the wallet cannot pay, queued.
    void ShowGetCurrencyPopup(const Data::Currency& currency);
    /// "ChestRewards" with what a purchase gave, above the queue.
    void OpenChestPopup(const Rewards& rewards, bool showChest, RewardsReveal::ChestType chestType, bool showHeader,
                        bool showIcons, const RewardsReveal::ActionButton* actionButton = nullptr);
    /// The confirmation before an in-game purchase: "ShopEquipmentItem" for
    /// gear, "ShopProduct" for anything else, queued; confirming runs `purchase`.
    void ShowConfirmationPopup(const Data::Currency& cost, const Data::Product& reward, std::function<void()> purchase);

    static void Describe(Schema<SOVantorelPurchaseManager>& schema);

private:
    /// Grants a real-money purchase the moment the back-end accepts it.
    class Grants final : public Shop::Products::GrantHook {
    public:
        explicit Grants(SOVantorelPurchaseManager& owner) : owner(owner) {}
        bool Granted(const Shop::Products::StoreProduct& product) const override;
        void Grant(const Shop::Products::StoreProduct* product, const Shop::RealProductResponse& record,
                   const Shop::LocalizedPrice& price, const Rewards& rewards,
                   const std::optional<std::string>& request) override;
        void Confirmed(const Shop::Products::StoreProduct& product) override;

    private:
        std::set<std::string> Read() const;
        void Write(const std::set<std::string>& ids) const;
        SOVantorelPurchaseManager& owner;
    };

    /// Charges, grants and saves; `request`, when the purchase's request is
    /// kept, is closed in the same commit as that save.
    eng::Task<Rewards> PurchaseTask(Data::Currency cost, eng::Task<Rewards> task, std::optional<std::string> request);
    /// `request`: the kept request whose answer `task` brings, if any. A
    /// failure that may have been carried out tells the player it is kept.
    eng::Task<std::optional<Rewards>> PurchaseCatch(eng::Task<Rewards> task,
                                                    std::function<void(const Rewards&)> response,
                                                    std::function<void(const std::string&)> error,
                                                    std::optional<std::string> request = std::nullopt);
    /// Applies one kept request's answer: the price, the rewards, the save.
    void Apply(const Shop::Products::OpenRequest& request, const Rewards& rewards);
    /// The popup text of a failed store step or download: `text`, or the
    /// offline text when the device was offline or the request layer found it so.
    void Fail(const std::exception& failure, bool offline, Data::SOText* text, Event<const std::string&>& event);

    SOVantorelShop* shop = nullptr;
    SOVantorelPlayer* player = nullptr;
    Data::SOCurrencies* currencies = nullptr;
    std::string alertSound;
    Data::SOText* initializating = nullptr;
    Data::SOText* purchasingText = nullptr;
    Data::SOText* availableText = nullptr;
    Data::SOText* notEnoughtText = nullptr;
    Data::SOText* initError = nullptr;
    Data::SOText* downloadError = nullptr;
    Data::SOText* pendingError = nullptr;
    Data::SOText* userCancelledTitle = nullptr;
    Data::SOText* userCancelledDescription = nullptr;
    Data::SOText* genericError = nullptr;
    Data::SOText* keptTitle = nullptr;
    Data::SOText* keptText = nullptr;

    Ref<Popup> purchasing;
    Grants grants{*this};
    Rewards unshown;
};

}  // namespace Brackenspire::Vantorel
