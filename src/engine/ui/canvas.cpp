/*
 * Turns live canvases into quads and finds the graphics under a point. Both jobs start at the root
 * canvases and walk the object tree parent first, handing opacity, touch blocking and clipping
 * down by value, so siblings don't affect each other. A canvas below another one is drawn and hit
 * as part of the outer tree. Layout has to run before either walk, because both read the placed
 * rectangles. Canvases enter and leave a shared list as they are enabled and disabled, and that
 * list feeds drawing, layout and hit tests.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/widgets/image.h"

namespace eng {

namespace {

const bool registered = RegisterClasses<Canvas, CanvasGroup, RectMask>();

// A function-local static, so the list exists by the time the first canvas enables itself,
// whatever the order of static initialisation.
std::vector<Ref<Canvas>>& LiveCanvases() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
// Grows with every enable and is never reused, so a canvas that is disabled and enabled again
// comes in front of others with the same sortingOrder.
std::uint64_t enableSerial = 0;

/// What the groups and masks above an object ask of it.
struct Inherited {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

// Group opacities multiply on the way down: 0.5 inside 0.5 gives 0.25, while a group with
// ignoreParentGroups starts again from its own 0.5. Disabled groups count for nothing.
Inherited Enter(const SceneObject& object, Inherited from) {
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (component->Is<CanvasGroup>()) {
            const auto& group = static_cast<const CanvasGroup&>(*component);
            from.alpha = group.ignoreParentGroups ? group.alpha : from.alpha * group.alpha;
            from.blocks = from.blocks && group.blocksRaycasts;
        }
    }
    return from;
}

// Applied after the object's own graphics are handled, so a mask clips its children but not the
// graphics beside it on the same object.
Inherited Clip(const SceneObject& object, Inherited from) {
    if (const RectMask* mask = object.Get<RectMask>(); mask && mask->IsActiveAndEnabled()) {
        Rect own = RectOf(const_cast<SceneObject&>(object)).WorldRect();
        from.clip = from.clipped ? from.clip.Intersect(own) : own;
        from.clipped = true;
    }
    return from;
}

void DrawTree(const SceneObject& object, Inherited inherited, DrawContext& context) {
    if (!object.ActiveInHierarchy()) return;
    if (const auto* rect = object.Get<RectTransform>()) rect->Sync();
    inherited = Enter(object, inherited);
    if (inherited.alpha <= 0) return;
    // The context is shared by the whole walk and still holds the values of the object drawn
    // before, so opacity and clipping are set again here; only its order counter runs on.
    context.alpha = inherited.alpha;
    context.clipped = inherited.clipped;
    context.clip = inherited.clip;
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* graphic = component->Class().Cast<Graphic>(component.get())) graphic->Draw(context);
    }
    inherited = Clip(object, inherited);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawTree(object.Child(i), inherited, context);
}

void HitTree(const SceneObject& object, Inherited inherited, Vec2 point, std::vector<Graphic*>& hits) {
    if (!object.ActiveInHierarchy()) return;
    if (const auto* rect = object.Get<RectTransform>()) rect->Sync();
    inherited = Enter(object, inherited);
    if (!inherited.blocks) return;
    // Clips only shrink further down, so a point outside this one can't hit anything below and the
    // whole subtree is skipped.
    if (inherited.clipped && !inherited.clip.Contains(point)) return;
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        auto* graphic = component->Class().Cast<Graphic>(component.get());
        if (graphic && graphic->raycastTarget && graphic->Contains(point)) hits.push_back(graphic);
    }
    inherited = Clip(object, inherited);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) HitTree(object.Child(i), inherited, point, hits);
}

Quad ToQuad(const UiQuad& from) {
    Quad quad;
    quad.corners = from.corners;
    quad.colors = from.colors;
    // The vertical texture coordinate is turned over for the drawing layer: 0.25 becomes 0.75.
    for (int i = 0; i < 4; ++i) quad.uv[i] = {from.uv[i].x, 1 - from.uv[i].y};
    quad.origin = from.Bounds().Center();
    if (from.clipped) quad.clip = from.clip;
    // A texture set directly wins over a sprite name; with neither, the quad keeps its default
    // texture.
    if (from.texture) {
        quad.texture = from.texture;
        quad.values.sheet = from.textureRect;
    } else if (!from.sprite.empty()) {
        if (Sprite sprite = Sprite::Find(from.sprite)) {
            quad.texture = sprite.GetTexture();
            quad.values.sheet = sprite.TextureRect();
        } else {
            // Remembers the names already reported, so a missing sprite warns once and not every
            // frame. Its quad is still submitted.
            static std::vector<std::string> reported;
            if (std::find(reported.begin(), reported.end(), from.sprite) == reported.end()) {
                reported.push_back(from.sprite);
                LogWarning("the interface asks for a sprite \"{}\" that no atlas has", from.sprite);
            }
        }
    }
    if (from.greyed) {
        static const Material* const greyOut = &Material::Find("GreyOut");
        quad.material = greyOut;
    }
    return quad;
}

// Runs during static initialisation and gives Image its way to measure sprites by name; an unknown
// name yields default metrics.
const bool spritesKnown = [] {
    Image::Metrics = [](const std::string& name) {
        Sprite sprite = Sprite::Find(name);
        return sprite ? Image::SpriteMetrics{sprite.PixelSize(), sprite.Border(), sprite.Cells()}
                      : Image::SpriteMetrics{};
    };
    return true;
}();

}  // namespace

void Canvas::Draw(DrawFrame& frame) {
    (void)spritesKnown;
    // A nested canvas is already drawn by its root's walk and would appear twice without this. The
    // search starts at the parent so that the canvas doesn't find itself.
    if (SceneObject* parent = Object().Parent(); parent && parent->GetInParent<Canvas>()) return;
    LayoutRebuilder::RebuildNow(RectOf(Object()));
    UiDrawList list;
    Draw(list);
    bool screen = space == CanvasSpace::Screen;
    // Every quad of the canvas is submitted with this one key, in list order. Screen canvases sort
    // by sortingOrder alone, world canvases by layer first and then by sortingOrder.
    SortKey key = screen ? SortKey{sortingOrder, 0} : SortKey{SortingLayers::Index(sortingLayer), sortingOrder};
    DrawList& target = screen ? frame.screen : frame.world;
    for (const UiQuad& quad : list.quads) target.Submit(ToQuad(quad), key);
}

void Canvas::Describe(Schema<Canvas>& schema) {
    schema.Field("space", &Canvas::space)
        .Field("referenceSize", &Canvas::referenceSize)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("sortingLayer", &Canvas::sortingLayer);
}

void Canvas::OnEnable() {
    enabledAt_ = ++enableSerial;
    LiveCanvases().push_back(this);
}

void Canvas::OnDisable() { std::erase(LiveCanvases(), Ref<Canvas>(this)); }

std::vector<Canvas*> Canvas::Live() {
    auto& live = LiveCanvases();
    // Drops canvases destroyed since the last call, so the loop below can dereference each entry.
    std::erase_if(live, [](const Ref<Canvas>& canvas) { return !canvas; });
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& canvas : live) {
        SceneObject* parent = canvas->Object().Parent();
        if (!parent || !parent->GetInParent<Canvas>()) roots.push_back(canvas.Get());
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enabledAt_ < b->enabledAt_;
    });
    return roots;
}

void Canvas::Draw(UiDrawList& list) const {
    DrawContext context{list, space};
    // The upper half of the key holds sortingOrder and the lower half counts quads. Starting the
    // count at the list's size keeps canvases with equal sortingOrder apart: if the first added 10
    // quads, the second starts at 10.
    context.order = static_cast<std::int64_t>(sortingOrder) << 32;
    context.order += static_cast<std::int64_t>(list.quads.size());
    DrawTree(Object(), {}, context);
}

void Canvas::BuildDrawList(UiDrawList& list) {
    list.Clear();
    UpdateLayouts();
    for (Canvas* canvas : Live()) canvas->Draw(list);
}

void Canvas::UpdateLayouts() {
    // World canvases (bars over figures, many of them) take no touches; they lay out when drawn.
    for (Canvas* canvas : Live())
        if (canvas->space == CanvasSpace::Screen) LayoutRebuilder::RebuildNow(RectOf(canvas->Object()));
}

std::vector<Graphic*> Canvas::RaycastAll(Vec2 point) {
    std::vector<Graphic*> hits;
    auto canvases = Live();
    // Live runs back to front and HitTree collects parents before children, so both are reversed
    // to put the topmost first: panel, button, label comes out as label, button, panel.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->space != CanvasSpace::Screen) continue;
        std::vector<Graphic*> own;
        HitTree((*it)->Object(), {}, point, own);
        hits.insert(hits.end(), own.rbegin(), own.rend());
    }
    return hits;
}

void CanvasGroup::Describe(Schema<CanvasGroup>& schema) {
    schema.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// Walks from the object upwards, and the first enabled group that decides ends the walk. A group
// that allows presses and has ignoreParentGroups hides a forbidding group above it; without any
// group the answer is true.
bool CanvasGroup::Interactable(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        const CanvasGroup* group = at->Get<CanvasGroup>();
        if (!group || !group->IsActiveAndEnabled()) continue;
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) return true;
    }
    return true;
}

}  // namespace eng
