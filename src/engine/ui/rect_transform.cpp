/*
 * Works out an element's rectangle from its anchors, pivot and size each time it is read, and
 * stores nothing but the resulting pivot position, which goes into the scene object. LocalRect
 * asks ParentSpace for the enclosing rectangle, which asks the parent's LocalRect in turn, so a
 * read climbs to the root. World conversions go through the objects' stored positions instead, so
 * they run SyncChain first to bring those up to date.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace eng {

static const bool registered = RegisterClasses<RectTransform>();

void RectTransform::Describe(Schema<RectTransform>& schema) {
    // visualOffset and layoutSizes are left out, so the schema does not carry these run-time
    // values.
    schema.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Object().Parent();
    return parent ? parent->Get<RectTransform>() : nullptr;
}

Rect RectTransform::ParentSpace(bool& placesObject) const {
    placesObject = true;
    // A parent rectangle wins over a canvas on the same object, so a nested canvas is laid out
    // inside its parent.
    if (const RectTransform* parent = ParentRect()) return parent->LocalRect();
    if (const Canvas* canvas = Object().Get<Canvas>()) {
        if (canvas->space == CanvasSpace::Screen) return {0, 0, canvas->referenceSize.x, canvas->referenceSize.y};
    }
    // With neither a parent rectangle nor a screen canvas the space is empty: the element's size
    // is then sizeDelta alone, and Sync leaves the object where it is.
    placesObject = false;
    return {0, 0, 0, 0};
}

Rect RectTransform::LocalRect() const {
    bool placesObject = false;
    Rect parent = ParentSpace(placesObject);
    Vec2 from = parent.Min() + anchorMin * parent.Size();
    Vec2 to = parent.Min() + anchorMax * parent.Size();
    // In a parent 200 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 180; a pivot
    // of 0.5 then puts the left edge at -90.
    Vec2 size = to - from + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::Sync() const {
    bool placesObject = false;
    Rect parent = ParentSpace(placesObject);
    if (!placesObject) return;
    Vec2 from = parent.Min() + anchorMin * parent.Size();
    Vec2 to = parent.Min() + anchorMax * parent.Size();
    // The pivot picks a point between the two anchors, and the offsets are added to it. When the
    // anchors coincide the pivot has no say here.
    Vec2 at = from + (to - from) * pivot + anchoredPosition + visualOffset;
    Object().SetLocalPosition(at);
}

void RectTransform::SyncChain() const {
    // A world position depends on the position of every ancestor, so syncing this element alone
    // could leave it under a stale parent.
    std::vector<const RectTransform*> chain;
    for (const RectTransform* at = this; at; at = at->ParentRect()) chain.push_back(at);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

Rect RectTransform::WorldRect() const {
    SyncChain();
    Rect local = LocalRect();
    // Taking the extremes of all four corners gives an upright box even when the transform turns
    // or mirrors the rectangle.
    Vec2 corners[4] = {Object().TransformPoint(local.Min()), Object().TransformPoint({local.x + local.width, local.y}),
                       Object().TransformPoint(local.Max()),
                       Object().TransformPoint({local.x, local.y + local.height})};
    Vec2 low = corners[0], high = corners[0];
    for (Vec2 corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Vec2 RectTransform::WorldToLocal(Vec2 point) const {
    SyncChain();
    return Object().InverseTransformPoint(point);
}

void RectTransform::SetSize(int axis, float size) {
    // What remains without sizeDelta is the span of the anchors. At a width of 180 with a
    // sizeDelta of -20 the span is 200, so asking for 150 sets sizeDelta to -50.
    float span = LocalRect().Size()[axis] - sizeDelta[axis];
    sizeDelta[axis] = size - span;
}

void RectTransform::SetSize(Vec2 size) {
    SetSize(0, size.x);
    SetSize(1, size.y);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::PlaceFromEdge(int axis, float inset, float size) {
    // Anchored at the parent's left edge for x and its top edge for y.
    float edge = axis == 0 ? 0.0f : 1.0f;
    // Both anchors on one edge leave no span, so sizeDelta is the whole size. With inset 10, size
    // 40 and a centred pivot, x becomes 30 and y becomes -30, negative because y points up.
    anchorMin[axis] = edge;
    anchorMax[axis] = edge;
    sizeDelta[axis] = size;
    if (axis == 0)
        anchoredPosition.x = inset + size * pivot.x;
    else
        anchoredPosition.y = -inset - size * (1 - pivot.y);
}

void RectTransform::MoveUnder(SceneObject& parent) {
    // Must be read before the parent changes, since the rectangle is derived from the current
    // parent.
    Rect world = WorldRect();
    Object().SetParent(&parent, true);
    // This gives the new parent a RectTransform if it has none, and Sync below then finds it
    // through ParentRect.
    RectTransform& target = RectOf(parent);
    target.SyncChain();
    Vec2 low = parent.InverseTransformPoint(world.Min());
    Vec2 high = parent.InverseTransformPoint(world.Max());
    Rect space = target.LocalRect();
    // With both anchors at the centre the old anchoring is given up: sizeDelta holds the full size
    // and the offset counts from the parent's centre.
    anchorMin = anchorMax = {0.5f, 0.5f};
    sizeDelta = high - low;
    Vec2 pivotAt = low + (high - low) * pivot;
    anchoredPosition = pivotAt - space.Center();
    Sync();
}

RectTransform& RectOf(SceneObject& object) {
    if (auto* rect = object.Get<RectTransform>()) return *rect;
    return object.Add<RectTransform>();
}

}  // namespace eng
