/*
 * Rasterises a draw list on the CPU and writes the result as a PNG with an encoder of its own.
 * WriteDrawListPicture walks the quads in list order, tints white sprites by name and hands each
 * to Paint, which works out a colour per pixel and blends it into a float canvas. Later quads
 * therefore cover earlier ones. WritePng then turns the finished canvas into bytes, wraps them in
 * a zlib stream and adds the chunks with their checksums. Quads are measured in layout units with
 * y pointing up; scale turns these units into pixels.
 */
#include "engine/ui/draw_list_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace eng {

namespace {

// Three floats per pixel, top row first, as PNG wants its rows. The vector must be sized to width
// * height * 3 before the first Blend.
struct Canvas {
    int width, height;
    std::vector<float> rgb;

    void Blend(int x, int y, Color c) {
        // Pixels off the canvas are dropped here, so Paint may walk over quads that stick out.
        if (x < 0 || y < 0 || x >= width || y >= height || c.a <= 0) return;
        // Flips y, which counts from the bottom: on a canvas 960 high, y = 0 lands in row 959. The
        // cast comes first so that the product is computed in size_t.
        float* p = &rgb[(static_cast<std::size_t>(height - 1 - y) * width + x) * 3];
        p[0] = p[0] * (1 - c.a) + c.r * c.a;
        p[1] = p[1] * (1 - c.a) + c.g * c.a;
        p[2] = p[2] * (1 - c.a) + c.b * c.a;
    }
};

Color Shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

/// Inside a rounded rectangle, with the distance to its edge.
float RoundedInside(float px, float py, const Rect& r, float radius) {
    // Pulls the point into the rectangle shrunk by the radius and measures how far it had to move.
    // The result is negative outside and never exceeds the radius, however deep inside the point
    // lies. The radius may be at most half the shorter side, or clamp would get its bounds the
    // wrong way round.
    float cx = std::clamp(px, r.x + radius, r.x + r.width - radius);
    float cy = std::clamp(py, r.y + radius, r.y + r.height - radius);
    return radius - std::hypot(px - cx, py - cy);
}

void Paint(Canvas& canvas, const DrawQuad& quad, float scale) {
    Rect r = quad.Bounds();
    Rect area = quad.clipped ? r.Intersect(quad.clip) : r;
    if (area.width <= 0 || area.height <= 0) return;
    bool glyph = quad.kind == DrawQuad::Kind::Glyph;
    // At most 18 for sprites (60 * 0.3), and below half the shorter side in both cases, as
    // RoundedInside needs.
    float radius = glyph ? std::min(r.width, r.height) * 0.2f : std::min({r.width, r.height, 60.0f}) * 0.3f;
    // Shrinks a glyph's block within its cell, leaving gaps between letters: a cell 50 high gets a
    // block 32 high with 9 free above and below.
    Rect body = glyph ? Rect{r.x + r.width * 0.12f, r.y + r.height * 0.18f, r.width * 0.76f, r.height * 0.64f} : r;
    bool plain = quad.sprite.empty();
    int x0 = static_cast<int>(std::floor(area.x * scale)),
        x1 = static_cast<int>(std::ceil((area.x + area.width) * scale));
    int y0 = static_cast<int>(std::floor(area.y * scale)),
        y1 = static_cast<int>(std::ceil((area.y + area.height) * scale));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Samples at the pixel centre. The loop bounds are rounded outwards, so the check
            // against the area drops border pixels whose centre lies outside.
            float px = (x + 0.5f) / scale, py = (y + 0.5f) / scale;
            if (!area.Contains({px, py})) continue;
            // Measured over the full quad, not the clipped area, so clipping cuts a gradient off
            // instead of squeezing it.
            float u = r.width > 0 ? (px - r.x) / r.width : 0, v = r.height > 0 ? (py - r.y) / r.height : 0;
            if (quad.radialFill < 1) {
                // Passing x before y makes zero point up and angles grow clockwise. The left half
                // comes out negative and is shifted by a full turn; a radialFill of 0.25 keeps the
                // top right quarter.
                float angle = std::atan2(px - r.Center().x, py - r.Center().y);  // clockwise from the top
                if (angle < 0) angle += 2 * Pi;
                if (angle > quad.radialFill * 2 * Pi) continue;
            }
            // The corners run bottom left, bottom right, top right, top left, hence 3 before 2 in
            // the upper blend.
            Color bottom = Lerp(quad.colors[0], quad.colors[1], u), top = Lerp(quad.colors[3], quad.colors[2], u);
            Color c = Lerp(bottom, top, v);
            if (glyph) {
                float edge = RoundedInside(px, py, body, radius);
                float outline = quad.outlineWidth;
                if (edge >= 0)
                    canvas.Blend(x, y, c);
                else if (outline > 0 && edge > -outline)
                    canvas.Blend(x, y, quad.outlineColor);
                continue;
            }
            if (plain) {
                canvas.Blend(x, y, c);
                continue;
            }
            float edge = RoundedInside(px, py, r, radius);
            if (edge < 0) continue;
            // Greying comes before the decoration, so lip and gloss turn grey as well while the
            // ink keeps its hue.
            if (quad.greyed) {
                float grey = (c.r + c.g + c.b) / 3;
                c = {grey, grey, grey, c.a};
            }
            // An ink outline, a lip along the bottom, a gloss line near the top.
            float fromBottom = py - r.y, fromTop = r.y + r.height - py;
            Color ink = Color::Hex(0x231a3a, c.a);
            // The first match wins, so ink covers the lip and the lip covers the gloss. The widths
            // are layout units. As edge cannot exceed the radius, a sprite under 10 units on its
            // shorter side is all ink, and gloss needs a radius above 14, so a shorter side of
            // about 47 or more.
            if (edge < 3)
                c = ink;
            else if (fromBottom < std::min(14.0f, r.height * 0.18f))
                c = Shade(c, 0.62f);
            else if (fromTop > 8 && fromTop < 14 && edge > 14)
                c = Lerp(c, Color::White().WithAlpha(c.a), 0.55f);
            canvas.Blend(x, y, c);
        }
    }
}

