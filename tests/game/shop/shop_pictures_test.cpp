/*
 * Draws the store sheet, the ad popups and the purchasing popup into an offscreen window and saves
 * a PNG of each, in one test that is skipped unless a folder is given. Store and ads use the local
 * services and an in-memory device store, and each scene is cleared before the next is set up.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/content.h"
#include "engine/render/sprite.h"
#include "engine/render/window.h"
#include "engine/scene/runtime.h"
#include "engine/storage/device_store.h"
#include "engine/ui/popup.h"
#include "engine/ui/rendered_text.h"
#include "game/common/app_state.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "platform/ad_service.h"
#include "platform/store_service.h"
#include "support/game_content.h"

namespace Brackenspire::Vantorel {
namespace {

/// Pictures of the test store's sheet, the test video and the shop's popups,
/// drawn by the real drawing layer from the game's content, for a person to
/// look at: set UI_PICTURES to a folder.
TEST(ShopPictures, Pictures) {
    const char* folder = std::getenv("UI_PICTURES");
    if (!folder) GTEST_SKIP() << "UI_PICTURES is not set";
    test::UseGameContent();
    Atlases::Reload();
    TextEngine::Install(MakeRenderedTextEngine());
    eng::DeviceStore::Install(eng::KeyValueStore::Open(":memory:"));
    Runtime::ResetActive();
    auto window = Window::Open({.mode = WindowOptions::Mode::Offscreen});
    ASSERT_TRUE(window->CanDraw());
    // Gives the popup 40 steps to move into place, draws the frame, then writes it as name.png in
    // the folder.
    auto shoot = [&](const std::string& name) {
        Runtime::Advance(40);
        window->Present();
        EXPECT_TRUE(window->Screenshot(std::string(folder) + "/" + name + ".png"));
    };

    auto local = std::make_unique<Platform::LocalStoreService>();
    auto* store = local.get();
    Platform::StoreService::Install(std::move(local));
    // Both this task and the purchase below are kept in locals, so they live on while the sheet is
    // on screen.
    eng::Task<void> started = store->Initialize({"stars_slot_2"});
    store->SetPrice("stars_slot_2", "4.99\u20ac", 4.99);
    auto sheet = store->Purchase("stars_slot_2");
    shoot("store_sheet");
    for (Popup* popup : Popups::Open()) popup->Hide();
    Runtime::Advance(30);

    Platform::AdService::Install(std::make_unique<Platform::LocalAdService>());
    auto& ad = Assets::Load<Drovenix::Services::Ads::SOMediationRewardedAd>("data/ads/revive");
    ad.Show();
    shoot("ad_loading");
    Runtime::Advance(30);
    shoot("ad_panel");
    // Long enough for the video to run out, so that its panel is not in the next picture.
    Runtime::Advance(300);

    // With a count of 4 the next request is the fifth, which brings up the offer instead of an ad.
    Drovenix::AppState::Get().adCount = 4;
    ad.ShowOrRemove("Watch a short video to get back on your feet with full health.");
    shoot("ad_view_remove");
    Drovenix::AppState::Get().adCount = 0;
    for (Popup* popup : Popups::Open()) popup->Hide();
    Runtime::Advance(30);

    auto& manager = Assets::Load<SOVantorelPurchaseManager>("data/shop/purchase_manager");
    manager.ShowPurchasing();
    shoot("purchasing");
    // Released by hand, since its destructor would otherwise run only after the scene and the
    // assets had gone.
    window.reset();
    Runtime::Shutdown();
    Assets::UnloadAll();
    eng::DeviceStore::Uninstall();
}

}  // namespace
}  // namespace Brackenspire::Vantorel
