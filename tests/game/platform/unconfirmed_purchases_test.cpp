#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/shop/real_offers.h"
#include "game/shop/shop_back_end.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/ui/menu/popup_manager.h"
#include "platform/store_service.h"

namespace Brackenspire::Vantorel {
namespace {

using namespace Shop::Products;
using Data::CurrencyType;
using Platform::LocalStoreService;

/// The login's store step on a device whose list of paid, unconfirmed
/// purchases was damaged beside a purchase that is still owed.
class UnconfirmedPurchases : public test::ShopBackEnd {
protected:
    std::string Shopper() const override { return "unconfirmed"; }
};

TEST_F(UnconfirmedPurchases, DamagedEntriesAreSetAsideAndTheOwedPurchaseIsStillGranted) {
    auto& gems = Assets::Load<SOGemProducts>("data/shop/gems")[0];
    const int reward = gems.Product().reward.amount;
    const int before = player->Data().Wallet().Get(CurrencyType::Gems);
    Await(player->SaveAsync());
    auto paid = Await(Assets::Load<SOStoreIAP>("data/shop/store_iap").BuyProduct(gems.Product().customId));
    ASSERT_FALSE(paid.error);

    // The paid purchase between entries that lack a member, hold a wrong type or are no object.
    eng::KeyValueStore& device = eng::DeviceStore::Get();
    const std::string good = device.GetString(LocalStoreService::Key);
    ASSERT_EQ(good.front(), '[');
    device.SetString(LocalStoreService::Key,
                     R"([{"transactionId": "t1", "receipt": "{}"}, )" + good.substr(1, good.size() - 2) +
                         R"(, {"id": "gems", "receipt": "{}"}, {"id": "gems", "transactionId": 7, "receipt": "{}"},
                                                    {"id": "gems", "transactionId": "t3"}, "torn", null])");
    device.Flush();

    // As at the next start: the store step reads the list and sends what it can.
    InstallStore();
    player->Reset();
    ASSERT_TRUE(Await(
        player->SignIn(std::make_shared<const Auth::Identity>(Auth::AuthProviders::Anonymous, "unconfirmed"), {}, {})));
    ASSERT_TRUE(Await(manager->Init({}, {})));
    ASSERT_TRUE(Await(manager->ConfirmPendingProducts()));
    EXPECT_EQ(player->Data().Wallet().Get(CurrencyType::Gems), before + reward);
    EXPECT_TRUE(store->Unconfirmed().empty());

    // Nothing is thrown away: the six torn entries wait under their own key, one a line.
    const std::string kept = device.GetString(std::string(LocalStoreService::Key) + ".damaged");
    EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 5);
    EXPECT_NE(kept.find("\"t3\""), std::string::npos);
}

TEST_F(UnconfirmedPurchases, AListThatIsNoJsonIsSetAsideWhole) {
    eng::KeyValueStore& device = eng::DeviceStore::Get();
    device.SetString(LocalStoreService::Key, "[{\"id\": \"gems\", \"transac");
    device.Flush();
    InstallStore();
    ASSERT_TRUE(Await(manager->Init({}, {})));
    ASSERT_TRUE(Await(manager->ConfirmPendingProducts()));
    EXPECT_TRUE(store->Unconfirmed().empty());
    EXPECT_EQ(device.GetString(std::string(LocalStoreService::Key) + ".damaged"), "[{\"id\": \"gems\", \"transac");
    // A purchase after it is kept as ever.
    auto paid = Await(Assets::Load<SOStoreIAP>("data/shop/store_iap")
                          .BuyProduct(Assets::Load<SOGemProducts>("data/shop/gems")[0].Product().customId));
    ASSERT_FALSE(paid.error);
    EXPECT_EQ(store->Unconfirmed().size(), 1u);
}

}  // namespace
}  // namespace Brackenspire::Vantorel
