/*
 * Reads the baked atlas descriptions into one shared table and answers sprite lookups from it. The
 * first lookup triggers the read through Loaded; Reload just empties the table, and the next
 * lookup fills it again. Sprites hold bare pointers to frames that the table owns, so frames
 * replaced by a reload are set aside rather than freed. The Sprite accessors return neutral values
 * for an empty handle, which lets callers measure one without testing it first.
 */
#include "engine/render/sprite.h"

#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/assets/content.h"
#include "engine/core/json_io.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

// Frames are held through unique_ptr so that their addresses survive a rehash of the map and the
// move into retired; Sprite handles depend on those addresses.
struct AtlasSet {
    bool read = false;
    std::unordered_map<std::string, std::unique_ptr<SpriteFrame>> frames;
    /// Frames of earlier reads, still held by sprites handed out before.
    std::vector<std::unique_ptr<SpriteFrame>> retired;
};

AtlasSet& Set() {
    static AtlasSet set;
    return set;
}

Vec2 ReadVec2(const JsonIn& in) { return {static_cast<float>(in[0].Number()), static_cast<float>(in[1].Number())}; }

// Sprites go into the set as they are read, so those ahead of a failing entry stay there.
void ReadAtlas(const std::filesystem::path& file, AtlasSet& set) {
    JsonDocument document = JsonDocument::ParseFile(file.string());
    JsonIn root = document.Root();
    auto image = root.Find("image");
    auto size = root.Find("size");
    auto sprites = root.Find("sprites");
    if (!image || !size || !sprites) root.Fail("an atlas needs \"image\", \"size\" and \"sprites\"");
    Vec2i atlasSize{static_cast<int>((*size)[0].Integer()), static_cast<int>((*size)[1].Integer())};
    // The image path is relative to the folder of the description file.
    Texture& texture = Texture::FromFile(file.parent_path() / std::string(image->String()), atlasSize);
    sprites->ForEachMember([&](std::string_view name, const JsonIn& entry) {
        auto frame = std::make_unique<SpriteFrame>();
        frame->name = name;
        frame->texture = &texture;
        frame->atlasSize = atlasSize;
        auto rect = entry.Find("rect");
        if (!rect || rect->Size() != 4) entry.Fail("a sprite needs \"rect\": [x, y, w, h]");
        frame->rect = {static_cast<float>((*rect)[0].Number()), static_cast<float>((*rect)[1].Number()),
                       static_cast<float>((*rect)[2].Number()), static_cast<float>((*rect)[3].Number())};
        if (auto pivot = entry.Find("pivot")) frame->pivot = ReadVec2(*pivot);
        if (auto border = entry.Find("border"))
            frame->border = {(*border)[0].Number(), (*border)[1].Number(), (*border)[2].Number(),
                             (*border)[3].Number()};
        if (auto ppu = entry.Find("ppu")) frame->pixelsPerUnit = static_cast<float>(ppu->Number());
        // Counts below 1 are raised to 1 because PixelSize divides by them.
        if (auto cells = entry.Find("cells"))
            frame->cells = {std::max<int>(1, static_cast<int>((*cells)[0].Integer())),
                            std::max<int>(1, static_cast<int>((*cells)[1].Integer()))};
        if (auto fps = entry.Find("fps")) frame->fps = static_cast<float>(fps->Number());
        if (auto clips = entry.Find("clips"))
            clips->ForEachMember([&](std::string_view clip, const JsonIn& range) {
                frame->clips[std::string(clip)] = {static_cast<int>(range[0].Integer()),
                                                   static_cast<int>(range[1].Integer())};
            });
        std::string key(name);
        // The first sprite read under a name keeps it; a second one is an error that ends the
        // reading of its file.
        if (set.frames.contains(key)) entry.Fail("sprite \"" + key + "\" is in two atlases");
        set.frames.emplace(std::move(key), std::move(frame));
    });
}

AtlasSet& Loaded() {
    AtlasSet& set = Set();
    if (set.read) return set;
    // Set before the work starts, so a missing folder or a broken file is not tried again at every
    // lookup, until Reload clears it.
    set.read = true;
    std::filesystem::path folder = Content::BakedDir() / "atlases";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return set;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified. Sorting settles which atlas wins a duplicate name, the same
    // way on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // One try for each file: a broken atlas is logged and the ones after it still load.
        try {
            ReadAtlas(file, set);
        } catch (const ContentError& failure) {
            LogError("atlas: {}", failure.what());
        }
    }
    return set;
}

}  // namespace

