#pragma once

#include <functional>
#include <string>

#include "game/common/engine.h"
#include "game/data/records/currency.h"
#include "game/data/records/product.h"
#include "game/shop/purchase_popups.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// "ShopEquipmentItem": asks before a piece of gear is bought in the shop,
/// showing it as it would arrive, at its first level, with its price. It
/// buys nothing itself; confirming runs the purchase it was handed.
class ShopEquipmentItemPopup final : public Component, public Brackenspire::Vantorel::PurchaseQuestion {
public:
    using Currency = Brackenspire::Data::Currency;
    using Rarity = Brackenspire::Data::Rarity;

    /// Weapons and equipment only; any other reward leaves the popup as it is.
    void Setup(const Currency& cost, const Brackenspire::Data::Product& reward,
               std::function<void()> purchase) override;
    void Setup(const Currency& cost, Brackenspire::EquipmentType equipment, Rarity rarity,
               std::function<void()> purchase);
    void Setup(const Currency& cost, Brackenspire::WeaponType weapon, Rarity rarity, std::function<void()> purchase);
    void Setup(const Currency& cost, const Brackenspire::Data::Items::SOGear& data, Rarity rarity,
               std::function<void()> purchase);
    void Purchase();

    static void Describe(Schema<ShopEquipmentItemPopup>& schema);

private:
    Brackenspire::Data::SOLibrary* products = nullptr;
    Ref<eng::Text> rarityTag, itemName, itemLevel, itemPoints, itemPointsType, itemDescription, effectsText,
        purchaseLabel;
    Ref<eng::Image> rarityTagImage, itemBackImage, itemImage, typeImage, circleIcon, bodyPartImage;
    std::string healthSprite;
    std::string attackSprite;
    std::function<void()> purchase;
};

}  // namespace Drovenix::UI
