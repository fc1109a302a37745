#include "engine/render/texture.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "engine/render/gpu.h"

namespace eng {

namespace {

std::unordered_map<std::string, std::unique_ptr<Texture>>& Registry() {
    static std::unordered_map<std::string, std::unique_ptr<Texture>> textures;
    return textures;
}

bool ReadPng(const std::filesystem::path& path, Vec2i& size, std::vector<std::uint8_t>* pixels) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    size = {rgba->w, rgba->h};
    if (pixels) {
        pixels->resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(pixels->data() + static_cast<std::size_t>(y) * rgba->w * 4,
                        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                        static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

struct Texture::Reading {
    JobHandle job;
    Vec2i size{0, 0};
    std::vector<std::uint8_t> pixels;
    bool read = false;
};

namespace {
std::uint64_t drawnFrames = 0;
bool inBackground = false;
// What the pages read in the background may send to the card in one frame.
constexpr std::size_t UploadBytesPerFrame = 4u << 20;
std::size_t uploadedThisFrame = 0;
// Pictures asked for ahead of their first draw, sent on at each frame's end.
std::vector<const Texture*> wanted;
}  // namespace

void Texture::ReadInBackground(bool on) { inBackground = on; }

void Texture::Want(const Texture& texture) {
    if (!inBackground || texture.path_.empty() || !GpuReady()) return;
    if (std::find(wanted.begin(), wanted.end(), &texture) == wanted.end()) wanted.push_back(&texture);
}

bool Texture::ReadingInBackground() { return inBackground; }

std::uint64_t Texture::FramesDrawn() { return drawnFrames; }

int Texture::ReadsPending() {
    int pending = 0;
    // A picture asked for and then hidden would keep its reading for ever;
    // only those the last two frames drew count.
    for (const auto& [name, texture] : Registry())
        if ((texture->reading_ || texture->uploadedRows_ >= 0) && texture->lastUse_ + 2 >= drawnFrames) ++pending;
    return pending;
}

Texture::Texture(std::string name, std::filesystem::path path, Vec2i size)
    : name_(std::move(name)), path_(std::move(path)), size_(size) {}

Texture& Texture::FromFile(const std::filesystem::path& path, Vec2i size) {
    auto& registry = Registry();
    std::string key = path.string();
    auto it = registry.find(key);
    if (it != registry.end()) return *it->second;
    if (size.x <= 0 || size.y <= 0) {
        if (!ReadPng(path, size, nullptr)) LogError("cannot read the picture {}: {}", key, IMG_GetError());
    }
    return *registry.emplace(key, std::make_unique<Texture>(key, path, size)).first->second;
}

Texture& Texture::Create(std::string name, Vec2i size) {
    auto texture = std::make_unique<Texture>(name, std::filesystem::path(), size);
    texture->pixels_.assign(static_cast<std::size_t>(size.x) * size.y * 4, 0);
    texture->loaded_ = true;
    auto& registry = Registry();
    auto& slot = registry[name];
    slot = std::move(texture);
    return *slot;
}

const Texture& Texture::White() {
    static Texture& white = []() -> Texture& {
        Texture& made = Create("<white>", {1, 1});
        made.MutablePixels().assign(4, 255);
        return made;
    }();
    return white;
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
    if (!loaded_) {
        loaded_ = true;
        Vec2i read{0, 0};
        bool ok = false;
        if (reading_) {
            reading_->job.Wait();
            ok = reading_->read;
            read = reading_->size;
            pixels_ = std::move(reading_->pixels);
            reading_.reset();
        } else {
            ok = ReadPng(path_, read, &pixels_);
        }
        if (!ok) {
            LogError("cannot read the picture {}: {}", path_.string(), IMG_GetError());
            pixels_.assign(static_cast<std::size_t>(std::max(size_.x, 1)) * std::max(size_.y, 1) * 4, 255);
        } else if (read != size_) {
            LogWarning("picture {} is {}x{}, its atlas says {}x{}", path_.string(), read.x, read.y, size_.x, size_.y);
            size_ = read;
        }
    }
    return pixels_;
}

std::vector<std::uint8_t>& Texture::MutablePixels() {
    Pixels();
    dirty_ = true;
    return pixels_;
}

unsigned Texture::Handle() const {
    if (!GpuReady()) return 0;
    lastUse_ = drawnFrames;
    if (handle_ && !dirty_) return handle_;
    if (inBackground && !path_.empty() && !loaded_) {
        if (!reading_) {
            auto reading = std::make_shared<Reading>();
            reading->job =
                RunOnPool([reading, path = path_] { reading->read = ReadPng(path, reading->size, &reading->pixels); });
            reading_ = std::move(reading);
            return 0;
        }
        if (!reading_->job.Done()) return 0;
    }
    const auto& pixels = Pixels();
    if (!handle_) {
        glGenTextures(1, &handle_);
        glBindTexture(GL_TEXTURE_2D, handle_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, handle_);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (inBackground && !path_.empty()) {
        // A big page sent whole stalls its frame (tens of milliseconds for
        // the enemies' page with software drawing): it goes up in bands, a
        // few megabytes a frame, and is drawn once the last band is in.
        const std::size_t rowBytes = static_cast<std::size_t>(size_.x) * 4;
        if (uploadedRows_ < 0) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            uploadedRows_ = 0;
        }
        if (uploadedThisFrame >= UploadBytesPerFrame) return 0;
        const int rows = std::clamp(static_cast<int>((UploadBytesPerFrame - uploadedThisFrame) / rowBytes), 1,
                                    size_.y - uploadedRows_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, uploadedRows_, size_.x, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data() + static_cast<std::size_t>(uploadedRows_) * rowBytes);
        uploadedRows_ += rows;
        uploadedThisFrame += static_cast<std::size_t>(rows) * rowBytes;
        if (uploadedRows_ < size_.y) return 0;
        uploadedRows_ = -1;
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    dirty_ = false;
    // A picture from a file lives on the card from here; it is read again
    // should it be needed, so the atlases are not held twice.
    if (!path_.empty()) {
        pixels_.clear();
        pixels_.shrink_to_fit();
        loaded_ = false;
    }
    return handle_;
}

void Texture::EndFrame(int idleFrames) {
    // Handle() reads, sends and marks as used; what is on the card is done.
    std::erase_if(wanted, [](const Texture* texture) { return texture->Handle() != 0; });
    ++drawnFrames;
    uploadedThisFrame = 0;
    // Looked over twice a second; most frames change nothing.
    if (drawnFrames % 30 != 0 || !GpuReady()) return;
    for (auto& [name, texture] : Registry()) {
        if (!texture->handle_ || texture->path_.empty()) continue;
        if (drawnFrames - texture->lastUse_ < static_cast<std::uint64_t>(idleFrames)) continue;
        glDeleteTextures(1, &texture->handle_);
        texture->handle_ = 0;
        texture->dirty_ = true;
        texture->uploadedRows_ = -1;
    }
}

void Texture::ReleaseAll() {
    for (auto& [name, texture] : Registry()) {
        if (texture->handle_ && GpuReady()) glDeleteTextures(1, &texture->handle_);
        texture->handle_ = 0;
        texture->dirty_ = true;
        texture->uploadedRows_ = -1;
    }
}

}  // namespace eng

namespace eng {

bool WritePng(const std::filesystem::path& path, Vec2i size, const std::vector<std::uint8_t>& rgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), size.x, size.y,
                                                              32, size.x * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace eng
