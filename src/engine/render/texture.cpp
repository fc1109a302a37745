#include "engine/render/texture.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <malloc.h>
#include <png.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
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

// Below this a block comes from the usual allocator. Above the frame's
// vertex data, which is allocated anew every frame, and below every big page.
constexpr std::size_t MappedBlock = 4u << 20;

// Reads the picture's size and, given `pixels`, its RGBA bytes straight into
// that one buffer: no decoded copy beside it.
bool ReadPng(const std::filesystem::path& path, Vec2i& size, PixelBytes* pixels, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        return false;
    }
    size = {static_cast<int>(image.width), static_cast<int>(image.height)};
    if (!pixels) {
        png_image_free(&image);
        return true;
    }
    image.format = PNG_FORMAT_RGBA;
    pixels->resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr)) {
        error = image.message;
        PixelBytes().swap(*pixels);
        return false;
    }
    return true;
}

std::size_t BytesOf(Vec2i size) { return static_cast<std::size_t>(std::max(size.x, 0)) * std::max(size.y, 0) * 4; }

Vec2i HalfOf(Vec2i size) { return {(size.x + 1) / 2, (size.y + 1) / 2}; }

/// The picture at half its size each way: each texel the mean of the four
/// it covers (the last row or column of an odd size repeats its edge). The
/// colours are weighted by their alpha, so a texel beside transparent ones
/// keeps its own colour rather than darkening toward theirs; four wholly
/// transparent texels keep the plain mean of theirs, as straight alpha
/// filtering reads it at an edge.
PixelBytes Halved(const PixelBytes& rgba, Vec2i size) {
    const Vec2i half = HalfOf(size);
    PixelBytes out(BytesOf(half));
    const auto texel = [&](int x, int y) {
        return rgba.data() + (static_cast<std::size_t>(std::min(y, size.y - 1)) * size.x + std::min(x, size.x - 1)) * 4;
    };
    std::uint8_t* to = out.data();
    for (int y = 0; y < half.y; ++y)
        for (int x = 0; x < half.x; ++x, to += 4) {
            const std::uint8_t* four[4] = {texel(2 * x, 2 * y), texel(2 * x + 1, 2 * y), texel(2 * x, 2 * y + 1),
                                           texel(2 * x + 1, 2 * y + 1)};
            unsigned alpha = 0, weighted[3] = {0, 0, 0}, plain[3] = {0, 0, 0};
            for (const std::uint8_t* t : four) {
                alpha += t[3];
                for (int c = 0; c < 3; ++c) weighted[c] += t[c] * t[3], plain[c] += t[c];
            }
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<std::uint8_t>(alpha > 0 ? (weighted[c] + alpha / 2) / alpha : (plain[c] + 2) / 4);
            to[3] = static_cast<std::uint8_t>((alpha + 2) / 4);
        }
    return out;
}

/// What a picture read whole needs before it goes to the card: where it is
/// opaque, found on the whole picture (at half, a tile's extruded edge may
/// share a half texel with the padding); its pixels halved when `half`; and
/// where it shows anything, on the pixels as sent.
void Prepare(PixelBytes& pixels, Vec2i size, bool half, OpaqueTexels& opaque, ShownTexels& shown) {
    opaque = OpaqueTexels(pixels.data(), size);
    if (half) {
        pixels = Halved(pixels, size);
        size = HalfOf(size);
    }
    shown = ShownTexels(pixels.data(), size);
}

}  // namespace

void* AllocatePixels(std::size_t bytes) {
    if (bytes < MappedBlock) return ::operator new(bytes);
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return block;
}

void FreePixels(void* block, std::size_t bytes) {
    if (bytes < MappedBlock)
        ::operator delete(block);
    else
        munmap(block, bytes);
}

