#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/scene/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"

namespace eng {

namespace {

const auto registeredCanvas = RegisterClass<Canvas>("Canvas");
const auto registeredGroup = RegisterClass<CanvasGroup>("CanvasGroup");
const auto registeredMask = RegisterClass<RectMask>("RectMask");

std::vector<Ref<Canvas>>& LiveCanvases() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
std::uint64_t enableSerial = 0;

/// What the groups and masks above an object ask of it.
struct Inherited {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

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
    if (inherited.clipped && !inherited.clip.Contains(point)) return;
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        auto* graphic = component->Class().Cast<Graphic>(component.get());
        if (graphic && graphic->raycastTarget && graphic->Contains(point)) hits.push_back(graphic);
    }
    inherited = Clip(object, inherited);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) HitTree(object.Child(i), inherited, point, hits);
}

}  // namespace

void Canvas::Describe(Schema<Canvas>& schema) {
    schema.Field("space", &Canvas::space)
        .Field("referenceSize", &Canvas::referenceSize)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::OnEnable() {
    enabledAt_ = ++enableSerial;
    LiveCanvases().push_back(this);
}

void Canvas::OnDisable() { std::erase(LiveCanvases(), Ref<Canvas>(this)); }

std::vector<Canvas*> Canvas::Live() {
    auto& live = LiveCanvases();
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

void Canvas::Draw(DrawList& list) const {
    DrawContext context{list, space};
    context.order = static_cast<std::int64_t>(sortingOrder) << 32;
    context.order += static_cast<std::int64_t>(list.quads.size());
    DrawTree(Object(), {}, context);
}

void Canvas::BuildDrawList(DrawList& list) {
    list.Clear();
    UpdateLayouts();
    for (Canvas* canvas : Live()) canvas->Draw(list);
}

void Canvas::UpdateLayouts() {
    for (Canvas* canvas : Live()) LayoutRebuilder::RebuildNow(RectOf(canvas->Object()));
}

std::vector<Graphic*> Canvas::RaycastAll(Vec2 point) {
    std::vector<Graphic*> hits;
    auto canvases = Live();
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
