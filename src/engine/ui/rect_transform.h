#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

/// The rectangle of an interface element inside its parent's: anchors are
/// fractions of the parent's rectangle, the pivot a fraction of its own, the
/// anchored position the pivot's offset from the anchors and the size delta
/// the size beyond the anchors' span. Units are layout units, y up.
///
/// The rectangle is worked out from these fields whenever it is read, so it is
/// right from `Awake` on; the object's local position follows the pivot.
class RectTransform final : public Component {
public:
    static void Describe(Schema<RectTransform>& schema);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    /// Moves the drawn element without moving its place in a layout (a pressed button sinks by it).
    Vec2 visualOffset{0, 0};

    /// In the object's own space, where the pivot is the origin.
    Rect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }
    /// Bounds in the canvas's space: layout units of the picture for a screen canvas.
    Rect WorldRect() const;
    /// A point of the canvas's space in the object's own space.
    Vec2 WorldToLocal(Vec2 point) const;

    /// Sets the size on one axis (0 = x, 1 = y) with the current anchors.
    void SetSize(int axis, float size);
    void SetSize(Vec2 size);
    /// Fills the parent: anchors at the corners, no size delta, no offset.
    void Stretch();
    /// Places the element `inset` from its parent's left (x) or top (y) edge
    /// with the given size; layout groups drive their children with it.
    void PlaceFromEdge(int axis, float inset, float size);
    /// Keeps the rectangle where it is on screen under a new parent.
    void MoveUnder(SceneObject& parent);

    RectTransform* ParentRect() const;
    /// Moves the object to its pivot. Touches and drawing call it top-down.
    void Sync() const;
    /// Sync of this element and every ancestor, from the top.
    void SyncChain() const;

    /// Filled by a layout pass: min, preferred, flexible per axis.
    struct LayoutSizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    LayoutSizes layoutSizes[2];

private:
    /// The parent's rectangle in the parent's own space, and whether this
    /// element places its object (a world canvas keeps its own position).
    Rect ParentSpace(bool& placesObject) const;
};

/// The RectTransform of an object, added when it has none.
RectTransform& RectOf(SceneObject& object);

}  // namespace eng
