/*
 * Loads an SVG, reads the sprite settings from its root element, and renders it to pixels whole,
 * with edited groups, or one group at a time. Parse makes a light scan of the start tags that
 * records where the named groups sit in the text, then does a trial render so that librsvg can
 * reject what the scan lets through. Edited splices changed start tags into a copy of that text,
 * so the recorded offsets stay valid and the figure itself is unchanged. Render and RenderGroup
 * both end in RenderText, which owns the cairo and librsvg objects for one call.
 */
#include "svg_figure.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace bake {
namespace {

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("_:.-", c); }

/// Calls `visit(name, begin, end, attributes, selfClosing)` for every start
/// tag, skipping comments, declarations and end tags. False on broken markup.
template <typename Visit>
bool ForEachStartTag(const std::string& text, Visit&& visit) {
    // `i` is the read position throughout. Running out of text inside a construct returns false,
    // while finding no further '<' is the normal end.
    std::size_t i = 0;
    while ((i = text.find('<', i)) != std::string::npos) {
        // Comments and CDATA are tested before the general '!' case, which stops at the first '>'.
        // A comment holding "<g>" would otherwise end too early and its remains would be read as
        // markup.
        if (text.compare(i, 4, "<!--") == 0) {
            std::size_t close = text.find("-->", i + 4);
            if (close == std::string::npos) return false;
            i = close + 3;
            continue;
        }
        if (text.compare(i, 9, "<![CDATA[") == 0) {
            std::size_t close = text.find("]]>", i);
            if (close == std::string::npos) return false;
            i = close + 3;
            continue;
        }
        if (i + 1 < text.size() && (text[i + 1] == '?' || text[i + 1] == '!' || text[i + 1] == '/')) {
            std::size_t close = text.find('>', i);
            if (close == std::string::npos) return false;
            i = close + 1;
            continue;
        }
        std::size_t begin = i++;
        std::size_t nameStart = i;
        while (i < text.size() && IsNameChar(text[i])) ++i;
        std::string name = text.substr(nameStart, i - nameStart);
        std::vector<std::pair<std::string, std::string>> attributes;
        bool selfClosing = false;
        while (true) {
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            if (i >= text.size()) return false;
            if (text[i] == '>') break;
            // Steps onto the '>' so that both ways out of the loop leave `i` on the tag's last
            // character, and `i + 1` is the end offset for either.
            if (text.compare(i, 2, "/>") == 0) {
                selfClosing = true;
                ++i;
                break;
            }
            std::size_t keyStart = i;
            while (i < text.size() && IsNameChar(text[i])) ++i;
            // A character that cannot start a name would otherwise be read as an empty key.
            if (i == keyStart) return false;
            std::string key = text.substr(keyStart, i - keyStart);
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            if (i >= text.size() || text[i] != '=') return false;
            ++i;
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return false;
            char quote = text[i++];
            // Searching for the same quote that opened the value lets it contain '>' or the other
            // kind of quote.
            std::size_t close = text.find(quote, i);
            if (close == std::string::npos) return false;
            attributes.emplace_back(key, text.substr(i, close - i));
            i = close + 1;
        }
        // The offsets are half-open: `<g id="a"/>` at the start of the text gives 0 and 11.
        visit(name, begin, i + 1, std::move(attributes), selfClosing);
        ++i;
    }
    return true;
}

// Reads numbers separated by spaces or commas, so "0 0,100 50" gives four. One bad or non-finite
// entry empties the whole result, which callers notice by checking the count.
std::vector<double> Numbers(const std::string& text) {
    std::vector<double> out;
    const char* p = text.c_str();
    while (*p) {
        while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
        if (!*p) break;
        char* end = nullptr;
        double value = std::strtod(p, &end);
        if (end == p || !std::isfinite(value)) return {};
        out.push_back(value);
        p = end;
    }
    return out;
}

