#pragma once

// Internal to the render folder: the graphics card side of a frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/allocators.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace eng {

class Texture;
class Material;
class MaterialValues;

/// A run of quads drawn with one call.
struct Batch {
    const Material* material = nullptr;
    const Texture* texture = nullptr;
    const MaterialValues* uniforms = nullptr;
    /// Index of the first quad in the frame's vertex data, and how many.
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    /// 0: world, 1: screen, 2: a full-screen effect.
    int pass = 0;
};

/// Leaves the numbers it makes unset: a frame's vertices are written in full
/// right after they are made room for, so setting them to zero first is waste.
template <class T>
struct UnsetAllocator : std::allocator<T>, ConstructsUnset {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
};

using VertexData = std::vector<float, UnsetAllocator<float>>;

/// Everything one frame sends to the card.
struct FrameData {
    VertexData vertices;
    std::vector<Batch> batches;
    /// Orthographic views of the world and of the layout, as min and max corners.
    Vec4 worldView{-6.75f, -12, 6.75f, 12};
    Vec4 screenView{0, 0, 1080, 1920};
};

inline constexpr int FloatsPerVertex = 32;

/// True while a drawing context exists on this thread.
bool GpuReady();
void GpuStart();
void GpuStop();
/// Consecutive batches of the sprite material that differ only in their
/// pictures are drawn by one call, each quad reading its own of up to this
/// many pages bound side by side.
inline constexpr int PagesPerCall = 4;
/// A frame of at most this many batches draws each by a call of its own:
/// with software drawing a call of one picture takes the fast path for
/// upright quads, and one reading several pages does not. Only a frame of
/// more batches has the interface's batches share calls, so that no frame
/// needs more than 30 calls.
inline constexpr std::size_t OwnCallsUpTo = 20;

/// A run of consecutive batches drawn by one call.
struct CallGroup {
    std::size_t first = 0, count = 0;
};
/// How the frame's batches fall into draw calls: one each, or for a frame of
/// more than `OwnCallsUpTo`, consecutive ones sharing calls where they can.
std::vector<CallGroup> GroupCalls(const FrameData& frame);
/// Draws into the current viewport; returns the number of draw calls made,
/// and sets `pieces` to the number sent (a call of many quads is sent in
/// pieces) and `keptPixels` to the pixels under a popup's dimmed backdrop
/// taken as the frame before left them instead of being drawn again.
int GpuDraw(const FrameData& frame, int* pieces = nullptr, int* keptPixels = nullptr);
/// Turns keeping the picture under a dimmed backdrop off (every frame drawn
/// whole, as a measure to set it against) or on again (the default).
void KeepUnderVeils(bool on);

}  // namespace eng
