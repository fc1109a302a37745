/*
 * Drives the shop view from enable to disable. Enabling it subscribes to the purchase manager's
 * alerts and starts a routine that shows the loading object, checks each frame whether all
 * products are loaded, then hides it and raises the static loaded event. The chapter packs'
 * visibility is worked out before and after that wait, because the answer can change as products
 * arrive.
 */
#include "game/ui/shop/shop_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "game/common/shown.h"
#include "game/data/user/so_progress.h"
#include "game/shop/so_vantorel_purchase_manager.h"
#include "game/ui/equipment/ui_alert.h"
#include "game/ui/shop/cards/chapter_pack_card.h"

namespace Drovenix::UI::Purchases::Shop {

namespace {
const bool registered = RegisterClasses<ShopController>();
}

void ShopController::Describe(Schema<ShopController>& schema) {
    schema.Field("progress", &ShopController::progress)
        .Field("loading", &ShopController::loading)
        .Field("scroll", &ShopController::scroll)
        .Field("chapterPacks", &ShopController::chapterPacks)
        .Field("purchaseManager", &ShopController::purchaseManager)
        .Field("audioSource", &ShopController::audioSource)
        .Field("alert", &ShopController::alert)
        .Method("GoToGems", &ShopController::GoToGems)
        .Method("GoToGold", &ShopController::GoToGold)
        .Method("GoToTop", &ShopController::GoToTop);
}

// The tutorial step must be strictly past BuyFirstChest; a missing slideshow or progress asset
// also gives false.
bool ShopController::ShowChapterPacks() const {
    const ChapterPacksSlideshow* packs = chapterPacks.Get();
    return packs && packs->ProductsAvailable() && progress &&
           static_cast<int>(progress->TutorialStep()) > static_cast<int>(Brackenspire::TutorialStep::BuyFirstChest);
}

void ShopController::SetLoading(bool enable) { SetShown(loading, enable); }

void ShopController::GoTo(float normalizedPosition) {
    if (eng::ScrollRect* list = scroll.Get()) list->SetVerticalNormalizedPosition(normalizedPosition);
}

void ShopController::ShowAlert(const std::string& text, const std::string& alertSound) {
    // An empty sound name skips the sound only; the text is still shown.
    if (eng::AudioSource* source = audioSource.Get(); source && !alertSound.empty()) source->PlayOneShot(alertSound);
    if (UIAlert* shown = alert.Get()) shown->Show(text);
}

void ShopController::OnEnable() {
    if (purchaseManager) subscriptions += purchaseManager->OnAlert.Subscribe(this, &ShopController::ShowAlert);
    StartRoutine(ILoading());
    // The first enable requests no download, only later ones do, so the flag is cleared after the
    // test.
    if (!firstTime) Download();
    firstTime = false;
}

// Pairs with OnEnable: without it, each new visit would add another subscription and repeat the
// alert.
void ShopController::OnDisable() { subscriptions.Clear(); }

eng::Task<void> ShopController::Download() {
    if (!purchaseManager) co_return;
    co_await purchaseManager->DownloadProducts({});
}

void ShopController::SetChapterPacks(bool shown) {
    if (ChapterPacksSlideshow* packs = chapterPacks.Get()) SetShown(&packs->Object(), shown);
}

Routine ShopController::ILoading() {
    const bool packsShown = ShowChapterPacks();
    SetChapterPacks(packsShown);
    GoToTop();
    allLoaded = false;
    // With no manager the wait below is skipped, and the shop counts as loaded straight away.
    SetLoading(true);
    while (purchaseManager && !purchaseManager->AllProductsLoaded()) co_await NextFrame{};
    SetLoading(false);
    allLoaded = true;
    const bool nowShown = ShowChapterPacks();
    SetChapterPacks(nowShown);
    // The scroll position is a fraction of the list, so adding or removing the packs changes what
    // it points at. If nothing changed, the player's own scrolling during the wait is kept.
    if (nowShown != packsShown) GoToTop();
    OnShopLoaded(*this);
}

}  // namespace Drovenix::UI::Purchases::Shop
