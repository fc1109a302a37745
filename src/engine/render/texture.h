#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/allocators.h"
#include "engine/core/math.h"

namespace eng {

void* AllocatePixels(std::size_t bytes);
void FreePixels(void* block, std::size_t bytes);

/// Memory for pictures: a block of 4 MB or more is mapped from the
/// system on its own and given back whole when freed, so a page read and
/// dropped leaves nothing behind in the allocator's arenas. Bytes are left
/// as they come (the decoder writes every one of them).
template <class T>
struct PixelAllocator : ConstructsUnset {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocatePixels(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { FreePixels(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const PixelAllocator<U>&) const noexcept {
        return true;
    }
};

using PixelBytes = std::vector<std::uint8_t, PixelAllocator<std::uint8_t>>;

/// Each row's runs of the texels of a picture whose alpha passes a test:
/// first texel and one past the last, in 16 bits (a picture wider than that
/// is not looked into). The masks below are kept as such runs.
class TexelRuns {
public:
    TexelRuns() = default;
    /// From RGBA bytes, rows from the top: runs of alpha `least` or more.
    TexelRuns(const std::uint8_t* rgba, Vec2i size, std::uint8_t least);

    bool Known() const { return size_.x > 0; }
    Vec2i Size() const { return size_; }
    std::size_t Bytes() const { return rowStarts_.size() * sizeof(std::uint32_t) + runs_.size() * sizeof(runs_[0]); }
    /// Whether one run of row y holds every texel from x0 to x1.
    bool Holds(int y, int x0, int x1) const;
    /// The first and last texel of row y, between x0 and x1, that a run
    /// holds; false when none does.
    bool Within(int y, int x0, int x1, int& first, int& last) const;

private:
    Vec2i size_{0, 0};
    /// Row y's runs, from `rowStarts_[y]`.
    std::vector<std::uint32_t> rowStarts_;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> runs_;
};

/// The texels of a picture whose alpha is `Least` or more, as their rows'
/// runs; the masks below ask it their own questions.
template <std::uint8_t Least>
class TexelMask : private TexelRuns {
public:
    TexelMask() = default;
    /// From RGBA bytes, rows from the top.
    TexelMask(const std::uint8_t* rgba, Vec2i size) : TexelRuns(rgba, size, Least) {}
    using TexelRuns::Bytes;
    using TexelRuns::Known;

protected:
    using TexelRuns::Holds;
    using TexelRuns::Size;
    using TexelRuns::Within;
};

/// Where a picture is wholly opaque, so that a quad that reads only such
/// texels can be drawn without blending. Kept when the pixels are let go (a
/// page on the card), as it is found from the file's own pixels: each row's
/// runs of opaque texels.
class OpaqueTexels final : public TexelMask<255> {
public:
    using TexelMask::TexelMask;

    /// Whether every texel a linear read inside the rect can reach is
    /// opaque: the rect in texture coordinates (0 to 1, y down), grown by
    /// half a texel. False when nothing is known.
    bool Covers(Vec4 rect) const;

private:
    /// The rects asked about lately and their answers: a frame asks about
    /// the same few (the ground's tile) again and again.
    mutable std::vector<std::pair<Vec4, bool>> answered_;
};

/// Where a picture shows anything (alpha above 0): a quad need not cover
/// the rest of its frame, where blending leaves the picture under it as it
/// is. Each row's runs of such texels, kept as `OpaqueTexels` is.
class ShownTexels final : public TexelMask<1> {
public:
    using TexelMask::TexelMask;

    /// The part of a rect (texture coordinates, y down) outside which no
    /// linear read finds a shown texel, with a texel to spare for the
    /// rounding of a quad's edges: the rect itself when nothing is known,
    /// one of no size when it shows nothing.
    Vec4 Bounds(Vec4 rect) const;
};

/// An RGBA image for drawing: a PNG named by path, read and sent to the
/// graphics card on first draw, or pixels made in memory (glyphs). Its size
/// is known without the pixels, so layout works without a window.
class Texture final {
public:
    /// The shared texture of this file; `size` comes from the caller's
    /// metadata when known (zero reads the file).
    static Texture& FromFile(const std::filesystem::path& path, Vec2i size = {0, 0});
    /// A texture whose pixels are written in memory.
    static Texture& Create(std::string name, Vec2i size);
    /// One opaque white pixel, for untextured quads.
    static const Texture& White();

    const std::string& Name() const { return name_; }
    Vec2i Size() const { return size_; }
    /// The size of the picture as it goes to the card: `Size()`, or half of
    /// it each way (rounded up) for a picture read from a file while pages
    /// are sent at half (`SendAtHalf`).
    Vec2i CardSize() const { return cardSize_; }

    /// RGBA bytes, rows from the top, at `CardSize()`; loads them from the
    /// file when needed.
    const PixelBytes& Pixels() const;
    /// For textures made in memory; marks the picture for upload.
    PixelBytes& MutablePixels();

    /// The graphics card's name for it, sent on first use; 0 without a
    /// context, or while a picture is still being read in the background.
    unsigned Handle() const;
    /// Which of its texels are wholly opaque: known once its pixels have
    /// been read (for a picture made in memory, once they are sent). Found
    /// on the whole picture when it is sent at half: a tile's extruded edge
    /// then shares its half texels with the padding beside it, and a tile
    /// drawn without blending shows the picture the whole page would where
    /// blending would let what is under it show through its edges.
    const OpaqueTexels& Opaque() const { return opaque_; }
    /// Which of its texels show anything: known, for a picture read from a
    /// file, once its pixels have been read (a picture made in memory
    /// changes as it is written, so nothing is known of it).
    const ShownTexels& Shown() const { return shown_; }
    /// When on, a picture read from a file is read on a pool thread the
    /// first time a frame asks for it, and drawn from the first frame after
    /// it is ready, so that no frame stalls on a big atlas; off (the default)
    /// it is read at once, and every frame shows all it asks for.
    static void ReadInBackground(bool on);
    /// When on, pictures read from files go to the card at half their size
    /// each way, each texel the mean of four (weighted by their alpha). The
    /// window turns it on when it shows the 1080-wide picture at half or
    /// less: the half pages lose nothing it can show, take a quarter of the
    /// memory, and software drawing reads a page drawn about a texel to a
    /// pixel for much less than one drawn two texels to one. Changing it
    /// takes every picture read from a file off the card, to be read again
    /// at the new size when next drawn.
    static void SendAtHalf(bool on);
    /// Asks for a picture read in the background before any frame draws
    /// it (the enemies' page before the first wave), so that it is on the
    /// card by then; it counts in `ReadsPending` until it is. Nothing when
    /// pictures are read at once.
    static void Want(const Texture& texture);
    /// How many pictures the last frames drew are still being read in the
    /// background, so drawing nothing in their place; always 0 when pictures
    /// are read at once.
    static int ReadsPending();
    static bool ReadingInBackground();
    /// With software drawing the card's pictures are the process's own
    /// memory: from here on every block of 4 MB or more, whoever asks
    /// for it, is mapped on its own and given back when freed, so the pages
    /// taken off the card leave no holes in the allocator's heap.
    static void GiveBackBigBlocks();
    /// Frames drawn since the program began.
    static std::uint64_t FramesDrawn();
    /// How many times pixels have gone to the card, of any picture: a
    /// picture drawn before and after a send may not look the same.
    static std::uint64_t Sends();
    /// Forgets the card's copies of every texture (the context is going away).
    static void ReleaseAll();
    /// Counts a drawn frame, starts the next background reads, and takes off
    /// the card every picture read from a file that no frame has used for
    /// `idleFrames`: the menu's pictures during a run, a boss's after its
    /// fight. They are read again when next drawn.
    static void EndFrame(int idleFrames = 1800);
    /// Takes off the card, at once, every picture read from a file that no
    /// frame has drawn or asked for since frame `frame`. Returns how many
    /// were dropped.
    static int DropUnusedSince(std::uint64_t frame);
    /// A new scene has replaced the old one: once two frames of it are
    /// drawn, the pages they did not draw (the old scene's) are dropped, so
    /// they do not stay beside the new scene's while those are read.
    static void SceneChanged();
    /// Bytes of the pictures read from files now on the card, and of those
    /// decoded in memory on their way there.
    static std::size_t BytesOnCard();
    static std::size_t BytesDecoded();

    Texture(std::string name, std::filesystem::path path, Vec2i size);

private:
    struct Reading;

    std::string name_;
    std::filesystem::path path_;
    mutable Vec2i size_;
    mutable Vec2i cardSize_;
    mutable PixelBytes pixels_;
    mutable bool loaded_ = false;
    mutable bool dirty_ = true;
    mutable unsigned handle_ = 0;
    mutable std::uint64_t lastUse_ = 0;
    /// Asked for ahead (`Want`) and not drawn since: a scene change does not
    /// drop it, as the scene it was read for has not come yet.
    mutable bool askedAhead_ = false;
    mutable std::shared_ptr<Reading> reading_;
    /// Rows of the page on the card so far while it goes up in bands; -1
    /// when none is under way.
    mutable int uploadedRows_ = -1;

    mutable std::size_t decoded_ = 0;
    mutable OpaqueTexels opaque_;
    mutable ShownTexels shown_;

    /// Pages asked for and not yet being read, in the order asked.
    static std::vector<std::shared_ptr<Reading>>& Queue();
    /// Readings under way of pages dropped meanwhile.
    static std::vector<std::shared_ptr<Reading>>& Abandoned();
    static void StartReads();
    /// Its decoded bytes are gone: they no longer count against the budget.
    void Settle() const;
    /// On the card, in memory or being read.
    bool Held() const;
    void Drop() const;
};

}  // namespace eng

namespace eng {

/// Writes RGBA bytes (rows from the top) as a PNG file.
bool WritePng(const std::filesystem::path& path, Vec2i size, const std::vector<std::uint8_t>& rgba);

}  // namespace eng
