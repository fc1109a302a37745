#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace bake {

/// A problem with one source file; the message reads "FILE: what is wrong".
class BakeError final : public std::runtime_error {
public:
    BakeError(const std::filesystem::path& file, const std::string& what)
        : std::runtime_error(file.string() + ": " + what) {}
};

/// A picture in memory, 32-bit pixels with alpha premultiplied as the
/// renderer gives them; the PNG writer stores straight alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}

    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/// Pixel bounds of everything not fully transparent, as x, y, w, h; w = 0 when empty.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};
PixelRect OpaqueBounds(const Image& image);

Image Crop(const Image& image, const PixelRect& rect);

/// Copies `source` to (x, y) and repeats its outer pixels `extrude` times
/// around it, so that filtering at the sprite's edge never reads a neighbour.
void Blit(Image& target, const Image& source, int x, int y, int extrude);

void WritePng(const Image& image, const std::filesystem::path& file);

}  // namespace bake
