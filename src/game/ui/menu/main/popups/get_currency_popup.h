#pragma once

#include "game/common/engine.h"
#include "game/data/records/currency.h"
#include "game/shop/purchase_popups.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// "GetCurrency": how much of a currency is missing, and a button to where
/// it can be had.
class GetCurrencyPopup final : public Component, public Brackenspire::Vantorel::CurrencyOffer {
public:
    void Setup(const Brackenspire::Data::Currency& value) override;
    void Setup(Brackenspire::Data::CurrencyType type, int amount);
    void GoTo();

    static void Describe(Schema<GetCurrencyPopup>& schema);

private:
    Brackenspire::Data::User::SOWallet* userWallet = nullptr;
    Brackenspire::Data::SOCurrencies* currencies = nullptr;
    Ref<eng::Text> title;
    Ref<eng::Text> remaining;
    Ref<eng::Text> getLabel;
    Ref<eng::Image> itemIcon;
    Ref<eng::Text> itemAmount;
    Brackenspire::Data::SOText* insufientText = nullptr;
    Brackenspire::Data::SOText* remainingText = nullptr;
    Brackenspire::Data::SOText* getText = nullptr;
    Brackenspire::Data::Currency currency;
};

/// "GetEnergy": how much energy is missing, and a button to the refill.
class GetEnergyPopup final : public Component {
public:
    void Setup(int amount);
    void GoTo();

    static void Describe(Schema<GetEnergyPopup>& schema);

private:
    Brackenspire::Data::User::SOWallet* wallet = nullptr;
    Ref<eng::Text> needed;
    Ref<eng::Text> remaining;
    Brackenspire::Data::SOText* remainingText = nullptr;
};

}  // namespace Drovenix::UI
