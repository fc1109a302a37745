/*
 * Turns back-end replies into rewards and gives offer lists their shared download, service set-up
 * and pending-purchase lookup. `Download` runs the list's own `GetProducts`, which gets its JSON
 * through `Fetch`. The services must be gathered on enabling, before slots copy them.
 */
#include "game/shop/so_vantorel_products.h"

#include <regex>

namespace Brackenspire::Vantorel::Shop::Products {

std::string ShopServices::Path(const std::string& path) const {
    std::string out = path;
    // Only the first "{0}" is replaced: with id 42, "shop/{0}/offers" gives "shop/42/offers".
    // Without a player the id is 0.
    const std::size_t at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(player ? player->Id() : 0));
    return out;
}

Rewards ReadRewards(const std::string& reply, ReplyShape shape) {
    eng::JsonDocument document = eng::JsonDocument::Parse(reply, "purchase reply");
    const eng::JsonIn root = document.Root();
    if (shape == ReplyShape::One) {
        if (!root.IsObject()) root.Fail("the purchase reply holds no reward");
        return {ReadRecord<Reward>(root).Product()};
    }
    std::vector<Reward> rewards = ReadRecords<Reward>(root);
    // Only `First` needs an entry here; for the other list shapes an empty list is a valid reply.
    // This also means the `resize(1)` below can only shorten.
    if (rewards.empty() && shape == ReplyShape::First) root.Fail("the purchase reply holds no reward");
    Rewards products;
    for (Reward& reward : rewards) products.push_back(reward.Product());
    if (shape == ReplyShape::First) products.resize(1);
    if (shape == ReplyShape::Normalized) return Data::Product::Normalize(products);
    return products;
}

eng::Task<void> SOVantorelProducts::Download(Progress onProgress) {
    Downloading = true;
    co_await GetProducts(std::move(onProgress));
    // Cleared before the event, so listeners see a finished download. A failure leaves at the
    // `co_await` and raises no event.
    Downloading = false;
    OnDownload();
}

eng::Task<std::shared_ptr<eng::JsonDocument>> SOVantorelProducts::Fetch(Progress onProgress) {
    const std::string text = co_await services.connector->Env().Get().SendText(endPoint(), std::move(onProgress));
    co_return std::make_shared<eng::JsonDocument>(eng::JsonDocument::Parse(text, std::string(AssetName())));
}

void SOVantorelProducts::OnEnableAsset() { services = {player, iap, connector, authProvider}; }

void SOVantorelProducts::Describe(Schema<SOVantorelProducts>& schema) {
    schema.Field("player", &SOVantorelProducts::player)
        .Field("iap", &SOVantorelProducts::iap)
        .Field("connector", &SOVantorelProducts::connector)
        .Field("authProvider", &SOVantorelProducts::authProvider);
}

std::vector<StoreProduct> SOVantorelRealProducts::GetPendingProducts() const {
    // The prefix is escaped so its punctuation matches literally: "a.b" finds "a.b_12" but not
    // "axb_12".
    const std::regex mine(std::regex_replace(prefix(), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + R"(_\d+)");
    std::vector<StoreProduct> pending;
    for (const StoreProduct& product : services.iap->PendingProducts())
        if (std::regex_search(product.id, mine)) pending.push_back(product);
    return pending;
}

}  // namespace Brackenspire::Vantorel::Shop::Products
