/*
 * Registers the shop's shared asset type and binds six stored field names to its pointers, which
 * stay null until something fills them.
 */
#include "game/ui/shop/shop_context.h"

#include "game/data/catalogues/so_library.h"
#include "game/data/so_system_data.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/shop/so_vantorel_purchase_manager.h"

namespace Drovenix::UI::Purchases {

namespace {
const bool registered = RegisterClasses<SOShopContext>();
}  // namespace

void SOShopContext::Describe(Schema<SOShopContext>& schema) {
    // These strings are the keys the fields are described under, so renaming a member does not
    // require changing its key.
    schema.Field("manager", &SOShopContext::manager)
        .Field("products", &SOShopContext::products)
        .Field("userData", &SOShopContext::userData)
        .Field("wallet", &SOShopContext::wallet)
        .Field("benefits", &SOShopContext::benefits)
        .Field("systemData", &SOShopContext::systemData);
}

}  // namespace Drovenix::UI::Purchases
