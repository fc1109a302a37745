#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace eng {

class Texture;

/// The game's typeface (Dosis ExtraBold, from the system's font folders),
/// drawn at a few size buckets and outline widths into glyph atlases that
/// all of them share. Glyphs are drawn white; quads tint them. Metrics need
/// no window.
class Font final {
public:
    struct Glyph {
        /// Bitmap size and the offset of its top-left corner from the pen
        /// on the baseline, in bucket pixels, y up.
        Vec2 size{0, 0};
        Vec2 offset{0, 0};
        float advance = 0;
        /// Place in the atlas: x, y, width, height in texture coordinates, y down.
        Vec4 uv{0, 0, 0, 0};
        const Texture* texture = nullptr;
    };

    /// The game's font; throws `ContentError` when it is not installed.
    static Font& Default();
    /// The game's font file, found as `Default` finds it; empty when it is not installed.
    static std::string DefaultFile();
    /// The bucket a size is drawn at (glyphs are scaled down from it).
    static int BucketFor(float size);

    const Glyph& GetGlyph(char32_t codePoint, int bucket, int outline = 0);
    float Ascent(int bucket);
    float Descent(int bucket);
    float LineHeight(int bucket);
    float Kerning(char32_t left, char32_t right, int bucket);

    ~Font();

private:
    struct Impl;
    explicit Font(std::string path);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
