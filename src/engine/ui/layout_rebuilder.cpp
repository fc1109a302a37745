/*
 * Lays out a tree of rectangles with two recursive walks for each axis. CalculateSizes visits
 * children before their parent and fills layoutSizes; Place then visits parents first and turns
 * those numbers into real sizes and positions. The x axis is finished completely before y begins,
 * so height calculations can use the final widths.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

// A disabled component counts as absent, so an object with a disabled group is sized by its
// graphics instead.
template <class T>
T* EnabledOn(const SceneObject& object) {
    T* found = object.Get<T>();
    return found && found->Enabled() ? found : nullptr;
}

void CalculateSizes(RectTransform& rect, int axis) {
    SceneObject& object = rect.Object();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (!child.ActiveSelf()) continue;
        if (auto* childRect = child.Get<RectTransform>()) CalculateSizes(*childRect, axis);
    }
    auto& sizes = rect.layoutSizes[axis];
    if (auto* group = EnabledOn<LayoutGroup>(object)) {
        group->CalculateSizes(axis);
    } else {
        // Sizes stay on the rect between rebuilds, so old values are cleared before taking the
        // largest preferred size among the graphics.
        sizes = {};
        for (const auto& component : object.Components()) {
            if (!component->Enabled()) continue;
            if (auto* graphic = component->Class().Cast<Graphic>(component.get()))
                sizes.preferred = std::max(sizes.preferred, graphic->PreferredSize(axis));
        }
    }
    // Comes after the group or graphics so that its non-negative values replace theirs.
    if (auto* element = EnabledOn<LayoutElement>(object)) {
        float min = axis == 0 ? element->minWidth : element->minHeight;
        float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
        float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
        if (min >= 0) sizes.min = min;
        if (preferred >= 0) sizes.preferred = preferred;
        if (flexible >= 0) sizes.flexible = flexible;
    }
    // Grids report a flexible size of -1, which becomes 0 here. An override may also leave
    // preferred below min: min 120 with preferred 80 ends as 120 for both.
    sizes.flexible = std::max(sizes.flexible, 0.0f);
    sizes.preferred = std::max(sizes.min, sizes.preferred);
}

void Place(RectTransform& rect, int axis) {
    SceneObject& object = rect.Object();
    // The fitter must resize the rect before the group runs, because the group divides up the
    // rect's current size. The children follow last, once their own sizes have been set by it.
    if (auto* fitter = EnabledOn<ContentSizeFitter>(object)) {
        FitMode fit = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
        if (fit == FitMode::MinSize) rect.SetSize(axis, rect.layoutSizes[axis].min);
        if (fit == FitMode::PreferredSize) rect.SetSize(axis, rect.layoutSizes[axis].preferred);
    }
    if (auto* group = EnabledOn<LayoutGroup>(object)) group->PlaceChildren(axis);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (!child.ActiveSelf()) continue;
        if (auto* childRect = child.Get<RectTransform>()) Place(*childRect, axis);
    }
}

}  // namespace

void LayoutRebuilder::RebuildNow(RectTransform& root) {
    for (int axis = 0; axis < 2; ++axis) {
        CalculateSizes(root, axis);
        Place(root, axis);
    }
}

}  // namespace eng
