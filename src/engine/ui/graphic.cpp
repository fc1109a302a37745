/*
 * Places a graphic's local rectangles through its object's transform and stamps the resulting
 * quads with the state of the current walk.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/scene_object.h"

namespace eng {

// Space, clipping and order set by the caller are overwritten. The returned reference holds only
// until the next quad is added, which may move the vector's storage.
UiQuad& DrawContext::Add(UiQuad quad) {
    quad.space = space;
    quad.clipped = clipped;
    quad.clip = clip;
    quad.order = order++;
    list.quads.push_back(std::move(quad));
    return list.quads.back();
}

void Graphic::Describe(Schema<Graphic>& schema) {
    schema.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() { RectOf(Object()); }

UiQuad Graphic::QuadOf(const eng::Rect& local, Color tint) const {
    UiQuad quad;
    const SceneObject& object = Object();
    quad.corners[0] = object.TransformPoint(local.Min());
    quad.corners[1] = object.TransformPoint({local.x + local.width, local.y});
    quad.corners[2] = object.TransformPoint(local.Max());
    quad.corners[3] = object.TransformPoint({local.x, local.y + local.height});
    for (Color& corner : quad.colors) corner = tint;
    return quad;
}

}  // namespace eng