TexelRuns::TexelRuns(const std::uint8_t* rgba, Vec2i size, std::uint8_t least) : size_(size) {
    if (size.x <= 0 || size.y <= 0 || size.x > 65535) {
        size_ = {0, 0};
        return;
    }
    rowStarts_.reserve(static_cast<std::size_t>(size.y) + 1);
    for (int y = 0; y < size.y; ++y) {
        rowStarts_.push_back(static_cast<std::uint32_t>(runs_.size()));
        const std::uint8_t* alpha = rgba + static_cast<std::size_t>(y) * size.x * 4 + 3;
        for (int x = 0; x < size.x;) {
            while (x < size.x && alpha[4 * x] < least) ++x;
            const int start = x;
            while (x < size.x && alpha[4 * x] >= least) ++x;
            if (x > start) runs_.emplace_back(static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(x));
        }
    }
    rowStarts_.push_back(static_cast<std::uint32_t>(runs_.size()));
}

bool TexelRuns::Holds(int y, int x0, int x1) const {
    const auto begin = runs_.begin() + rowStarts_[y], end = runs_.begin() + rowStarts_[y + 1];
    // The last run starting at or before x0 must reach past x1.
    auto run = std::upper_bound(begin, end, x0, [](int x, const auto& r) { return x < r.first; });
    return run != begin && std::prev(run)->second > x1;
}

bool TexelRuns::Within(int y, int x0, int x1, int& first, int& last) const {
    const auto begin = runs_.begin() + rowStarts_[y], end = runs_.begin() + rowStarts_[y + 1];
    // The first run ending after x0, and the last starting at or before x1.
    auto from = std::upper_bound(begin, end, x0, [](int x, const auto& r) { return x < r.second; });
    auto to = std::upper_bound(from, end, x1, [](int x, const auto& r) { return x < r.first; });
    if (from == to) return false;
    first = std::max<int>(from->first, x0);
    last = std::min<int>(std::prev(to)->second - 1, x1);
    return true;
}

namespace {

/// The first and last texel a linear read inside [at, at + size) of a
/// picture `texels` wide can reach: a read at a texel's edge takes in half
/// of its neighbour.
int FirstReached(float at, int texels) {
    return std::clamp(static_cast<int>(std::floor(at * texels - 0.5f)), 0, texels - 1);
}
int LastReached(float at, int texels) {
    return std::clamp(static_cast<int>(std::ceil(at * texels + 0.5f)) - 1, 0, texels - 1);
}

/// The texels a linear read inside a rect (texture coordinates) can reach,
/// first and last of each axis.
struct Reached {
    int x0, x1, y0, y1;
};
Reached TexelsReached(Vec4 rect, Vec2i size) {
    return {FirstReached(rect.x, size.x), LastReached(rect.x + rect.z, size.x), FirstReached(rect.y, size.y),
            LastReached(rect.y + rect.w, size.y)};
}

}  // namespace

bool OpaqueTexels::Covers(Vec4 rect) const {
    if (!Known()) return false;
    for (const auto& [asked, answer] : answered_)
        if (asked.x == rect.x && asked.y == rect.y && asked.z == rect.z && asked.w == rect.w) return answer;
    const Vec2i size = Size();
    const auto [x0, x1, y0, y1] = TexelsReached(rect, size);
    bool covered = rect.z >= 0 && rect.w >= 0;
    for (int y = y0; covered && y <= y1; ++y) covered = Holds(y, x0, x1);
    if (answered_.size() >= 64) answered_.clear();
    answered_.emplace_back(rect, covered);
    return covered;
}

