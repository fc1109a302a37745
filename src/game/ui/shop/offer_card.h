#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"
#include "game/ui/shop/product_card.h"
#include "game/ui/shop/shop_context.h"

namespace Drovenix::UI::Purchases {

/// What an offer claimed with a video writes on its price: the video's
/// sprite (another one once ads are removed), drawn larger than the price's
/// text, and the free text; and why the video is asked for.
struct VideoPrice {
    int adIcon = 13;
    int noAdIcon = 26;
    float adSizeMultiplier = 1.5f;
    Brackenspire::Data::SOText* freeText = nullptr;
    Brackenspire::Data::SOText* adReason = nullptr;

    int VideoSprite(bool removeAds) const { return removeAds ? noAdIcon : adIcon; }
    std::string FreeText() const;
    std::string AdReason() const;

    static void Describe(Schema<VideoPrice>& schema);
};

/// What every card controller of the shop is: one slot of a product list,
/// the view it fills, and the shop's context it buys and reads through. While enabled
/// it fills the view again whenever the slot's product changes, and listens
/// to the view's touches. `Slots` is the product list, `View` the card.
template <class Slots, class View>
class OfferCardOf : public Component {
public:
    using SlotType = std::remove_reference_t<decltype(std::declval<const Slots&>()[std::size_t{}])>;
    using ProductType = std::remove_cvref_t<decltype(std::declval<const SlotType&>().Product())>;

    bool HasProduct() const { return Slot() && Slot()->HasProduct(); }
    const ProductType& Product() const { return Slot()->Product(); }
    virtual void SetupCard() = 0;
    void OnProductUpdated(const ProductType&) { SetupCard(); }

    /// `context`, `card` and `slot`; each card names its list itself, as
    /// its templates always have.
    static void Describe(Schema<OfferCardOf>& schema) {
        schema.Field("context", &OfferCardOf::context)
            .Field("card", &OfferCardOf::card)
            .Field("slot", &OfferCardOf::slot);
    }

protected:
    /// What the context holds, none without one.
    Brackenspire::Vantorel::SOVantorelPurchaseManager* Manager() const { return context ? context->manager : nullptr; }
    Brackenspire::Data::SOLibrary* Products() const { return context ? context->products : nullptr; }
    Brackenspire::Data::User::SOUserData* UserData() const { return context ? context->userData : nullptr; }
    Brackenspire::Data::User::SOWallet* Wallet() const { return context ? context->wallet : nullptr; }
    Brackenspire::Data::User::SOBenefits* Benefits() const { return context ? context->benefits : nullptr; }
    Drovenix::Data::SOSystemData* SystemData() const { return context ? context->systemData : nullptr; }

    /// The slot in the list, none when the list is unset or shorter.
    SlotType* Slot() const {
        return offers && slot >= 0 && static_cast<std::size_t>(slot) < offers->Count()
                   ? &(*offers)[static_cast<std::size_t>(slot)]
                   : nullptr;
    }
    void OnEnable() override {
        if (SlotType* offer = Slot())
            subscriptions += offer->OnProductUpdated.Subscribe(this, &OfferCardOf::OnProductUpdated);
        if (View* view = card.Get()) ListenTo(*view);
        SetupCard();
    }
    void OnDisable() override { subscriptions.Clear(); }
    /// Binds the view's touches into `subscriptions`; a product card's one
    /// touch tries a purchase by default.
    virtual void ListenTo(View& view) {
        if constexpr (std::is_base_of_v<ProductCard, View>)
            subscriptions += view.OnTouch.Subscribe([this](ProductCard& touched) { TryPurchase(touched); });
    }
    virtual void TryPurchase(ProductCard&) {}

    SOShopContext* context = nullptr;
    Ref<View> card;
    Slots* offers = nullptr;
    int slot = 0;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI::Purchases
