#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/schema.h"

namespace eng {

class Texture;

/// One named picture of a baked atlas: its place in the atlas image (pixels
/// from the top-left), pivot (0 to 1, y up), nine-slice border (left,
/// bottom, right, top, in pixels) and pixels per world unit. A sheet also
/// has cells (across, down; frames run row by row from the top-left) and
/// its named clips of first and last frame.
struct SpriteFrame {
    std::string name;
    Texture* texture = nullptr;
    Vec2i atlasSize{0, 0};
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    Vec4 border{0, 0, 0, 0};
    float pixelsPerUnit = 100;
    Vec2i cells{1, 1};
    std::map<std::string, Vec2i, std::less<>> clips;
    float fps = 12;
};

/// A handle to one named frame of an atlas; empty draws nothing. Content
/// names sprites by path ("ui/kit/button_blue").
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(const SpriteFrame* frame) : frame_(frame) {}

    /// The sprite of this name, or an empty one.
    static Sprite Find(std::string_view name);

    explicit operator bool() const { return frame_ != nullptr; }
    bool operator==(const Sprite& other) const { return frame_ == other.frame_; }
    const SpriteFrame* Frame() const { return frame_; }

    std::string_view Name() const;
    const Texture* GetTexture() const;
    /// Size of one cell, in pixels and in world units.
    Vec2 PixelSize() const;
    Vec2 WorldSize() const;
    Vec2 Pivot() const;
    Vec4 Border() const;
    Vec2i Cells() const;
    int FrameCount() const { return Cells().x * Cells().y; }
    /// The whole frame (or sheet) in texture coordinates, y down.
    Vec4 TextureRect() const;
    /// First and last frame of a clip of the sheet; false when it has none.
    bool Clip(std::string_view name, Vec2i& range) const;
    float Fps() const;

private:
    const SpriteFrame* frame_ = nullptr;
};

/// Every baked atlas (atlases/*.json in the baked folder), read on first
/// use. Only the descriptions are read; pictures wait for the first draw.
class Atlases final {
public:
    static const SpriteFrame* Find(std::string_view name);
    /// Names of the sprites whose path starts with `folder` + "/".
    static std::vector<std::string> InFolder(std::string_view folder);
    /// Reads the atlases again (after the folders changed).
    static void Reload();
};

template <>
struct Codec<Sprite> {
    static void Read(const JsonIn& in, Sprite& v, LoadContext& context);
    static void Write(JsonOut out, const Sprite& v);
    static void Copy(const Sprite& from, Sprite& to, const CopyContext&) { to = from; }
    /// The sprite's name.
    static void JsonSchema(JsonOut out, SchemaDefinitions&) { detail::ReferenceSchema(out); }
};

}  // namespace eng
