// A shop list of the game keeps one slot per offer that the back-end lists, in its order, and
// drops the rest with a warning: every list under data/shop/ must have as many `slots` as the
// built-in back-end's list of the same name (under server/shop/) offers.

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "content_rules.h"
#include "engine/assets/content.h"
#include "engine/assets/data_asset.h"
#include "engine/core/json_io.h"
#include "game/shop/so_vantorel_products.h"

namespace {

namespace fs = std::filesystem;
using Fail = std::function<void(const std::string&)>;
using Brackenspire::Vantorel::Shop::Products::SOVantorelProducts;

/// The back-end's name of the list a path asks for: "gold" of
/// "players/0/shops/virtual/gold", "discount-lab/daily" of ".../real/discount-lab/daily?week=1".
std::optional<std::string> ListName(std::string path) {
    path = path.substr(0, path.find('?'));
    for (const std::string kind : {"/shops/virtual/", "/shops/real/"})
        if (const auto at = path.find(kind); at != std::string::npos) return path.substr(at + kind.size());
    return std::nullopt;
}

std::size_t SizeOf(const eng::JsonIn& document, const char* member) {
    auto list = document.Find(member);
    if (!list || !list->IsArray()) throw eng::ContentError(fmt::format("no \"{}\" list", member));
    return list->Size();
}

/// How many offers the back-end hands out for a list, read the way it reads its files: the daily
/// deals are the timed one and `slots` of the pool, the lab's bonus is one offer, the lab's three
/// periods share one file, and every other list is its file's "offers".
std::size_t ServerOffers(const fs::path& shop, const std::string& list) {
    const auto read = [&](const std::string& name) {
        const fs::path file = shop / (name + ".json");
        if (!fs::exists(file)) throw eng::ContentError(fmt::format("the back-end has no list \"{}\"", list));
        return eng::JsonDocument::ParseFile(file.string());
    };
    if (list == "daily") {
        const auto document = read(list);
        auto slots = document.Root().Find("slots");
        const std::size_t picked = slots ? static_cast<std::size_t>(slots->Integer()) : 0;
        return 1 + std::min(picked, SizeOf(document.Root(), "pool"));
    }
    if (list == "discount-lab-bonus") {
        read(list);
        return 1;
    }
    if (list.starts_with("discount-lab/"))
        return SizeOf(read("discount-lab").Root(), list.substr(list.find('/') + 1).c_str());
    return SizeOf(read(list).Root(), "offers");
}

void CheckList(const Fail& fail, const fs::path& file, const fs::path& shop) {
    const std::string path = "data/shop/" + file.stem().string();
    auto* products = dynamic_cast<SOVantorelProducts*>(&eng::Assets::LoadAny(path));
    if (!products) return;
    const eng::JsonDocument document = eng::JsonDocument::ParseFile(file.string());
    auto slots = document.Root().Find("slots");
    const long long count = slots ? slots->Integer() : 0;
    if (count < 1) {
        fail(fmt::format("{}: no slots", path));
        return;
    }
    const auto list = ListName(products->endPoint());
    if (!list) {
        fail(fmt::format("{}: asks for {}, no shop list of the back-end", path, products->endPoint()));
        return;
    }
    try {
        const std::size_t offers = ServerOffers(shop, *list);
        if (static_cast<std::size_t>(count) != offers)
            fail(fmt::format("{}: {} slots, but the back-end's list \"{}\" offers {}", path, count, *list, offers));
    } catch (const eng::ContentError& error) {
        fail(fmt::format("{}: {}", path, error.what()));
    }
}

const bool registered = check::AddRule("shop lists have a slot per offer of the back-end", [](const Fail& fail) {
    const fs::path root = eng::Content::ContentDir();
    const fs::path lists = root / "data" / "shop";
    if (!fs::is_directory(lists)) return;
    for (const auto& entry : fs::directory_iterator(lists))
        if (entry.path().extension() == ".json") CheckList(fail, entry.path(), root / "server" / "shop");
});

}  // namespace
