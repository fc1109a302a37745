/*
 * Packs a set of baked sprites onto pages and writes each page as a PNG with a JSON document
 * beside it. PackShelves gives every sprite a page and a position, then all page names are claimed
 * in `written`, and only after that are files written, so a name clash leaves none from this call.
 * The caller passes the same set for each group of a folder, which exposes clashes between groups.
 */
#include "atlas.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>

#include "atlas_packer.h"

namespace bake {
namespace {

using Json = nlohmann::ordered_json;

double Rounded(double value) { return std::round(value * 10000) / 10000; }

// The first page keeps the bare name: art_items, then art_items_1.
std::string PageName(const std::string& name, int page) { return page == 0 ? name : name + "_" + std::to_string(page); }

Json SpriteEntry(const BakedSprite& sprite, const Placement& place) {
    Json entry;
    entry["rect"] = {place.x, place.y, sprite.image.width, sprite.image.height};
    entry["pivot"] = {Rounded(sprite.pivot[0]), Rounded(sprite.pivot[1])};
    entry["border"] = {sprite.border[0], sprite.border[1], sprite.border[2], sprite.border[3]};
    entry["ppu"] = Rounded(sprite.ppu);
    // A sprite without cells gets no cells, clips or fps members at all.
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

std::vector<std::string> WriteAtlas(const std::string& name, const std::vector<BakedSprite>& sprites,
                                    const std::filesystem::path& out, std::set<std::string>& written) {
    std::vector<PackItem> items;
    for (const auto& sprite : sprites) items.push_back({sprite.image.width, sprite.image.height});
    PackRules rules;
    PackResult packed;
    try {
        // Placements are read back by sprite index, so items must keep the order of sprites.
        packed = PackShelves(items, rules);
    } catch (const std::invalid_argument& error) {
        throw BakeError(name, error.what());
    }
    int pages = static_cast<int>(packed.pageSizes.size());
    std::vector<std::string> names;
    for (int page = 0; page < pages; ++page) {
        names.push_back(PageName(name, page));
        // The second page of art_items and a group named 1 would both be art_items_1.
        if (!written.insert(names.back()).second)
            throw BakeError(names.back(), "two pages of the folder would be written under this name");
    }
    auto folder = out / "atlases";
    std::filesystem::create_directories(folder);
    for (int page = 0; page < pages; ++page) {
        Image image(packed.pageSizes[page][0], packed.pageSizes[page][1]);
        Json document;
        document["image"] = names[page] + ".png";
        document["size"] = {image.width, image.height};
        Json entries = Json::object();
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const auto& place = packed.placements[i];
            if (place.page != page) continue;
            // The packer was given these same rules, so both work from one extrude value.
            Blit(image, sprites[i].image, place.x, place.y, rules.extrude);
            entries[sprites[i].name] = SpriteEntry(sprites[i], place);
        }
        document["sprites"] = entries;
        WritePng(image, folder / (names[page] + ".png"));
        std::ofstream(folder / (names[page] + ".json")) << document.dump(2) << "\n";
    }
    return names;
}

}  // namespace bake