// Only bare numbers and "px" pass: "120px" gives 120, while "50%" fails because the '%' left after
// 50 is not a number.
double Length(const std::filesystem::path& file, const std::string& name, std::string value) {
    if (value.ends_with("px")) value.resize(value.size() - 2);
    auto numbers = Numbers(value);
    if (numbers.size() != 1 || numbers[0] <= 0) {
        throw BakeError(file, "root " + name + " must be a positive length in pixels, got '" + value + "'");
    }
    return numbers[0];
}

// Callers index the result without checking, relying on the exact count enforced here.
std::vector<double> Attribute(const std::filesystem::path& file, const std::string& name, const std::string& value,
                              std::size_t count, const char* meaning) {
    auto numbers = Numbers(value);
    if (numbers.size() != count) throw BakeError(file, name + " must be " + meaning + ", got '" + value + "'");
    return numbers;
}

// Stream formatting drops trailing zeros and keeps six significant digits: 0.25 stays "0.25" and a
// third becomes "0.333333".
std::string Format(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

Figure Figure::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BakeError(file, "cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file);
}

// Bad attribute values throw straight out of the scan. Structural problems are noted in `problem`
// and thrown once the scan is over.
Figure Figure::Parse(std::string text, const std::filesystem::path& file) {
    Figure figure;
    figure.file_ = file;
    // The text is moved in before the scan because group offsets must refer to the stored copy.
    // They are offsets, not pointers, so they survive moving or copying the figure.
    figure.text_ = std::move(text);
    bool sawRoot = false;
    std::string problem;
    bool wellFormed = ForEachStartTag(
        figure.text_, [&](const std::string& name, std::size_t begin, std::size_t end,
                          std::vector<std::pair<std::string, std::string>> attributes, bool selfClosing) {
            // The visitor cannot stop the scan, so later tags are ignored to keep the first
            // problem.
            if (!problem.empty()) return;
            // The first start tag is taken as the root, and settings are read from it alone.
            if (!sawRoot) {
                sawRoot = true;
                if (name != "svg") {
                    problem = "the root element is <" + name + ">, not <svg>";
                    return;
                }
                std::string width, height, viewBox;
                for (const auto& [key, value] : attributes) {
                    if (key == "width")
                        width = value;
                    else if (key == "height")
                        height = value;
                    else if (key == "viewBox")
                        viewBox = value;
                    else if (key == "data-ppu") {
                        figure.settings_.ppu = Attribute(file, key, value, 1, "one positive number")[0];
                        if (figure.settings_.ppu <= 0)
                            throw BakeError(file, "data-ppu must be positive, got '" + value + "'");
                    } else if (key == "data-scale") {
                        figure.settings_.scale = Attribute(file, key, value, 1, "one positive number")[0];
                        // The upper bound limits how far a file can enlarge its own canvas.
                        // SetScale does not apply this range.
                        if (figure.settings_.scale <= 0 || figure.settings_.scale > 16) {
                            throw BakeError(file, "data-scale must lie in (0, 16], got '" + value + "'");
                        }
                    } else if (key == "data-pivot") {
                        auto pivot = Attribute(file, key, value, 2, "two numbers \"x y\" in [0, 1]");
                        for (double v : pivot) {
                            if (v < 0 || v > 1)
                                throw BakeError(file, "data-pivot must lie in [0, 1], got '" + value + "'");
                        }
                        figure.settings_.pivot = {pivot[0], pivot[1]};
                    } else if (key == "data-border") {
                        auto border = Attribute(file, key, value, 4, "four numbers \"left bottom right top\"");
                        for (int k = 0; k < 4; ++k) {
                            if (border[k] < 0)
                                throw BakeError(file, "data-border must not be negative, got '" + value + "'");
                            figure.settings_.border[k] = border[k];
                        }
                    } else if (key.starts_with("data-")) {
                        // Rejecting unknown names keeps a misspelt setting from silently falling
                        // back to its default.
                        throw BakeError(file, "unknown attribute " + key +
                                                  " on <svg> (known: data-ppu, data-pivot, data-border, data-scale)");
                    }
                }
                if (!viewBox.empty()) {
                    auto box = Attribute(file, "viewBox", viewBox, 4, "four numbers");
                    if (box[2] <= 0 || box[3] <= 0) throw BakeError(file, "viewBox has no area: '" + viewBox + "'");
                    figure.box_ = {box[0], box[1], box[2], box[3]};
                }
                // Size and viewBox stand in for each other: a missing width or height comes from
                // the box, and a missing box becomes the full size starting at 0,0. The box begins
                // as zeros, so having neither source leaves a zero here and is caught below.
                figure.width_ = !width.empty() ? Length(file, "width", width) : figure.box_.w;
                figure.height_ = !height.empty() ? Length(file, "height", height) : figure.box_.h;
                if (figure.width_ <= 0 || figure.height_ <= 0) {
                    problem = "the <svg> element needs a width and height or a viewBox";
                    return;
                }
                if (viewBox.empty()) figure.box_ = {0, 0, figure.width_, figure.height_};
                return;
            }
            if (name != "g") return;
            for (const auto& [key, value] : attributes) {
                if (key != "id") continue;
                // Edits find a group by id alone, so a duplicate would make the target ambiguous.
                if (figure.groups_.contains(value)) {
                    problem = "two groups are named '" + value + "'";
                    return;
                }
                // Records the start tag only. Edited rewrites just this range, leaving the group's
                // contents and end tag as they are.
                figure.groups_[value] = Tag{begin, end, attributes, selfClosing};
            }
        });
    // Checked before the general markup error so that the more exact message wins.
    if (!problem.empty()) throw BakeError(file, problem);
    if (!wellFormed || !sawRoot) throw BakeError(file, "malformed SVG: broken markup");
    // The renderer's parser is the judge of everything else that can be wrong.
    figure.RenderText(figure.text_, nullptr);
    return figure;
}

// Rounds up so a partial pixel still gets a column: 10.5 becomes 11. The small subtraction absorbs
// floating-point noise: 100 * 0.07 comes out just above 7 and would otherwise give 8.
int Figure::PixelWidth() const { return static_cast<int>(std::ceil(width_ * settings_.scale - 1e-6)); }
int Figure::PixelHeight() const { return static_cast<int>(std::ceil(height_ * settings_.scale - 1e-6)); }

// Flips the pivot, whose y points up, into figure coordinates, whose y points down. For a box 0 0
// 100 200, pivot (0.5, 0.25) lands on (50, 150).
std::array<double, 2> Figure::PivotPoint() const {
    return {box_.x + settings_.pivot[0] * box_.w, box_.y + (1 - settings_.pivot[1]) * box_.h};
}

// Taken from the width alone: a width of 50 over a box 100 wide at scale 2 gives 1 pixel per unit.
// ToPixels works out the vertical ratio separately.
double Figure::PixelsPerUnit() const { return width_ * settings_.scale / box_.w; }

std::array<double, 2> Figure::ToPixels(std::array<double, 2> point) const {
    return {(point[0] - box_.x) * PixelsPerUnit(), (point[1] - box_.y) * height_ * settings_.scale / box_.h};
}

// The map's transparent comparator allows the lookup without building a string.
bool Figure::HasGroup(std::string_view id) const { return groups_.find(id) != groups_.end(); }

// Copies the source text in one forward pass, replacing the start tags of edited groups. Nested
// groups can be edited together, because their start tags never overlap.
std::string Figure::Edited(const GroupEdits& edits) const {
    std::vector<std::pair<const Tag*, const GroupEdit*>> changes;
    for (const auto& [id, edit] : edits) {
        auto group = groups_.find(id);
        if (group == groups_.end()) throw BakeError(file_, "has no group named '" + id + "'");
        changes.emplace_back(&group->second, &edit);
    }
    // The edits arrive ordered by name, but the copying below needs them in text order, or the
    // distance from `at` to the next tag would be negative.
    std::sort(changes.begin(), changes.end(),
              [](const auto& a, const auto& b) { return a.first->begin < b.first->begin; });
    std::string out;
    std::size_t at = 0;
    for (const auto& [tag, edit] : changes) {
        out.append(text_, at, tag->begin - at);
        std::string transform = edit->transform;
        double opacity = edit->opacity;
        out += "<g";
        for (const auto& [key, value] : tag->attributes) {
            if (key == "transform") {
                // The edit goes first, so it acts in the parent's coordinates, after the group's
                // own transform: "rotate(5)" on a group with "translate(1 2)" gives "rotate(5)
                // translate(1 2)".
                transform = transform.empty() ? value : transform + " " + value;
            } else if (key == "opacity") {
                // Opacities multiply: an edit of 0.5 on a group already at 0.5 writes 0.25.
                auto numbers = Numbers(value);
                if (numbers.size() == 1) opacity *= numbers[0];
            } else if (!(edit->hidden && key == "display")) {
                out += " " + key + "=\"" + value + "\"";
            }
        }
        if (!transform.empty()) out += " transform=\"" + transform + "\"";
        if (opacity != 1) out += " opacity=\"" + Format(std::clamp(opacity, 0.0, 1.0)) + "\"";
        // The group's own display was left out above, since an attribute given twice is malformed
        // XML.
        if (edit->hidden) out += " display=\"none\"";
        out += tag->selfClosing ? "/>" : ">";
        at = tag->end;
    }
    // Copies whatever follows the last edited tag.
    out.append(text_, at, std::string::npos);
    return out;
}

Image Figure::Render(const GroupEdits& edits) const {
    return RenderText(edits.empty() ? text_ : Edited(edits), nullptr);
}

// The edits may touch groups other than `id`. The id survives editing because Edited writes it
// back with the other attributes.
Image Figure::RenderGroup(std::string_view id, const GroupEdits& edits) const {
    if (!HasGroup(id)) throw BakeError(file_, "has no group named '" + std::string(id) + "'");
    std::string layer = "#" + std::string(id);
    return RenderText(edits.empty() ? text_ : Edited(edits), layer.c_str());
}

// A null `layer` draws the whole document, otherwise only the element it names. The library
// objects are plain C handles, so they are released by hand before a render failure is thrown.
Image Figure::RenderText(const std::string& text, const char* layer) const {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (!handle) {
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw BakeError(file_, "malformed SVG: " + message);
    }
    Image image(PixelWidth(), PixelHeight());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_t* cairo = cairo_create(surface);
    // The viewport keeps the exact size rather than the rounded-up canvas size, so rounding does
    // not stretch the drawing and ToPixels uses the same measure.
    RsvgRectangle viewport{0, 0, width_ * settings_.scale, height_ * settings_.scale};
    gboolean ok = layer ? rsvg_handle_render_layer(handle, cairo, layer, &viewport, &error)
                        : rsvg_handle_render_document(handle, cairo, &viewport, &error);
    cairo_destroy(cairo);
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface);
    std::string message;
    if (!ok) message = error ? error->message : "cannot render";
    if (error) g_error_free(error);
    if (ok) {
        const auto* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        // Copied row by row, because cairo may pad its rows beyond four bytes per pixel. The bytes
        // stay in cairo's format, with colour premultiplied by alpha.
        for (int y = 0; y < image.height; ++y) {
            std::memcpy(&image.At(0, y), data + static_cast<std::ptrdiff_t>(y) * stride,
                        static_cast<std::size_t>(image.width) * 4);
        }
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    if (!ok) throw BakeError(file_, "cannot render: " + message);
    return image;
}

}  // namespace bake
