#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/graphics.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_draw_list.h"

namespace eng {

class Graphic;

/// The root of an interface tree. A screen canvas spans the 1080 x 1920
/// picture (the letterboxed view) in layout units with y up; a world canvas
/// sits in the world with its own transform (bars and texts over figures).
/// Canvases draw by `sortingOrder`, then in the order they were enabled; a
/// world canvas sorts in `sortingLayer` by its order.
class Canvas final : public Drawable {
public:
    static void Describe(Schema<Canvas>& schema);

    CanvasSpace space = CanvasSpace::Screen;
    Vec2 referenceSize{1080, 1920};
    int sortingOrder = 0;
    std::string sortingLayer = "Default";

    /// Live root canvases, back to front.
    static std::vector<Canvas*> Live();
    /// Draws every live canvas, back to front.
    static void BuildDrawList(UiDrawList& list);
    void Draw(UiDrawList& list) const;
    /// Hands this canvas's quads to the drawing layer.
    void Draw(DrawFrame& frame) override;
    /// Runs the layout groups and fitters of every live screen canvas.
    static void UpdateLayouts();
    /// The touchable graphics under a point of the picture, topmost first.
    static std::vector<Graphic*> RaycastAll(Vec2 point);

private:
    void OnEnable() override;
    void OnDisable() override;

    std::uint64_t enabledAt_ = 0;
};

/// Opacity of a subtree, and whether it takes touches and presses.
class CanvasGroup final : public Component {
public:
    static void Describe(Schema<CanvasGroup>& schema);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// False when a live group above (or on) the object turns presses off.
    static bool Interactable(const SceneObject& object);
};

/// Clips the drawing and the touches of its subtree to its rectangle; masks
/// inside masks clip to the overlap.
class RectMask final : public Component {
public:
    static void Describe(Schema<RectMask>&) {}
};

}  // namespace eng
