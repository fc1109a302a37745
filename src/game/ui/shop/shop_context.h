#pragma once

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI::Purchases {

/// What every card of the shop buys and reads through, named once
/// (`data/shop/shop_context`): the purchase manager, the table of the products'
/// names and pictures, the player's profile with its wallet and benefits, and
/// the game's tables. A card names this and its own list and slot.
class SOShopContext final : public DataAsset {
public:
    Brackenspire::Vantorel::SOVantorelPurchaseManager* manager = nullptr;
    Brackenspire::Data::SOLibrary* products = nullptr;
    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Brackenspire::Data::User::SOWallet* wallet = nullptr;
    Brackenspire::Data::User::SOBenefits* benefits = nullptr;
    Drovenix::Data::SOSystemData* systemData = nullptr;

    static void Describe(Schema<SOShopContext>& schema);
};

}  // namespace Drovenix::UI::Purchases
