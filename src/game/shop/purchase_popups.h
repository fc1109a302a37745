#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/currency.h"
#include "game/data/records/product.h"

namespace Brackenspire::Vantorel {

// The popups around a purchase as the purchase manager fills them: it
// fetches each by name and sets it up through one of these, which the
// popup's own part fills in, and puts it up through the notices.

/// "ChestRewards": what a purchase gave, as icons, optionally after a chest
/// of one of four kinds bursts open, and with an optional extra button.
class RewardsReveal {
public:
    BRACKEN_NESTED_ENUM(ChestType, int, blue, pink, white, orange)

    struct ActionButton {
        std::string background;
        std::string sprite;
        std::string text;
        std::function<void()> action;
    };

    virtual void Setup(const std::vector<Data::Product>& rewards, bool showChest, ChestType chestType, bool showHeader,
                       bool showIcons, const ActionButton* actionButton = nullptr) = 0;

protected:
    ~RewardsReveal() = default;
};

/// "GetCurrency": the way to more of a price the wallet cannot pay.
class CurrencyOffer {
public:
    virtual void Setup(const Data::Currency& value) = 0;

protected:
    ~CurrencyOffer() = default;
};

/// "ShopProduct" and "ShopEquipmentItem": the question before an in-game
/// purchase; confirming runs `purchase`.
class PurchaseQuestion {
public:
    virtual void Setup(const Data::Currency& cost, const Data::Product& reward, std::function<void()> purchase) = 0;

protected:
    ~PurchaseQuestion() = default;
};

}  // namespace Brackenspire::Vantorel
