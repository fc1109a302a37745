/*
 * Scans, cuts, pastes and saves 32-bit pixels held in memory. OpaqueBounds yields the rectangle
 * that Crop takes, so the two in turn trim a picture to what is drawn. Blit writes a picture into
 * a larger one, and WritePng hands the pixels to cairo, which encodes the file.
 */
#include "image.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace bake {

PixelRect OpaqueBounds(const Image& image) {
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if ((image.At(x, y) >> 24) == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // If no pixel had alpha, maxX kept its start of -1. Otherwise both ends are inclusive: columns
    // 3 to 7 give w = 7 - 3 + 1 = 5.
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Image Crop(const Image& image, const PixelRect& rect) {
    Image out(rect.w, rect.h);
    for (int y = 0; y < rect.h; ++y) {
        for (int x = 0; x < rect.w; ++x) {
            int sx = rect.x + x, sy = rect.y + y;
            // Parts of rect outside the image stay transparent, as a new Image starts zeroed.
            if (sx >= 0 && sy >= 0 && sx < image.width && sy < image.height) out.At(x, y) = image.At(sx, sy);
        }
    }
    return out;
}

void Blit(Image& target, const Image& source, int x, int y, int extrude) {
    for (int dy = -extrude; dy < source.height + extrude; ++dy) {
        for (int dx = -extrude; dx < source.width + extrude; ++dx) {
            int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
            // With extrude 2 and width 8, dx runs from -2 to 9 and clamps to 0..7. Pixels are
            // replaced, not blended.
            int sx = std::clamp(dx, 0, source.width - 1), sy = std::clamp(dy, 0, source.height - 1);
            target.At(tx, ty) = source.At(sx, sy);
        }
    }
}

void WritePng(const Image& image, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(image.width, 1), std::max(image.height, 1));
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        // Copied row by row, because cairo's stride may exceed width * 4.
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                    &image.pixels[static_cast<std::size_t>(y) * image.width],
                    static_cast<std::size_t>(image.width) * 4);
    }
    cairo_surface_mark_dirty(surface);
    auto status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw BakeError(file, std::string("cannot write: ") + cairo_status_to_string(status));
}

}  // namespace bake
