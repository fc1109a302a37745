/*
 * Holds the one text engine in use and supplies a fallback that estimates text without any font.
 * In the fallback, Decode turns UTF-8 into items and Lines breaks them into rows; Layout and
 * Measure both start from those rows, so they agree when given the same wrap width. Install
 * destroys the engine it replaces, so a reference from Current must not be kept across it.
 */
#include "engine/ui/text_engine.h"

#include <algorithm>

namespace eng {

namespace {

/// Even advances and plain lines; rich-text tags are dropped, inline sprites
/// take one advance.
class EstimateTextEngine final : public TextEngine {
public:
    static constexpr float Advance = 0.55f;
    static constexpr float LineHeight = 1.2f;

    struct Item {
        char32_t codepoint;
        int sprite;
    };

    void Layout(std::string_view text, const TextSettings& settings, Vec2 box,
                std::vector<TextGlyph>& out) const override {
        auto lines = Lines(text, settings, settings.wrap ? box.x : 0);
        float step = settings.size * LineHeight;
        float height = step * static_cast<float>(lines.size());
        int column = static_cast<int>(settings.align) % 3;
        int row = static_cast<int>(settings.align) / 3;
        // Finds the top of the text block with y up. A block 60 high in a box 100 high starts at
        // 100, 80 or 60 for upper, middle and lower.
        float top = row == 0 ? box.y : row == 1 ? (box.y + height) / 2 : height;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            float width = Width(lines[i], settings);
            // A line wider than the box gets a negative x when centred or right-aligned, and so
            // spills over the left edge.
            float x = column == 0 ? 0 : column == 1 ? (box.x - width) / 2 : box.x - width;
            float y = top - step * static_cast<float>(i + 1);
            for (const Item& item : lines[i]) {
                float advance = settings.size * (item.sprite >= 0 ? 1.0f : Advance);
                // Spaces move the pen but produce no glyph.
                if (item.codepoint != U' ' || item.sprite >= 0)
                    out.push_back({item.codepoint, item.sprite, {x, y, advance, step}, settings.color, settings.size});
                x += advance;
            }
        }
    }

    Vec2 Measure(std::string_view text, const TextSettings& settings, float wrapWidth) const override {
        auto lines = Lines(text, settings, wrapWidth);
        float width = 0;
        for (const auto& line : lines) width = std::max(width, Width(line, settings));
        return {width, settings.size * LineHeight * static_cast<float>(lines.size())};
    }

private:
    static float Width(const std::vector<Item>& line, const TextSettings& settings) {
        float width = 0;
        for (const Item& item : line) width += settings.size * (item.sprite >= 0 ? 1.0f : Advance);
        return width;
    }

    static std::vector<Item> Decode(std::string_view text, bool rich) {
        std::vector<Item> items;
        for (std::size_t i = 0; i < text.size();) {
            if (rich && text[i] == '<') {
                std::size_t end = text.find('>', i);
                // A '<' that is never closed falls through and is kept as an ordinary character.
                if (end != std::string_view::npos) {
                    std::string_view tag = text.substr(i + 1, end - i - 1);
                    // atoi reads straight from the text and stops at the closing '>' at the
                    // latest, which the search above has found. Other tags leave no item behind.
                    if (tag.starts_with("sprite=")) items.push_back({U'*', std::atoi(tag.data() + 7)});
                    i = end + 1;
                    continue;
                }
            }
            auto byte = static_cast<unsigned char>(text[i]);
            // The lead byte gives the length of the UTF-8 sequence, and the mask keeps its payload
            // bits. For C3 A9 the length is 2, C3 & 1F is 3, and adding the six bits 29 gives E9.
            int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
            char32_t codepoint = length == 1 ? byte : byte & (0x3F >> (length - 1));
            // The bound on the text's size keeps a sequence cut off at the end from reading past
            // it.
            for (int k = 1; k < length && i + k < text.size(); ++k)
                codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            items.push_back({codepoint, -1});
            i += length;
        }
        return items;
    }

    static std::vector<std::vector<Item>> Lines(std::string_view text, const TextSettings& settings, float wrapWidth) {
        std::vector<std::vector<Item>> lines(1);
        float advance = settings.size * Advance;
        float width = 0;
        std::size_t lastSpace = std::string_view::npos;
        for (const Item& item : Decode(text, settings.rich)) {
            // A line break starts a new line whether or not wrapping is on.
            if (item.codepoint == U'\n' && item.sprite < 0) {
                lines.emplace_back();
                width = 0;
                lastSpace = std::string_view::npos;
                continue;
            }
            float w = item.sprite >= 0 ? settings.size : advance;
            auto& line = lines.back();
            // An empty line accepts an item of any width, so one wider than the wrap width still
            // gets placed.
            if (wrapWidth > 0 && width + w > wrapWidth + 0.01f && !line.empty()) {
                // A space that would overflow becomes the break itself and is dropped.
                if (item.codepoint == U' ') {
                    lines.emplace_back();
                    width = 0;
                    lastSpace = std::string_view::npos;
                    continue;
                }
                // Moves the unfinished word down and drops the space before it. With room for four
                // characters, "ab cd" overflows at 'd': "c" is carried, the old line shrinks to
                // "ab", and 'd' joins "c". With no space to break at, nothing is carried and the
                // word splits here.
                std::vector<Item> carried;
                if (lastSpace != std::string_view::npos) {
                    carried.assign(line.begin() + static_cast<long>(lastSpace) + 1, line.end());
                    line.resize(lastSpace);
                }
                lines.push_back(std::move(carried));
                width = Width(lines.back(), settings);
                lastSpace = std::string_view::npos;
            }
            // Adding a line may have moved the others in memory, so the reference taken above is
            // no longer used from here on.
            if (item.codepoint == U' ') lastSpace = lines.back().size();
            lines.back().push_back(item);
            width += w;
        }
        return lines;
    }
};

// Built on first use, so static initialisers in other sources can already install an engine.
std::unique_ptr<TextEngine>& Installed() {
    static std::unique_ptr<TextEngine> engine = std::make_unique<EstimateTextEngine>();
    return engine;
}

}  // namespace

std::unique_ptr<TextEngine> TextEngine::Estimate() { return std::make_unique<EstimateTextEngine>(); }

const TextEngine& TextEngine::Current() { return *Installed(); }
// A null engine is ignored, which keeps Current free to dereference without a check.
void TextEngine::Install(std::unique_ptr<TextEngine> engine) {
    if (engine) Installed() = std::move(engine);
}

}  // namespace eng
