/*
 * Asks for confirmation of a shop purchase: Setup keeps the callback and shows the reward's name,
 * price and item view, and Purchase runs the callback and hides the popup. The price text is built
 * by a free function, which the gear popup also calls with a format of its own.
 */
#include "game/ui/shop/shop_product_popup.h"

#include <fmt/format.h>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/text.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/catalogues/so_library.h"
#include "game/ui/equipment/item_auto_view.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<ShopProductPopup>();
}

std::string PriceLabel(const Brackenspire::Data::SOLibrary* products, const Brackenspire::Data::Currency& cost,
                       const char* format) {
    // Without the library or its currency table the icon is empty, and the amount is still
    // written.
    const std::string icon = products && products->Currencies() ? products->Currencies()->GetIcon(cost.type) : "";
    // The format is a parameter, so fmt checks it only at run time; one that asks for more than
    // these two arguments throws fmt::format_error.
    return fmt::format(fmt::runtime(format), icon, cost.Amount());
}

void ShopProductPopup::Describe(Schema<ShopProductPopup>& schema) {
    schema.Field("products", &ShopProductPopup::products)
        .Field("title", &ShopProductPopup::title)
        .Field("getLabel", &ShopProductPopup::getLabel)
        .Field("item", &ShopProductPopup::item)
        .Method("Purchase", &ShopProductPopup::Purchase);
}

std::string ShopProductPopup::GetTitle(const Brackenspire::Data::Product& product) const {
    // A missing library and a product without a name both give an empty title.
    return products ? products->GetName(product).value_or(std::string()) : std::string();
}

void ShopProductPopup::Setup(const Brackenspire::Data::Currency& cost, const Brackenspire::Data::Product& reward,
                             std::function<void()> action) {
    purchase = std::move(action);
    if (eng::Text* text = title.Get()) text->SetText(GetTitle(reward));
    if (eng::Text* text = getLabel.Get()) text->SetText(PriceLabel(products, cost));
    if (ItemAutoView* view = item.Get()) view->Setup(reward);
}

void ShopProductPopup::Purchase() {
    // Taken first: the purchase may open popups of its own.
    auto action = std::move(purchase);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a second
    // press then runs nothing.
    purchase = nullptr;
    if (action) action();
    if (Popup* popup = Get<Popup>()) popup->Hide();
}

}  // namespace Drovenix::UI
