#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace eng {

/// Where a graphic draws: the list, the opacity and the clipping of the groups
/// and masks above it, and the next sort key.
struct DrawContext {
    UiDrawList& list;
    CanvasSpace space = CanvasSpace::Screen;
    float alpha = 1;
    bool clipped = false;
    Rect clip;
    std::int64_t order = 0;

    /// Appends a quad with this context's clipping, space and order.
    UiQuad& Add(UiQuad quad);
};

/// Base of everything an interface draws. A graphic with `raycastTarget` takes
/// the touches that land on its rectangle.
class Graphic : public Component {
public:
    static void Describe(Schema<Graphic>& schema);

    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform& Rect() const { return RectOf(Object()); }
    virtual void Draw(DrawContext& context) const = 0;
    /// True when the graphic is under a point of the canvas's space.
    virtual bool Contains(Vec2 point) const { return Rect().WorldRect().Contains(point); }
    /// What the graphic would like on an axis (0 = width), for layouts; negative when it has no opinion.
    virtual float PreferredSize(int /*axis*/) const { return -1; }

protected:
    void Awake() override;
    /// The quad of a local rectangle, placed with the object's transform.
    UiQuad QuadOf(const eng::Rect& local, Color tint) const;
};

}  // namespace eng
