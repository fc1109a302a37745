#pragma once

#include <functional>

#include "game/common/engine.h"
#include "game/data/records/currency.h"
#include "game/data/records/product.h"
#include "game/shop/purchase_popups.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// "ShopProduct": asks before an in-game purchase of anything but gear. It
/// shows the reward, its name and the price; confirming runs the purchase it
/// was handed and closes, closing buys nothing.
class ShopProductPopup final : public Component, public Brackenspire::Vantorel::PurchaseQuestion {
public:
    void Setup(const Brackenspire::Data::Currency& cost, const Brackenspire::Data::Product& reward,
               std::function<void()> purchase) override;
    std::string GetTitle(const Brackenspire::Data::Product& product) const;
    void Purchase();

    static void Describe(Schema<ShopProductPopup>& schema);

private:
    Brackenspire::Data::SOLibrary* products = nullptr;
    Ref<eng::Text> title;
    Ref<eng::Text> getLabel;
    Ref<ItemAutoView> item;
    std::function<void()> purchase;
};

/// "{0} {1}" with the price's inline icon and its amount.
std::string PriceLabel(const Brackenspire::Data::SOLibrary* products, const Brackenspire::Data::Currency& cost,
                       const char* format = "{} {}");

}  // namespace Drovenix::UI
