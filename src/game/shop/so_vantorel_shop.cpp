/*
 * Prepares the shop's offers: Init turns the back-end's deal listing into the catalogue the store
 * service starts with, and the remaining calls pass on to two groups of lists, virtualProducts and
 * realProducts. Downloads and the loaded check cover both groups, while pending purchases concern
 * the real-money lists alone. The lists, the connector and the store service are plain pointers
 * bound through Describe, and they must be set before these calls, which use them directly.
 */
#include "game/shop/so_vantorel_shop.h"

namespace Brackenspire::Vantorel {

using namespace Shop::Products;

namespace {
const bool registered = RegisterClasses<SOVantorelShop>();
}

void SOVantorelShop::StoreEntry::Describe(Schema<StoreEntry>& schema) {
    schema.Field("id", &StoreEntry::id)
        .Field("name", &StoreEntry::name)
        .Field("customId", &StoreEntry::customId)
        .Field("type", &StoreEntry::type)
        .Field("isPublished", &StoreEntry::isPublished);
}

// Stops at the first list that is not loaded yet; with no lists at all the answer is true.
bool SOVantorelShop::AllProductsLoaded() const {
    for (auto* list : virtualProducts)
        if (!list->AllProductsLoaded()) return false;
    for (auto* list : realProducts)
        if (!list->AllProductsLoaded()) return false;
    return true;
}

// Matches by substring, so a customId that carries one of the three names behind a prefix is left
// out too. "discount_lab_weekly_slot_0" gives false, "discount_lab_weekly_slot_1" gives true.
bool SOVantorelShop::IsIncluded(const StoreEntry& entry) {
    for (const char* free : {"discount_lab_daily_slot_0", "discount_lab_weekly_slot_0", "discount_lab_monthly_slot_0"})
        if (entry.customId.find(free) != std::string::npos) return false;
    return true;
}

eng::Task<void> SOVantorelShop::Init(Progress onProgress) {
    if (iapService->IsInitialized()) co_return;
    const std::string text = co_await connector->Env().Get().SendText(FILTER, std::move(onProgress));
    eng::JsonDocument document = eng::JsonDocument::Parse(text, "deals");
    auto data = document.Root().Find("data");
    // Has to stand before the loop, which dereferences data.
    if (!data) document.Root().Fail("the deal listing has no data");
    std::vector<std::pair<std::string, Drovenix::Services::Purchases::ProductType>> catalog;
    for (const StoreEntry& entry : Shop::ReadRecords<StoreEntry>(*data))
        if (entry.isPublished && IsIncluded(entry))
            catalog.emplace_back(entry.customId, Drovenix::Services::Purchases::ProductType::Consumable);
    // The whole catalogue is handed over in one call; it is empty when no deal passes both tests
    // above.
    co_await iapService->Initialize(std::move(catalog));
}

eng::Task<void> SOVantorelShop::DownloadProductsAsync() {
    std::vector<eng::Task<void>> downloads;
    // Lists that run side by side report no progress: each gets an empty Progress.
    for (auto* list : virtualProducts) downloads.push_back(list->Download({}));
    for (auto* list : realProducts) downloads.push_back(list->Download({}));
    co_await eng::WhenAll(std::move(downloads));
}

eng::Task<void> SOVantorelShop::DownloadProductsAsync(Progress onProgress) {
    // onProgress is copied rather than moved, because the next list needs it again.
    for (auto* list : virtualProducts) co_await list->Download(onProgress);
    for (auto* list : realProducts) co_await list->Download(onProgress);
}

eng::Task<Rewards> SOVantorelShop::ConfirmPendingProducts(GrantHook* hook) {
    Rewards rewards;
    for (auto* list : realProducts) {
        Rewards more = co_await list->ConfirmPendingProducts({}, hook);
        // Rewards keep the order of the lists, and within a list the order it returned.
        rewards.insert(rewards.end(), more.begin(), more.end());
    }
    co_return rewards;
}

void SOVantorelShop::Describe(Schema<SOVantorelShop>& schema) {
    schema.Field("iapService", &SOVantorelShop::iapService)
        .Field("connector", &SOVantorelShop::connector)
        .Field("virtualProducts", &SOVantorelShop::virtualProducts)
        .Field("realProducts", &SOVantorelShop::realProducts);
}

}  // namespace Brackenspire::Vantorel