Vec4 ShownTexels::Bounds(Vec4 rect) const {
    if (!Known() || rect.z <= 0 || rect.w <= 0) return rect;
    const Vec2i size = Size();
    const auto [x0, x1, y0, y1] = TexelsReached(rect, size);
    int left = x1 + 1, right = x0 - 1, top = y1 + 1, bottom = y0 - 1;
    for (int y = y0; y <= y1; ++y) {
        int first = 0, last = 0;
        if (!Within(y, x0, x1, first, last)) continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if (right < left) return {rect.x, rect.y, 0, 0};
    // A read within half a texel of a shown one reaches it; one more texel
    // keeps a quad's cut edge clear of them however its corners round.
    const float x = std::max(rect.x, (static_cast<float>(left) - 1.5f) / static_cast<float>(size.x));
    const float y = std::max(rect.y, (static_cast<float>(top) - 1.5f) / static_cast<float>(size.y));
    const float xEnd = std::min(rect.x + rect.z, (static_cast<float>(right) + 2.5f) / static_cast<float>(size.x));
    const float yEnd = std::min(rect.y + rect.w, (static_cast<float>(bottom) + 2.5f) / static_cast<float>(size.y));
    return {x, y, std::max(0.0f, xEnd - x), std::max(0.0f, yEnd - y)};
}

struct Texture::Reading {
    std::filesystem::path path;
    std::size_t bytes = 0;
    JobHandle job;
    bool started = false;
    /// Sent at half (`SendAtHalf`): `pixels` are halved as read.
    bool half = false;
    Vec2i size{0, 0};
    PixelBytes pixels;
    OpaqueTexels opaque;
    ShownTexels shown;
    std::string error;
    bool read = false;
};

namespace {
std::uint64_t drawnFrames = 0;
std::uint64_t sends = 0;
bool inBackground = false;
bool atHalf = false;
// What the pages read in the background may send to the card in one frame.
constexpr std::size_t UploadBytesPerFrame = 4u << 20;
std::size_t uploadedThisFrame = 0;
// Pictures asked for ahead of their first draw, sent on at each frame's end.
std::vector<const Texture*> wanted;
// Pages wait their turn to be read: those being read and those decoded and
// not yet on the card hold at most this much between them (beyond one page,
// which may be bigger), so a scene change that asks for many big pages at
// once does not hold them all in memory twice.
constexpr std::size_t DecodedBudget = 64u << 20;
std::size_t decodedBytes = 0;
constexpr std::uint64_t TrimFrames = 1800;
// The first frame of a new scene, until the old scene's pages are dropped.
std::optional<std::uint64_t> sceneFrom;

// Texels kept in the card's blue, green, red, alpha order where it takes
// them: software drawing reads that order alone on its fast path for
// upright rectangles. The pixels in memory stay red first; they are sent
// through a swapped copy.
constexpr GLenum BlueFirst = 0x80E1;  // GL_BGRA_EXT
bool SendsBlueFirst() {
    static const bool takes = [] {
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        return extensions && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888");
    }();
    return takes;
}
GLenum CardOrder() { return SendsBlueFirst() ? BlueFirst : GL_RGBA; }

/// Sends `rows` rows from `row` of a picture `width` wide, swapped a band of
/// a megabyte or so at a time.
void SendRows(int width, int row, int rows, const std::uint8_t* pixels) {
    ++sends;
    if (!SendsBlueFirst()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (rowBytes == 0) return;
    const int band = std::max(1, static_cast<int>((1u << 20) / rowBytes));
    static std::vector<std::uint8_t> swapped;
    for (int from = 0; from < rows; from += band) {
        const int count = std::min(band, rows - from);
        const std::uint8_t* in = pixels + static_cast<std::size_t>(from) * rowBytes;
        const std::size_t bytes = static_cast<std::size_t>(count) * rowBytes;
        swapped.resize(bytes);
        for (std::size_t at = 0; at < bytes; at += 4) {
            swapped[at] = in[at + 2];
            swapped[at + 1] = in[at + 1];
            swapped[at + 2] = in[at];
            swapped[at + 3] = in[at + 3];
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row + from, width, count, BlueFirst, GL_UNSIGNED_BYTE, swapped.data());
    }
}
}  // namespace

void Texture::ReadInBackground(bool on) { inBackground = on; }

void Texture::Want(const Texture& texture) {
    if (!inBackground || texture.path_.empty() || !GpuReady()) return;
    texture.askedAhead_ = true;
    if (std::find(wanted.begin(), wanted.end(), &texture) == wanted.end()) wanted.push_back(&texture);
}

bool Texture::ReadingInBackground() { return inBackground; }

void Texture::SendAtHalf(bool on) {
    if (on == atHalf) return;
    atHalf = on;
    int dropped = 0;
    for (auto& [name, texture] : Registry()) {
        if (texture->path_.empty() || !texture->Held()) continue;
        texture->Drop();
        ++dropped;
    }
    StartReads();
    LogDebug(fmt::format("pictures from files now go to the card at {} size; {} taken off to be read again",
                         on ? "half" : "full", dropped));
}

void Texture::GiveBackBigBlocks() {
    // A fixed threshold also keeps the allocator from raising it after
    // each big block freed, which would put the next pages in the heap.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(MappedBlock));
}

std::uint64_t Texture::FramesDrawn() { return drawnFrames; }
std::uint64_t Texture::Sends() { return sends; }

int Texture::ReadsPending() {
    int pending = 0;
    // A picture asked for and then hidden would keep its reading for ever;
    // only those the last two frames drew count.
    for (const auto& [name, texture] : Registry())
        if ((texture->reading_ || texture->uploadedRows_ >= 0) && texture->lastUse_ + 2 >= drawnFrames) ++pending;
    return pending;
}

Texture::Texture(std::string name, std::filesystem::path path, Vec2i size)
    : name_(std::move(name)), path_(std::move(path)), size_(size), cardSize_(size) {}

Texture& Texture::FromFile(const std::filesystem::path& path, Vec2i size) {
    auto& registry = Registry();
    std::string key = path.string();
    auto it = registry.find(key);
    if (it != registry.end()) return *it->second;
    std::string error;
    if ((size.x <= 0 || size.y <= 0) && !ReadPng(path, size, nullptr, error))
        LogError("cannot read the picture {}: {}", key, error);
    return *registry.emplace(key, std::make_unique<Texture>(key, path, size)).first->second;
}

Texture& Texture::Create(std::string name, Vec2i size) {
    auto texture = std::make_unique<Texture>(name, std::filesystem::path(), size);
    texture->pixels_.assign(BytesOf(size), 0);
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

std::vector<std::shared_ptr<Texture::Reading>>& Texture::Queue() {
    static std::vector<std::shared_ptr<Reading>> queue;
    return queue;
}

std::vector<std::shared_ptr<Texture::Reading>>& Texture::Abandoned() {
    static std::vector<std::shared_ptr<Reading>> readings;
    return readings;
}

void Texture::StartReads() {
    // A reading whose page was dropped meanwhile counts until it ends.
    std::erase_if(Abandoned(), [](const auto& reading) {
        if (!reading->job.Done()) return false;
        decodedBytes -= std::min(decodedBytes, reading->bytes);
        return true;
    });
    auto& queue = Queue();
    // A reading its texture gave up on (read at once, or dropped) is only
    // held here.
    std::erase_if(queue, [](const auto& reading) { return reading.use_count() == 1; });
    for (auto& reading : queue) {
        if (reading->started) continue;
        if (decodedBytes > 0 && decodedBytes + reading->bytes > DecodedBudget) break;
        reading->started = true;
        reading->half = atHalf;
        decodedBytes += reading->bytes;
        reading->job = RunOnPool([reading, path = reading->path] {
            reading->read = ReadPng(path, reading->size, &reading->pixels, reading->error);
            if (reading->read) Prepare(reading->pixels, reading->size, reading->half, reading->opaque, reading->shown);
        });
    }
    std::erase_if(queue, [](const auto& reading) { return reading->started; });
}

void Texture::Settle() const {
    decodedBytes -= std::min(decodedBytes, decoded_);
    decoded_ = 0;
}

const PixelBytes& Texture::Pixels() const {
    if (!loaded_) {
        loaded_ = true;
        Vec2i read{0, 0};
        bool ok = false, half = false;
        std::string error;
        if (reading_ && reading_->started) {
            // Counted against the budget since its reading began.
            reading_->job.Wait();
            ok = reading_->read;
            half = reading_->half;
            read = reading_->size;
            error = std::move(reading_->error);
            pixels_ = std::move(reading_->pixels);
            opaque_ = std::move(reading_->opaque);
            shown_ = std::move(reading_->shown);
            decoded_ = reading_->bytes;
        } else {
            ok = ReadPng(path_, read, &pixels_, error);
            half = ok && atHalf;
            if (ok) Prepare(pixels_, read, half, opaque_, shown_);
            decoded_ = BytesOf(size_);
            decodedBytes += decoded_;
        }
        reading_.reset();
        if (!ok) {
            LogError("cannot read the picture {}: {}", path_.string(), error);
            cardSize_ = {std::max(size_.x, 1), std::max(size_.y, 1)};
            pixels_.assign(BytesOf(cardSize_), 255);
        } else {
            if (read != size_) {
                LogWarning("picture {} is {}x{}, its atlas says {}x{}", path_.string(), read.x, read.y, size_.x,
                           size_.y);
                size_ = read;
            }
            cardSize_ = half ? HalfOf(read) : read;
        }
    }
    return pixels_;
}

PixelBytes& Texture::MutablePixels() {
    Pixels();
    dirty_ = true;
    return pixels_;
}

unsigned Texture::Handle() const {
    if (!GpuReady()) return 0;
    lastUse_ = drawnFrames;
    askedAhead_ = false;
    if (handle_ && !dirty_) return handle_;
    if (inBackground && !path_.empty() && !loaded_) {
        if (!reading_) {
            // Read on a pool thread when its turn comes (at once, when
            // nothing else is being read).
            auto reading = std::make_shared<Reading>();
            reading->path = path_;
            reading->bytes = BytesOf(size_);
            reading_ = reading;
            Queue().push_back(std::move(reading));
            StartReads();
            return 0;
        }
        if (!reading_->started || !reading_->job.Done()) return 0;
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
        const Vec2i card = cardSize_;
        const std::size_t rowBytes = static_cast<std::size_t>(card.x) * 4;
        if (uploadedRows_ < 0) {
            glTexImage2D(GL_TEXTURE_2D, 0, CardOrder(), card.x, card.y, 0, CardOrder(), GL_UNSIGNED_BYTE, nullptr);
            uploadedRows_ = 0;
        }
        if (uploadedThisFrame >= UploadBytesPerFrame) return 0;
        const int rows = std::clamp(static_cast<int>((UploadBytesPerFrame - uploadedThisFrame) / rowBytes), 1,
                                    card.y - uploadedRows_);
        SendRows(card.x, uploadedRows_, rows, pixels.data() + static_cast<std::size_t>(uploadedRows_) * rowBytes);
        // The rows on the card are not read again: a mapped page's memory
        // goes back as it goes up, so it is not held whole twice meanwhile.
        if (pixels_.size() >= MappedBlock) {
            const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
            const std::size_t from = static_cast<std::size_t>(uploadedRows_) * rowBytes / page * page;
            const std::size_t to = static_cast<std::size_t>(uploadedRows_ + rows) * rowBytes / page * page;
            if (to > from) madvise(pixels_.data() + from, to - from, MADV_DONTNEED);
        }
        uploadedRows_ += rows;
        uploadedThisFrame += static_cast<std::size_t>(rows) * rowBytes;
        if (uploadedRows_ < card.y) return 0;
        uploadedRows_ = -1;
    } else {
        const Vec2i card = cardSize_;
        glTexImage2D(GL_TEXTURE_2D, 0, CardOrder(), card.x, card.y, 0, CardOrder(), GL_UNSIGNED_BYTE, nullptr);
        SendRows(card.x, 0, card.y, pixels.data());
        // Pictures made in memory are small (the glyphs' pages, the white texel).
        if (path_.empty()) opaque_ = OpaqueTexels(pixels.data(), card);
    }
    dirty_ = false;
    // A picture from a file lives on the card from here; it is read again
    // should it be needed, so the atlases are not held twice.
    if (!path_.empty()) {
        PixelBytes().swap(pixels_);
        loaded_ = false;
        Settle();
        StartReads();
    }
    return handle_;
}

bool Texture::Held() const { return handle_ || loaded_ || reading_; }

void Texture::Drop() const {
    if (handle_ && GpuReady()) glDeleteTextures(1, &handle_);
    handle_ = 0;
    dirty_ = true;
    uploadedRows_ = -1;
    if (path_.empty()) return;
    // Half sent, decoded and waiting, or waiting its turn: it is read again
    // when next drawn. A reading under way is let finish, and forgotten.
    PixelBytes().swap(pixels_);
    loaded_ = false;
    Settle();
    if (reading_ && reading_->started) Abandoned().push_back(std::move(reading_));
    reading_.reset();
}

void Texture::EndFrame(int idleFrames) {
    // Handle() reads, sends and marks as used; what is on the card is done.
    // Sending it is no draw: it stays asked for ahead until a frame draws it.
    std::erase_if(wanted, [](const Texture* texture) {
        const bool sent = texture->Handle() != 0;
        texture->askedAhead_ = true;
        return sent;
    });
    ++drawnFrames;
    uploadedThisFrame = 0;
    if (sceneFrom && drawnFrames >= *sceneFrom + 2) {
        DropUnusedSince(*sceneFrom);
        sceneFrom.reset();
    }
    StartReads();
    // Looked over twice a second; most frames change nothing.
    if (drawnFrames % 30 != 0 || !GpuReady()) return;
    for (auto& [name, texture] : Registry()) {
        if (texture->path_.empty() || !texture->Held()) continue;
        if (drawnFrames - texture->lastUse_ < static_cast<std::uint64_t>(idleFrames)) continue;
        texture->Drop();
    }
    // Software drawing allocates anew every frame (the frame's vertex data,
    // the rasteriser's bins), sized by the crowd: as the crowd grows, the
    // smaller blocks it freed stay in the heap. Every 30 seconds the free
    // pages go back, so a long run holds what it uses and no more.
    if (drawnFrames % TrimFrames == 0) malloc_trim(0);
}

int Texture::DropUnusedSince(std::uint64_t frame) {
    int dropped = 0;
    for (auto& [name, texture] : Registry()) {
        if (texture->path_.empty() || texture->lastUse_ >= frame || texture->askedAhead_ || !texture->Held()) continue;
        texture->Drop();
        ++dropped;
    }
    StartReads();
    // The old scene's objects and the driver's copies of its pages are
    // freed by now: what the allocator keeps free in its heaps goes back too.
    std::size_t opaqueBytes = 0;
    for (const auto& [name, texture] : Registry()) opaqueBytes += texture->opaque_.Bytes() + texture->shown_.Bytes();
    const auto kept = mallinfo2();
    const auto trimStart = std::chrono::steady_clock::now();
    malloc_trim(0);
    const double trimMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - trimStart).count();
    LogDebug(
        fmt::format("{} pictures dropped from the card, {} MB left on it ({} KB for where they are opaque); the heap "
                    "holds {} MB, had {} MB free ({:.1f} ms to give back)",
                    dropped, BytesOnCard() >> 20, opaqueBytes >> 10, kept.uordblks >> 20, kept.fordblks >> 20, trimMs));
    return dropped;
}

void Texture::SceneChanged() { sceneFrom = drawnFrames; }

std::size_t Texture::BytesOnCard() {
    std::size_t bytes = 0;
    for (const auto& [name, texture] : Registry())
        if (texture->handle_ && !texture->path_.empty()) bytes += BytesOf(texture->cardSize_);
    return bytes;
}

std::size_t Texture::BytesDecoded() { return decodedBytes; }

void Texture::ReleaseAll() {
    // A page half sent has given back the rows it sent: it is read again.
    for (auto& [name, texture] : Registry()) texture->Drop();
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
