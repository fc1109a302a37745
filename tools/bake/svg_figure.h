#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "image.h"

namespace bake {

/// What the root element's data- attributes say about a sprite. Lengths are
/// in the figure's own units; `scale` turns them into pixels.
struct SpriteSettings {
    double ppu = 100;                          ///< Figure units per world unit.
    std::array<double, 2> pivot{0.5, 0.5};     ///< In [0, 1] of the sprite, y up.
    std::array<double, 4> border{0, 0, 0, 0};  ///< Left, bottom, right, top, in figure units.
    double scale = 1;
};

/// The region of figure coordinates that the picture shows.
struct ViewBox {
    double x = 0, y = 0, w = 0, h = 0;
};

/// A change made to one named group before rendering: an SVG transform put
/// in front of its own, an opacity factor, or hiding it.
struct GroupEdit {
    std::string transform;
    double opacity = 1;
    bool hidden = false;
};
using GroupEdits = std::map<std::string, GroupEdit, std::less<>>;

/// One SVG source: its text, its sprite settings and its named groups. It
/// renders itself whole, posed by group edits, or one group alone.
class Figure final {
public:
    /// Throws BakeError naming the file when it is unreadable, malformed or
    /// carries a bad data- attribute.
    static Figure Load(const std::filesystem::path& file);
    static Figure Parse(std::string text, const std::filesystem::path& file);

    const std::filesystem::path& File() const { return file_; }
    const SpriteSettings& Settings() const { return settings_; }
    const ViewBox& Box() const { return box_; }
    int PixelWidth() const;
    int PixelHeight() const;
    /// The settings' pivot as a point in figure coordinates (y down).
    std::array<double, 2> PivotPoint() const;
    /// Pixels of the rendered picture per unit of figure coordinates.
    double PixelsPerUnit() const;
    /// A point of figure coordinates as pixels from the picture's top-left.
    std::array<double, 2> ToPixels(std::array<double, 2> point) const;
    /// Renders at another scale from now on (contact sheets fit pictures to a box).
    void SetScale(double scale) { settings_.scale = scale; }

    bool HasGroup(std::string_view id) const;

    Image Render(const GroupEdits& edits = {}) const;
    /// Only the group `id` and what it holds, in its place on the full canvas.
    Image RenderGroup(std::string_view id, const GroupEdits& edits = {}) const;

private:
    struct Tag {
        std::size_t begin = 0, end = 0;  ///< The start tag's text, "<g" up to and including ">".
        std::vector<std::pair<std::string, std::string>> attributes;
        bool selfClosing = false;
    };

    std::string Edited(const GroupEdits& edits) const;
    Image RenderText(const std::string& text, const char* layer) const;

    std::filesystem::path file_;
    std::string text_;
    SpriteSettings settings_;
    ViewBox box_;
    double width_ = 0, height_ = 0;  ///< The picture's size in figure units.
    std::map<std::string, Tag, std::less<>> groups_;
};

}  // namespace bake
