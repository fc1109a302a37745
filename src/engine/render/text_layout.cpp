/*
 * Turns a string into positioned quads in three stages. Parse resolves the rich-text tags into a
 * flat run of items, Set breaks that run into measured lines at one font size, and Build chooses
 * the size, aligns the lines in the box and makes the quads. Auto sizing calls Set many times on
 * the same items, so their sizes stay unresolved until ItemSize applies the base being tried.
 * Coordinates run y up from the bottom-left of the box, with lines laid from the top down. A
 * finished layout can be submitted repeatedly at different origins and scales.
 */
#include "engine/render/text_layout.h"

#include <optional>

#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

// Reads one code point and moves i past it, by at least one byte, so the loop in Parse ends on
// malformed input too. Bytes are not validated.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(text[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
    // The mask drops the length bits of the lead byte. For C3 A9, extra is 1, C3 & 1F is 3, and (3
    // << 6) | 29 gives E9.
    char32_t code = c & (0x3f >> extra);
    for (int k = 0; k < extra && i < text.size(); ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3f);
    return code;
}

/// One character or inline sprite with the style in force where it stands.
struct Item {
    char32_t code = 0;
    Sprite sprite;
    Color color;
    /// A size from a tag: absolute, or a factor of the base when `relative`.
    float size = 0;
    bool relative = true;
};

// Strips one matching pair of quotes. A lone quote is kept, since the first and last character
// must be two separate ones.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

/// Applies a tag; false when it is no tag we know (it is then shown as text).
bool ApplyTag(std::string_view tag, std::vector<Color>& colors, std::vector<std::pair<float, bool>>& sizes,
              std::vector<Item>& items) {
    if (tag == "/color") {
        // The bottom entry is the style's own colour and stays, so back() is valid at every point.
        // A surplus closing tag is swallowed without effect.
        if (colors.size() > 1) colors.pop_back();
        return true;
    }
    if (tag == "/size") {
        if (sizes.size() > 1) sizes.pop_back();
        return true;
    }
    auto equals = tag.find('=');
    if (equals == std::string_view::npos) return false;
    std::string_view name = tag.substr(0, equals);
    std::string_view value = Unquote(tag.substr(equals + 1));
    if (name == "color") {
        Color color;
        if (!ParseHtmlColor(value.data(), value.size(), color)) return false;
        colors.push_back(color);
        return true;
    }
    if (name == "size") {
        bool percent = !value.empty() && value.back() == '%';
        // Copied because strtof needs a terminating zero, which a view into the text does not
        // have.
        std::string number(percent ? value.substr(0, value.size() - 1) : value);
        char* end = nullptr;
        float parsed = std::strtof(number.c_str(), &end);
        // Accepts the number only if strtof consumed it whole and it is not zero or negative;
        // otherwise the tag is shown as text.
        if (number.empty() || end != number.c_str() + number.size() || parsed <= 0) return false;
        // "150%" becomes 1.5 and relative, "24" becomes 24 and absolute.
        sizes.emplace_back(percent ? parsed / 100 : parsed, percent);
        return true;
    }
    if (name == "sprite") {
        Sprite sprite = Sprite::Find("ui/inline/" + std::string(value));
        if (!sprite) return false;
        Item item;
        item.sprite = sprite;
        item.color = Color::White();
        // An inline sprite takes the size in force around it, so it grows with the text, but not
        // the text colour.
        item.size = sizes.back().first;
        item.relative = sizes.back().second;
        items.push_back(item);
        return true;
    }
    return false;
}

std::vector<Item> Parse(std::string_view text, const TextStyle& style) {
    std::vector<Item> items;
    // Colours and sizes have separate stacks, so their tags may overlap without nesting properly.
    std::vector<Color> colors{style.color};
    std::vector<std::pair<float, bool>> sizes{{1.0f, true}};
    std::size_t i = 0;
    while (i < text.size()) {
        if (style.richText && text[i] == '<') {
            auto close = text.find('>', i);
            // A "<" with no ">" after it, or with an unknown tag, falls through and becomes an
            // ordinary character; scanning goes on right behind it.
            if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1), colors, sizes, items)) {
                i = close + 1;
                continue;
            }
        }
        Item item;
        item.code = DecodeUtf8(text, i);
        item.color = colors.back();
        item.size = sizes.back().first;
        item.relative = sizes.back().second;
        items.push_back(item);
    }
    return items;
}

struct Placed {
    // Points into the items vector, which must therefore stay alive and unchanged while the lines
    // are in use; Build holds it to the end.
    const Item* item;
    float x;  ///< pen position on the line
    float px;
    float advance;
};

struct Line {
    std::vector<Placed> glyphs;
    float width = 0;
    float ascent = 0;
    float height = 0;
};

