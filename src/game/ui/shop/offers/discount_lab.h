/*
 * Splits the discount lab shop screen into views that hold references to scene objects and
 * controllers that hold the shop data. A card controller keeps the amounts and touch subscriptions
 * of its item buttons and sells the offer through an awaitable task; the ad variant overrides the
 * price, notification and purchase steps of the same flow. The bonus bar follows the same split,
 * and its controller runs its setup again when its product is updated. Above them, the screen
 * controller tracks one selected period, looks up that period's section, and owns the countdown
 * routine. Gold gained from rewards is announced through one static event that the card
 * controllers share.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/common/online_date_time.h"
#include "game/shop/real_offers.h"
#include "game/shop/virtual_offers.h"
#include "game/ui/kit/forward.h"
#include "game/ui/shop/offer_card.h"
#include "game/ui/shop/product_card.h"

namespace Drovenix::UI {
// Forward declarations are enough here because the two types appear only behind pointers,
// references and Ref. A source file that calls into them needs their full definitions.
class ItemViewButton;
class DiscountLabBonusSlot;
}  // namespace Drovenix::UI

namespace Drovenix::UI::Purchases::DiscountLab {

namespace Offers = Brackenspire::Vantorel::Shop::Products;
using Brackenspire::Periodicity;

/// "3d 04h ", "10h 20m ", "15m 9s": the countdown to the next period.
std::string LabCountdown(eng::TimeSpan span);

/// The view of one discount-lab offer.
class DiscountLabCard final : public ProductCard {
public:
    // One colour for each of the four images in Background, matched by member name. A new tinted
    // part needs a member in both structs. Parts left unset stay white.
    struct Colors {
        Color background = Color::White();
        Color gradient = Color::White();
        Color border = Color::White();
        Color price = Color::White();
        static void Describe(Schema<Colors>& schema);
    };
    struct Background {
        Ref<eng::Image> background, gradient, border, price;
        // Const because the struct holds references to the images, and those references stay the
        // same whichever colours are applied.
        void Set(const Colors& colors) const;
        static void Describe(Schema<Background>& schema);
    };

    ItemViewButton* operator[](std::size_t index) const;
    std::size_t ItemCount() const { return items.size(); }
    void SetPrice(const std::string& text);
    void SetNotification(bool active);
    // An empty optional means there is no discount at all, which a caller can tell apart from a
    // discount of 0.
    void SetDiscount(std::optional<int> discount);
    void SetPurchased(bool purchased);

    static void Describe(Schema<DiscountLabCard>& schema);

private:
    std::vector<Ref<ItemViewButton>> items;
    Ref<eng::Text> price, offer;
    Ref<SceneObject> notification, purchased;
    Background background;
    // Two complete palettes of the type that Background::Set takes, so the look of a card can be
    // switched as a whole instead of colour by colour.
    Colors defaultColors, purchasedColors;
};

/// Sells one discount-lab offer, once a period.
class DiscountLabCardController : public OfferCardOf<Offers::SODiscountLabProducts, DiscountLabCard> {
public:
    using GoldCollectedDelegate = Event<Periodicity, int>;
    // Static, so there is one event for all card controllers, the ad variant included. A listener
    // hears of gold from whichever card raised it and tells the offers apart by the period in the
    // first argument. The event outlives the individual cards.
    static inline GoldCollectedDelegate OnGoldCollected;
    // Unlike OnGoldCollected, this one belongs to the instance, so a listener subscribes to each
    // card it cares about.
    Event<> OnCardSet;

    bool IsPurchased() const;
    // The plain card never asks for attention; the ad variant overrides this. SetPrice and
    // TryPurchase are virtual for the same reason, while IsPurchased and Purchase are not and stay
    // common to both.
    virtual bool HasNotification() const { return false; }
    void SetupCard() override;
    virtual void SetPrice();
    void SetReward(const Brackenspire::Data::Product& reward, ItemViewButton& item);
    void OnItemTouch(ItemViewButton& item);
    virtual void TryPurchase(ProductCard& card);
    eng::Task<void> Purchase();
    void CheckGold(const Offers::Rewards& rewards) const;
    /// Raises `OnGoldCollected` with the gold among the rewards, when there is some.
    static void CollectedGold(Periodicity period, const Offers::Rewards& rewards);

    static void Describe(Schema<DiscountLabCardController>& schema);

protected:
    void ListenTo(DiscountLabCard& view) override;
    Periodicity Period() const;

    Brackenspire::Data::SOLibrary* products = nullptr;
    // Keyed by the address of the button. The map does not keep the button alive, so an entry is
    // meaningful only as long as its button exists.
    std::map<ItemViewButton*, int> itemsAmmounts;
    // Map keys are unique, so a button has at most one touch subscription here, and assigning a
    // new one for the same button replaces the old one.
    std::map<ItemViewButton*, eng::Subscription> itemTouches;
};

/// The free offer of a period: one video, or at once with ads removed.
class DiscountLabCardAdController final : public DiscountLabCardController, public VideoPrice {
public:
    bool HasNotification() const override;
    void SetPrice() override;
    void TryPurchase(ProductCard& card) override;
    void OnAdFinish(const Drovenix::Services::Ads::AdReward& reward);
    eng::Task<void> SkipWatch();

    static void Describe(Schema<DiscountLabCardAdController>& schema);

private:
    void OnEnable() override;
    bool RemoveAds() const;

    Brackenspire::Data::User::SOBenefits* benefits = nullptr;
    Drovenix::Services::Ads::SORewardedAd* rewardedAd = nullptr;
};

/// The bonus bar: the month's days with a lab purchase and the steps they open.
class DiscountLabBonusBar final : public Component {
public:
    // Hands out the bar's own list without copying it, so the reference is valid only while the
    // bar lives.
    const std::vector<Ref<DiscountLabBonusSlot>>& Slots() const { return slots; }
    void SetDayCounter(int days);
    void SetHorizontalNormalizedPosition(float position);

    static void Describe(Schema<DiscountLabBonusBar>& schema);

private:
    Ref<eng::ScrollRect> rect;
    Ref<eng::Text> dayCounter;
    std::vector<Ref<DiscountLabBonusSlot>> slots;
};

// Connects the bonus bar to the bonus product and keeps, for each slot, a reward number and a
// touch subscription.
class DiscountLabBonusBarController final : public Component {
public:
    // Ask this before calling Product(), which returns a reference and therefore cannot report
    // that there is no product.
    bool HasProduct() const;
    const Offers::DiscountLabBonusProduct& Product() const;
    void Setup();
    void SetReward(DiscountLabBonusSlot& slot, const Offers::DiscountLabBonusProduct::Reward& reward);
    eng::Task<void> OnSlotTouch(DiscountLabBonusSlot& slot);
    // The updated product passed in is ignored: the whole bar is set up again, so an update and a
    // first fill take the same path.
    void OnProductUpdated(const Offers::DiscountLabBonusProduct&) { Setup(); }

    static void Describe(Schema<DiscountLabBonusBarController>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    Offers::SODiscountLabBonusProduct* Slot() const;

    Brackenspire::Vantorel::SOVantorelPurchaseManager* manager = nullptr;
    Ref<DiscountLabBonusBar> bar;
    Offers::SODiscountLabBonusProducts* labBonus = nullptr;
    Brackenspire::Data::SOLibrary* products = nullptr;
    /// A lab purchase counts a day on the back-end: the bar asks again when one of these lists comes back.
    std::vector<Offers::SODiscountLabProducts*> labs;
    // Both maps use the slot's address as key and do not own the slot, so their entries must not
    // be used after the slots are gone.
    std::map<DiscountLabBonusSlot*, int> slotReward;
    std::map<DiscountLabBonusSlot*, eng::Subscription> slotTouches;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI::Purchases::DiscountLab

namespace Drovenix::UI {

/// The discount-lab view: three sections by period, chosen by tabs, with a
/// countdown to the next period and the tooltip of quick-patrol rewards.
class DiscountLabController final : public Component {
public:
    using Periodicity = Brackenspire::Periodicity;
    struct Section {
        Ref<SceneObject> gameObject;
        Color backgroundColor = Color::White();
        Ref<eng::Image> buttonImage;
        Brackenspire::Data::SOText* countdownText = nullptr;
        static void Describe(Schema<Section>& schema);
    };

    // The numeric value of the period is the index, so the order of sections must follow the order
    // of the Periodicity values: a period with value 2 takes the third entry. With too few
    // sections, at() throws instead of reading past the end.
    const Section& SelectedSection() const { return sections.at(static_cast<std::size_t>(selectedSection)); }
    Periodicity Selected() const { return selectedSection; }
    void Select(Periodicity periodicity);
    // The three shortcuts take no argument and all go through Select, so a change to how a section
    // is chosen belongs there.
    void SelectDaylies() { Select(Periodicity::Daily); }
    void SelectWeeklies() { Select(Periodicity::Weekly); }
    void SelectMonthlies() { Select(Periodicity::Monthly); }
    void SetBottomBar(bool enable);
    void SetExplanation(bool active);
    void SwitchExplanation();
    void ShowPatrolTooltip(eng::RectTransform* rect, int amount);
    void HidePatrolTooltip();
    int GetQuickPatrolGold(int mult) const;
    void StartCountdown(Periodicity periodicity);
    void StopCountdown();
    void OnFreeCardSet();
    void Back();
    bool CountdownRunning() const { return countdownRunning; }

    static void Describe(Schema<DiscountLabController>& schema);

private:
    // selectedSection already starts as Daily, so this call does not change the stored period. A
    // shortcut in Select for an unchanged period would turn this first selection into a no-op.
    void Awake() override { Select(Periodicity::Daily); }
    void OnEnable() override;
    void OnDisable() override;
    Routine ICountdown(Periodicity periodicity);

    Ref<eng::CanvasGroup> bottomBar;
    std::string backView = "ToMain";
    Brackenspire::Vantorel::SOVantorelPurchaseManager* purchaseManager = nullptr;
    Drovenix::Data::SOSystemData* systemData = nullptr;
    Brackenspire::Data::User::SOProgress* progress = nullptr;
    Ref<eng::Image> background;
    Ref<SceneObject> explanation;
    std::string unselected, selected;
    Ref<eng::Text> countdown, countdownDescription;
    // Typed as the ad variant, so only controllers of free offers can be placed in this list.
    std::vector<Ref<Purchases::DiscountLab::DiscountLabCardAdController>> controllers;
    std::vector<Ref<SceneObject>> notifications;
    std::vector<Section> sections;
    Ref<SceneObject> patrolTooltip;
    Ref<eng::Text> patrolTooltipTitle, patrolTooltipDescription;
    Brackenspire::Data::SOText* patrolTitle = nullptr;
    Brackenspire::Data::SOText* patrolDescription = nullptr;
    Periodicity selectedSection = Periodicity::Daily;
    // Starts empty, meaning there is no countdown routine whose id could be stopped yet.
    std::optional<RoutineId> iCountdown;
    bool countdownRunning = false;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
