#include "atlas.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

#include "atlas_packer.h"

namespace bake {
namespace {

using Json = nlohmann::ordered_json;

double Rounded(double value) { return std::round(value * 10000) / 10000; }

std::string PageName(const std::string& name, int page) { return page == 0 ? name : name + "_" + std::to_string(page); }

Json SpriteEntry(const BakedSprite& sprite, const Placement& place) {
    Json entry;
    entry["rect"] = {place.x, place.y, sprite.image.width, sprite.image.height};
    entry["pivot"] = {Rounded(sprite.pivot[0]), Rounded(sprite.pivot[1])};
    entry["border"] = {sprite.border[0], sprite.border[1], sprite.border[2], sprite.border[3]};
    entry["ppu"] = Rounded(sprite.ppu);
    if (sprite.cells[0] > 0) {
        entry["cells"] = {sprite.cells[0], sprite.cells[1]};
        Json clips = Json::object();
        for (const auto& [clip, range] : sprite.clips) clips[clip] = {range[0], range[1]};
        entry["clips"] = clips;
        entry["fps"] = sprite.fps;
    }
    return entry;
}

}  // namespace

int WriteAtlas(const std::string& name, const std::vector<BakedSprite>& sprites, const std::filesystem::path& out) {
    std::vector<PackItem> items;
    for (const auto& sprite : sprites) items.push_back({sprite.image.width, sprite.image.height});
    PackRules rules;
    PackResult packed;
    try {
        packed = PackShelves(items, rules);
    } catch (const std::invalid_argument& error) {
        throw BakeError(name, error.what());
    }
    auto folder = out / "atlases";
    std::filesystem::create_directories(folder);
    int pages = static_cast<int>(packed.pageSizes.size());
    for (int page = 0; page < pages; ++page) {
        Image image(packed.pageSizes[page][0], packed.pageSizes[page][1]);
        Json document;
        document["image"] = PageName(name, page) + ".png";
        document["size"] = {image.width, image.height};
        Json entries = Json::object();
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const auto& place = packed.placements[i];
            if (place.page != page) continue;
            Blit(image, sprites[i].image, place.x, place.y, rules.extrude);
            entries[sprites[i].name] = SpriteEntry(sprites[i], place);
        }
        document["sprites"] = entries;
        WritePng(image, folder / (PageName(name, page) + ".png"));
        std::ofstream(folder / (PageName(name, page) + ".json")) << document.dump(2) << "\n";
    }
    for (int page = std::max(pages, 1);; ++page) {
        auto stale = folder / (PageName(name, page) + ".json");
        if (!std::filesystem::exists(stale)) break;
        std::filesystem::remove(stale);
        std::filesystem::remove(folder / (PageName(name, page) + ".png"));
    }
    return pages;
}

}  // namespace bake