float ItemSize(const Item& item, float base, float styleSize) {
    // Absolute sizes shrink with auto sizing as well: size 40 in a style of 20, tried at base 10,
    // gives 40 * (10 / 20) = 20.
    return item.relative ? base * item.size : item.size * (base / styleSize);
}

struct Setting {
    std::vector<Line> lines;
    Vec2 size{0, 0};
    bool fitsWidth = true;
};

// Lays the items out at one base size with a single pen running along the current line. It
// measures without drawing, so Build can call it just to test a size.
Setting Set(const std::vector<Item>& items, const TextStyle& style, float base, Vec2 box) {
    Font& font = Font::Default();
    Setting setting;
    Line line;
    auto finish = [&](Line& done) {
        // Trailing spaces take no room.
        float width = 0;
        for (const Placed& p : done.glyphs)
            if (p.item->sprite || p.item->code != U' ') width = std::max(width, p.x + p.advance);
        done.width = width;
        // A line without glyphs has no height yet, so it takes the metrics of the base size; blank
        // lines keep their room this way.
        if (done.height == 0) {
            int bucket = Font::BucketFor(base);
            float scale = base / bucket;
            done.ascent = font.Ascent(bucket) * scale;
            done.height = font.LineHeight(bucket) * scale * style.lineSpacing;
        }
        setting.size.x = std::max(setting.size.x, done.width);
        setting.size.y += done.height;
        // The half unit of slack, also used by the wrap test and by the height test in Build,
        // absorbs rounding.
        if (done.width > box.x + 0.5f) setting.fitsWidth = false;
        setting.lines.push_back(std::move(done));
        // The moved-from line must be reset, since the caller goes on filling the same object.
        done = Line();
    };
    float pen = 0;
    char32_t previous = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (!item.sprite && item.code == U'\n') {
            finish(line);
            pen = 0;
            previous = 0;
            continue;
        }
        float px = ItemSize(item, base, style.size);
        int bucket = Font::BucketFor(px);
        float scale = px / bucket;
        float advance;
        if (item.sprite) {
            Vec2 pixels = item.sprite.PixelSize();
            // Width follows the sprite's shape plus a gap of 8% of the size: 64 by 32 pixels at
            // size 20 advance 40 + 1.6 = 41.6.
            advance = px * (pixels.y > 0 ? pixels.x / pixels.y : 1) + px * 0.08f;
            // Forgets the last character, so no kerning is applied across a sprite or, above,
            // across a line break.
            previous = 0;
        } else {
            if (previous) pen += font.Kerning(previous, item.code, bucket) * scale;
            advance = font.GetGlyph(item.code, bucket).advance * scale;
            previous = item.code;
        }
        bool space = !item.sprite && item.code == U' ';
        // A space does not start a new line; it may hang over the edge, where finish leaves it out
        // of the width. A glyph wider than the box stays on an empty line, as breaking there would
        // just add a blank one.
        if (style.wrap && !space && pen + advance > box.x + 0.5f && !line.glyphs.empty()) {
            // Break after the last space of the line, or before this glyph in a word too long for any line.
            std::size_t cut = line.glyphs.size();
            // In "ab cd" with d overflowing, the line holds a, b, space, c. The cut falls at 3, so
            // c moves down and d follows it.
            for (std::size_t k = line.glyphs.size(); k-- > 0;) {
                if (!line.glyphs[k].item->sprite && line.glyphs[k].item->code == U' ') {
                    cut = k + 1;
                    break;
                }
            }
            std::vector<Placed> carried(line.glyphs.begin() + static_cast<std::ptrdiff_t>(cut), line.glyphs.end());
            line.glyphs.resize(cut);
            finish(line);
            // Carried glyphs move left by the first one's position, which keeps their spacing and
            // kerning. The pen resumes after the last of them, or at 0 when none were carried.
            float shift = carried.empty() ? 0 : carried.front().x;
            pen = 0;
            for (Placed& p : carried) {
                p.x -= shift;
                pen = p.x + p.advance;
                line.glyphs.push_back(p);
            }
        }
        int lineBucket = Font::BucketFor(px);
        line.ascent = std::max(line.ascent, font.Ascent(lineBucket) * scale);
        line.height = std::max(line.height, font.LineHeight(lineBucket) * scale * style.lineSpacing);
        line.glyphs.push_back({&item, pen, px, advance});
        pen += advance;
    }
    // Closes the last line even if it is empty, so empty text has one line and a trailing newline
    // adds a blank one.
    finish(line);
    return setting;
}

}  // namespace

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++count;
    return count;
}