/// The colour a sprite name suggests, so plates of different kinds tell apart.
Color SpriteTint(const std::string& sprite) {
    struct Named {
        const char* part;
        std::uint32_t rgb;
    };
    // Names are searched in this order and the first part found decides, so "field_light" must
    // stand before "field", which it contains.
    static const Named named[] = {{"blue", 0x3b8fe0},        {"green", 0x4cc26a},       {"orange", 0xf29b38},
                                  {"red", 0xe05050},         {"panel", 0xe9e2f7},       {"plate_dark", 0x2d2550},
                                  {"plate_light", 0xcfc6ea}, {"field_light", 0xffffff}, {"field", 0xf4f0ff},
                                  {"track", 0x2d2550},       {"fill", 0x4cc26a},        {"handle", 0xffd34e},
                                  {"toggle_box", 0xf4f0ff},  {"check", 0x4cc26a},       {"coin", 0xffc83a},
                                  {"ring", 0x7fd6ff},        {"inline", 0xffc83a}};
    for (const Named& n : named)
        if (sprite.find(n.part) != std::string::npos) return Color::Hex(n.rgb);
    return Color::Hex(0xb0a8d0);
}

// Most significant byte first, the order PNG uses for its numbers and zlib for its closing
// checksum.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The usual table-driven CRC-32 that PNG asks for. The table is built once, on the first call.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The length counts the data alone, while the checksum covers type and data together. The type
// must have four characters; an empty chunk such as IEND takes 12 bytes.
void Chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Put32(png, Crc(body.data(), body.size()));
}

void WritePng(const Canvas& canvas, const std::string& path) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < canvas.height; ++y) {
        // PNG puts a filter number before each row; 0 means the bytes are stored as they are.
        raw.push_back(0);
        for (int x = 0; x < canvas.width * 3; ++x) {
            // Clamped first, because a value outside 0 to 1 would wrap round when narrowed to a
            // byte.
            float v = std::clamp(canvas.rgb[static_cast<std::size_t>(y) * canvas.width * 3 + x], 0.0f, 1.0f);
            raw.push_back(static_cast<std::uint8_t>(std::lround(v * 255)));
        }
    }
    // Stored (uncompressed) deflate blocks keep the encoder short.
    std::vector<std::uint8_t> z{0x78, 0x01};
    // Adler-32 over the unpacked bytes, block headers excluded. Taking the remainder at each step
    // keeps the sums from overflowing.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes, as its length has 16 bits. At 540 by 960 pixels
    // there are 960 * 1621 = 1556160 bytes, which makes 24 blocks. Empty input still gets one
    // final block, and the break then ends the loop.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        // Block header: the last-block flag, then the length and its complement, both low byte
        // first, unlike the numbers Put32 writes.
        z.push_back(at + n >= raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n & 0xFF));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
        z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
        if (n == 0) break;
    }
    Put32(z, (b << 16) | a);
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(canvas.width));
    Put32(header, static_cast<std::uint32_t>(canvas.height));
    // Eight bits per channel, RGB without alpha, then the standard compression and filter methods
    // and no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    // The stream creates no folders, so the one in path must exist already.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
}

}  // namespace

void WriteDrawListPicture(const DrawList& list, const std::string& path, float scale) {
    // Layouts are taken to be 1080 by 1920 units; the default scale of 0.5 gives a picture of 540
    // by 960.
    Canvas canvas{static_cast<int>(1080 * scale), static_cast<int>(1920 * scale), {}};
    canvas.rgb.assign(static_cast<std::size_t>(canvas.width) * canvas.height * 3, 0.1f);
    for (const DrawQuad& quad : list.quads) {
        if (quad.space != CanvasSpace::Screen) continue;
        DrawQuad tinted = quad;
        // Art stands in for white-tinted sprites only; a tinted sprite shows its tint.
        bool white = quad.colors[0].r > 0.99f && quad.colors[0].g > 0.99f && quad.colors[0].b > 0.99f;
        if (!quad.sprite.empty() && quad.kind == DrawQuad::Kind::Sprite && white) {
            Color tint = SpriteTint(quad.sprite);
            // Multiplies instead of replacing, so gradients towards the other corners and the
            // alpha survive. Only the first corner decides whether a quad counts as white.
            for (Color& c : tinted.colors) c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
        }
        Paint(canvas, tinted, scale);
    }
    WritePng(canvas, path);
}

}  // namespace eng