const SpriteFrame* Atlases::Find(std::string_view name) {
    AtlasSet& set = Loaded();
    auto it = set.frames.find(std::string(name));
    return it == set.frames.end() ? nullptr : it->second.get();
}

std::vector<std::string> Atlases::InFolder(std::string_view folder) {
    // The slash keeps whole folder names apart: "ui/kit" matches "ui/kit/button_blue" but not
    // "ui/kitchen/pan". Sprites in deeper folders match too.
    std::string prefix = std::string(folder) + "/";
    std::vector<std::string> names;
    for (const auto& [name, frame] : Loaded().frames)
        if (name.starts_with(prefix)) names.push_back(name);
    // The map has no stable order, so the names are sorted to give callers the same list each
    // time.
    std::sort(names.begin(), names.end());
    return names;
}

// Sprites already read into loaded templates and assets keep their frames.
void Atlases::Reload() {
    // Moving the unique_ptr leaves the frame where it is, so old handles stay valid. They no
    // longer compare equal to a handle found later under the same name, because equality compares
    // frame addresses.
    for (auto& [name, frame] : Set().frames) Set().retired.push_back(std::move(frame));
    Set().frames.clear();
    Set().read = false;
}

Sprite Sprite::Find(std::string_view name) { return Sprite(Atlases::Find(name)); }

std::string_view Sprite::Name() const { return frame_ ? std::string_view(frame_->name) : std::string_view(); }
const Texture* Sprite::GetTexture() const { return frame_ ? frame_->texture : nullptr; }
// The rect covers the whole sheet, so it is divided by the cells: 256 by 128 pixels with 4 by 2
// cells gives 64 by 64.
Vec2 Sprite::PixelSize() const {
    if (!frame_) return {0, 0};
    return {frame_->rect.width / frame_->cells.x, frame_->rect.height / frame_->cells.y};
}
// Pixels over pixels per unit: a 64-pixel cell at 100 pixels per unit is 0.64 units wide.
Vec2 Sprite::WorldSize() const { return frame_ ? PixelSize() / frame_->pixelsPerUnit : Vec2{0, 0}; }
Vec2 Sprite::Pivot() const { return frame_ ? frame_->pivot : Vec2{0.5f, 0.5f}; }
Vec4 Sprite::Border() const { return frame_ ? frame_->border : Vec4{0, 0, 0, 0}; }
Vec2i Sprite::Cells() const { return frame_ ? frame_->cells : Vec2i{1, 1}; }
float Sprite::Fps() const { return frame_ ? frame_->fps : 0; }

// Divides the pixel rect by the atlas size: x 64 in an atlas 256 wide becomes 0.25. With no frame
// or no valid size it returns the whole texture, which also avoids a division by zero.
Vec4 Sprite::TextureRect() const {
    if (!frame_ || frame_->atlasSize.x <= 0 || frame_->atlasSize.y <= 0) return {0, 0, 1, 1};
    float w = static_cast<float>(frame_->atlasSize.x), h = static_cast<float>(frame_->atlasSize.y);
    return {frame_->rect.x / w, frame_->rect.y / h, frame_->rect.width / w, frame_->rect.height / h};
}

// Leaves range untouched when it returns false, so a caller may preset a fallback.
bool Sprite::Clip(std::string_view name, Vec2i& range) const {
    if (!frame_) return false;
    auto it = frame_->clips.find(name);
    if (it == frame_->clips.end()) return false;
    range = it->second;
    return true;
}

// Null and an empty string both mean no sprite. A name that is not found is an error here, whereas
// Sprite::Find quietly returns an empty handle.
void Codec<Sprite>::Read(const JsonIn& in, Sprite& v, LoadContext&) {
    if (in.IsNull() || (in.IsString() && in.String().empty())) {
        v = Sprite();
        return;
    }
    std::string_view name = in.String();
    v = Sprite::Find(name);
    if (!v) in.Fail("unknown sprite \"" + std::string(name) + "\"");
}

// An empty sprite is written as null, which Read turns back into an empty sprite.
void Codec<Sprite>::Write(JsonOut out, const Sprite& v) {
    if (v)
        out.String(v.Name());
    else
        out.Null();
}

}  // namespace eng