TextLayout TextLayout::Build(std::string_view text, const TextStyle& style, Vec2 box) {
    std::vector<Item> items = Parse(text, style);
    float base = style.size;
    Setting setting;
    auto fits = [&](const Setting& s) { return s.fitsWidth && s.size.y <= box.y + 0.5f; };
    if (style.autoSize) {
        float low = style.minSize, high = style.maxSize;
        // The largest size is tried first, so text that fits there needs a single layout.
        setting = Set(items, style, high, box);
        base = high;
        if (!fits(setting)) {
            // Halves the range ten times, keeping a fitting size in low and a failing one in high:
            // 10 to 74 narrows to 64 / 1024, about 0.06. If no tried size fits, low stays at
            // minSize and the layout reports that it does not fit.
            for (int round = 0; round < 10; ++round) {
                float middle = (low + high) * 0.5f;
                if (fits(Set(items, style, middle, box)))
                    low = middle;
                else
                    high = middle;
            }
            // Uses low, not the last middle, which may have failed. The lines are set again
            // because the trial settings were thrown away.
            base = low;
            setting = Set(items, style, base, box);
        }
    } else {
        setting = Set(items, style, base, box);
    }

    TextLayout layout;
    layout.fontSize = base;
    layout.size = setting.size;
    layout.lineCount = static_cast<int>(setting.lines.size());
    layout.fits = fits(setting);

    Font& font = Font::Default();
    // Top edge of the first line. Text 40 high centred in a box of 100 starts at 70, leaving 30
    // above and below.
    float top = style.verticalAlign == TextVerticalAlign::Top      ? box.y
                : style.verticalAlign == TextVerticalAlign::Bottom ? setting.size.y
                                                                   : (box.y + setting.size.y) * 0.5f;
    // Fills are collected apart and appended after the outlines, so one glyph's outline comes
    // before its neighbour's fill in the list and not after it.
    std::vector<GlyphQuad> fills;
    for (const Line& line : setting.lines) {
        float left = style.align == TextAlign::Left    ? 0
                     : style.align == TextAlign::Right ? box.x - line.width
                                                       : (box.x - line.width) * 0.5f;
        float baseline = top - line.ascent;
        for (const Placed& p : line.glyphs) {
            if (p.item->sprite) {
                Vec2 pixels = p.item->sprite.PixelSize();
                float h = p.px, w = p.px * (pixels.y > 0 ? pixels.x / pixels.y : 1);
                GlyphQuad quad;
                // Lowers the sprite below the baseline by 18% of its size, 3.6 units at size 20,
                // so it sits beside the letters rather than on top of the line.
                quad.rect = {left + p.x, baseline - p.px * 0.18f, w, h};
                quad.uv = p.item->sprite.TextureRect();
                quad.texture = p.item->sprite.GetTexture();
                fills.push_back(quad);
                continue;
            }
            if (p.item->code == U' ') continue;
            int bucket = Font::BucketFor(p.px);
            float scale = p.px / bucket;
            auto place = [&](const Font::Glyph& glyph, Color color) {
                GlyphQuad quad;
                // The glyph's offset gives its top edge above the baseline, so its height is
                // subtracted to reach the bottom that the rect needs.
                quad.rect = {left + p.x + glyph.offset.x * scale, baseline + (glyph.offset.y - glyph.size.y) * scale,
                             glyph.size.x * scale, glyph.size.y * scale};
                quad.uv = glyph.uv;
                quad.texture = glyph.texture;
                quad.color = color;
                return quad;
            };
            const Font::Glyph& fill = font.GetGlyph(p.item->code, bucket);
            if (!fill.texture) continue;
            if (style.outlineWidth > 0) {
                // The width is in layout units and is converted to pixels of the bucket: width 1
                // at scale 0.5 asks for 2. It is kept at 1 or more so a thin outline does not
                // round away.
                int outline = std::max(1, static_cast<int>(std::lround(style.outlineWidth / scale)));
                const Font::Glyph& outer = font.GetGlyph(p.item->code, bucket, outline);
                // The outline's alpha is multiplied by the item's, so text faded through its
                // colour fades its outline too.
                if (outer.texture)
                    layout.quads.push_back(
                        place(outer, style.outlineColor.WithAlpha(style.outlineColor.a * p.item->color.a)));
            }
            fills.push_back(place(fill, p.item->color));
        }
        top -= line.height;
    }
    layout.quads.insert(layout.quads.end(), fills.begin(), fills.end());
    return layout;
}

void TextLayout::Submit(DrawList& list, Vec2 origin, SortKey key, float scale, const Rect& clip,
                        const Material* material) const {
    for (const GlyphQuad& glyph : quads) {
        Quad quad;
        // Scale applies to positions and sizes about the origin, which is where the bottom-left of
        // the box lands.
        quad.SetRect({origin.x + glyph.rect.x * scale, origin.y + glyph.rect.y * scale, glyph.rect.width * scale,
                      glyph.rect.height * scale});
        quad.SetColor(glyph.color);
        quad.texture = glyph.texture;
        quad.material = material;
        quad.clip = clip;
        quad.values.sheet = glyph.uv;
        list.Submit(quad, key);
    }
}

}  // namespace eng
