#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace eng {

/// What the last drawn (or built) frame cost.
struct DrawStats {
    int drawCalls = 0;
    /// The calls as sent to the card: one of many quads goes in pieces (see
    /// `QuadsPerDraw` in gpu.cpp), as many as there are pieces.
    int drawPieces = 0;
    /// The runs of quads of one state; consecutive runs that differ only in
    /// their pictures share a draw call.
    int batches = 0;
    int quads = 0;
    /// The pixels of the picture under a popup's dimmed backdrop that were
    /// not drawn again, but taken from the frame before (see `GpuDraw`).
    int keptPixels = 0;
    /// Runs of the world's quads drawn after the first of the screen's (or
    /// of a screen effect's): any of them would cover the interface.
    int worldOverScreen = 0;
};

/// The two lists a frame gathers: the world, in world units seen through
/// the main camera, and the screen, in layout units of the 1080 x 1920
/// picture with y up. The screen is drawn over the world and its effects.
struct DrawFrame {
    DrawList world;
    DrawList screen;
};

/// Base of components that draw. Every active and enabled one in the live
/// and persistent scenes is asked for its quads once per drawn frame.
class Drawable : public Component {
public:
    virtual void Draw(DrawFrame& frame) = 0;

protected:
    Drawable() : Component(Draws{}) {}
};

/// A material drawn over the whole picture, between the world and the
/// screen, with its values set by name ("CircleWarFog" with "_AspectRatio"
/// and "_CircleRadius").
class ScreenEffect final {
public:
    explicit ScreenEffect(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    void SetFloat(std::string_view name, float value) { values.SetFloat(name, value); }
    void SetColor(std::string_view name, Color value) { values.SetColor(name, value); }
    void SetVector(std::string_view name, Vec4 value) { values.SetVector(name, value); }

    MaterialValues values;
    bool visible = true;

private:
    std::string name_;
};

/// The frame's drawing: gathers the quads of every drawable, sorts them,
/// cuts them into batches (one per run of material, texture and uniforms)
/// and sends them to the card when a window with a context is open.
/// Building and drawing are separate, so a benchmark can build alone.
class Graphics final {
public:
    /// Gathers, sorts and batches; no card needed.
    static void BuildFrame();
    /// Draws the built frame into the current viewport.
    static void DrawFrame();
    static const DrawStats& Stats();
    /// The lists being built (valid after `BuildFrame`, or for extra quads
    /// submitted before it through `OnGather`).
    static eng::DrawFrame& Lists();

    /// Raised while gathering, after the drawables: for drawing that is no component.
    static inline Event<eng::DrawFrame&> OnGather;

    /// A full-screen effect by material name, created on first use.
    static ScreenEffect& Effect(std::string_view name);
    static void RemoveEffect(std::string_view name);

    static void SetClearColor(Color color);
    static Color ClearColor();
};

}  // namespace eng
