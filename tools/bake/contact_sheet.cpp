// bake contact-sheet DIR OUT.png [--size PX]: every SVG of a folder, fitted
// to a square and labelled, on one picture, to look at a set of art at once.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "baker.h"
#include "svg_figure.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

// One cell of the sheet, kept even for a file that failed so that the gap shows.
struct Tile {
    std::string label;
    Image picture;  ///< Empty when the file failed.
};

// Takes the colour as 0xRRGGBB and scales each byte to 0..1.
void SetColor(cairo_t* cairo, unsigned rgb, double alpha = 1) {
    cairo_set_source_rgba(cairo, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha);
}

// The new sub-path keeps cairo from drawing a line from an earlier point to the first arc. The
// arcs run clockwise from the top right corner, and cairo joins them with the straight sides. `r`
// should be at most half the shorter side.
void RoundedRect(cairo_t* cairo, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cairo, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cairo, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cairo, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cairo);
}

// The surface borrows the pixels without copying them, so the image must stay alive while cairo
// draws from it. Rows must be packed at four bytes a pixel, with colours premultiplied by alpha,
// as ARGB32 demands. The const_cast is only for cairo's signature, as the surface is used purely
// as a source.
void DrawImage(cairo_t* cairo, const Image& image, double x, double y) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data())), CAIRO_FORMAT_ARGB32,
        image.width, image.height, image.width * 4);
    cairo_set_source_surface(cairo, surface, x, y);
    cairo_paint(cairo);
    cairo_surface_destroy(surface);
}

// Returns 2 for wrong usage, 1 when there is no SVG, a figure failed or the sheet could not be
// written, and 0 otherwise.
int ContactSheet(const std::vector<std::string>& args, const Options&) {
    std::vector<std::string> positional;
    int size = 128;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A "--size" with nothing after it counts as positional, so "DIR OUT.png --size" makes
        // three and ends in the usage text. So does a size that is not a number, since atoi makes
        // it 0.
        if (args[i] == "--size" && i + 1 < args.size()) {
            size = std::atoi(args[++i].c_str());
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2 || size < 16 || size > 2048) {
        std::fprintf(stderr, "usage: bake contact-sheet DIR OUT.png [--size PX]\n");
        return 2;
    }
    fs::path folder = positional[0], out = positional[1];
    std::vector<fs::path> files;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting gives the same layout on each run.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "%s: holds no SVG\n", folder.c_str());
        return 1;
    }

    int failures = 0;
    std::vector<Tile> tiles;
    for (const auto& file : files) {
        auto label = fs::relative(file, folder);
        label.replace_extension();
        Tile tile{label.generic_string(), {}};
        try {
            Figure figure = Figure::Load(file);
            // The tighter side decides: at size 128, a figure of 256x128 gets min(0.5, 1) = 0.5
            // and becomes 128x64. The factor multiplies the figure's own scale and does not
            // replace it.
            double fit = std::min(size / static_cast<double>(figure.PixelWidth()),
                                  size / static_cast<double>(figure.PixelHeight()));
            figure.SetScale(figure.Settings().scale * fit);
            tile.picture = figure.Render();
        } catch (const std::exception& error) {
            // One bad figure does not stop the sheet. Its tile keeps an empty picture, drawn below
            // as a cross, and the exit code still reports it.
            std::fprintf(stderr, "%s\n", error.what());
            ++failures;
        }
        tiles.push_back(std::move(tile));
    }

    const int pad = 12, labelHeight = 22;
    const int cellWidth = size + 2 * pad, cellHeight = size + 2 * pad + labelHeight;
    // The factor 1.4 makes the grid wider than a square one: 20 tiles give ceil(sqrt(28)) = 6
    // columns and, rounding up, 4 rows.
    int columns = std::clamp(static_cast<int>(std::ceil(std::sqrt(tiles.size() * 1.4))), 1, 12);
    int rows = static_cast<int>((tiles.size() + columns - 1) / columns);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cellWidth + pad, rows * cellHeight + pad);
    cairo_t* cairo = cairo_create(surface);
    SetColor(cairo, 0x3d4468);
    cairo_paint(cairo);
    cairo_select_font_face(cairo, "Dosis", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        double x = pad + static_cast<double>(i % columns) * cellWidth;
        double y = pad + static_cast<double>(i / columns) * cellHeight;
        // The panel is `pad` smaller than its cell, and the sheet has one extra `pad` each way, so
        // gaps and outer margins are equal.
        RoundedRect(cairo, x, y, cellWidth - pad, cellHeight - pad, 10);
        SetColor(cairo, 0x4a5278);
        cairo_fill(cairo);
        const Tile& tile = tiles[i];
        if (tile.picture.width > 0) {
            DrawImage(cairo, tile.picture, x + (cellWidth - pad - tile.picture.width) / 2.0,
                      y + pad / 2.0 + (size - tile.picture.height) / 2.0);
        } else {
            SetColor(cairo, 0xff4d6d);
            cairo_set_line_width(cairo, 6);
            cairo_move_to(cairo, x + pad, y + pad);
            cairo_line_to(cairo, x + size, y + size);
            cairo_move_to(cairo, x + size, y + pad);
            cairo_line_to(cairo, x + pad, y + size);
            cairo_stroke(cairo);
        }
        double fontSize = 15;
        cairo_text_extents_t extents;
        // Shrinks the label until it fits. The size drops after measuring, so `extents` belongs to
        // the font size still set in cairo, which the centring below needs. The smallest size
        // tried is 8, and a label too long even for that runs over the panel.
        do {
            cairo_set_font_size(cairo, fontSize);
            cairo_text_extents(cairo, tile.label.c_str(), &extents);
            fontSize -= 1;
        } while (extents.x_advance > cellWidth - pad - 8 && fontSize > 7);
        SetColor(cairo, 0xf4f6ff);
        cairo_move_to(cairo, x + (cellWidth - pad - extents.x_advance) / 2, y + size + pad + labelHeight / 2.0);
        cairo_show_text(cairo, tile.label.c_str());
    }
    cairo_destroy(cairo);
    if (out.has_parent_path()) fs::create_directories(out.parent_path());
    // Drawing errors surface here as well, since cairo keeps a failed surface in its error state.
    auto status = cairo_surface_write_to_png(surface, out.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "%s: cannot write: %s\n", out.c_str(), cairo_status_to_string(status));
        return 1;
    }
    return failures ? 1 : 0;
}

// Initialised for the sake of the call, which adds the verb at program start.
const bool registered = RegisterVerb("contact-sheet", "DIR OUT.png [--size PX]", ContactSheet);

}  // namespace
}  // namespace bake
