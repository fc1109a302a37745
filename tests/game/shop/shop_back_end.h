#pragma once

#include <memory>
#include <string>

#include "game/backend/back_end_fixture.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/ui/menu/popup_manager.h"
#include "platform/store_service.h"

namespace Brackenspire::Vantorel::test {

/// The game's shop and player signed in as `Shopper()` against the real back-end on loopback, with the local
/// store answering its sheet itself.
class ShopBackEnd : public BackEnd {
protected:
    void SetUp() override {
        BackEnd::SetUp();
        StartServer();
        InstallStore();
        Runtime::Active().CreateObject("Popups").Add<Drovenix::UI::PopupManager>();
        player = &Assets::Load<SOVantorelPlayer>("data/backend/player");
        player->Reset();
        ASSERT_TRUE(Await(
            player->SignIn(std::make_shared<const Auth::Identity>(Auth::AuthProviders::Anonymous, Shopper()), {}, {})));
        manager = &Assets::Load<SOVantorelPurchaseManager>("data/shop/purchase_manager");
        ASSERT_TRUE(Await(manager->Init({}, {})));
    }
    void TearDown() override {
        BackEnd::TearDown();
        Platform::StoreService::Install(nullptr);
    }
    /// The platform account the fixture signs in with.
    virtual std::string Shopper() const { return "shopper"; }

    /// A fresh local store, as after a restart: it knows only what the device kept.
    void InstallStore() {
        auto local = std::make_unique<Platform::LocalStoreService>();
        local->AnswerWith(true);
        store = local.get();
        Platform::StoreService::Install(std::move(local));
    }

    SOVantorelPlayer* player = nullptr;
    SOVantorelPurchaseManager* manager = nullptr;
    Platform::LocalStoreService* store = nullptr;
};

}  // namespace Brackenspire::Vantorel::test
