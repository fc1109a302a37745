/*
 * Sizes and places children in rows, columns and grids, one axis at a time. CalculateSizes stores
 * this element's min, preferred and flexible size in its rect's layoutSizes; PlaceChildren then
 * sets the children's positions from the rect's actual size. Rows and columns read those stored
 * sizes back when placing, so sizing has to come first on an axis. A flexible grid also needs its
 * width settled before its height is worked out, since the width decides the number of rows. Both
 * steps take their children from LaidOutChildren and so agree on which ones count.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {
const bool registered = RegisterClasses<HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup>();
}  // namespace

void Padding::Describe(Schema<Padding>& schema) {
    schema.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
}

void LayoutGroup::Describe(Schema<LayoutGroup>& schema) {
    schema.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    const SceneObject& object = Object();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (!child.ActiveSelf() || child.IsDestroying()) continue;
        auto* rect = child.Get<RectTransform>();
        if (!rect) continue;
        const auto* element = child.Get<LayoutElement>();
        // A disabled LayoutElement has no say, so its ignoreLayout flag does not take the child
        // out.
        if (element && element->Enabled() && element->ignoreLayout) continue;
        children.push_back(rect);
    }
    return children;
}

RectTransform& LayoutGroup::OwnRect() const { return RectOf(Object()); }

// Relies on the alignment values running row by row, three to a row. Value 5 gives 5 % 3 = 2, so
// 1.0 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::AlignmentOn(int axis) const {
    int index = static_cast<int>(childAlignment);
    return static_cast<float>(axis == 0 ? index % 3 : index / 3) * 0.5f;
}

// The required space must not include padding, which is subtracted here. With a width of 200,
// padding of 10 left and 20 right, and content of 100, the surplus is 70 and centred content
// starts at 10 + 35 = 45. Content that is too large makes the surplus negative, so centred content
// sticks out on both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    float available = OwnRect().Size()[axis];
    float surplus = available - requiredSpace - PaddingOn(axis);
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOn(axis);
}

void LayoutGroup::SetOwnSizes(int axis, float min, float preferred, float flexible) const {
    auto& sizes = OwnRect().layoutSizes[axis];
    sizes.min = min;
    sizes.preferred = std::max(min, preferred);
    sizes.flexible = flexible;
}

// ---- Rows and columns --------------------------------------------------------

void LinearLayoutGroup::Describe(Schema<LinearLayoutGroup>& schema) {
    schema.Base<LayoutGroup>()
        .Field("spacing", &LinearLayoutGroup::spacing)
        .Field("controlChildWidth", &LinearLayoutGroup::controlChildWidth)
        .Field("controlChildHeight", &LinearLayoutGroup::controlChildHeight)
        .Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
}

// A child whose size is not controlled reports its current size as both min and preferred, so it
// can never be squeezed. Forced expansion gives a child a flexible weight of at least 1.
LinearLayoutGroup::ChildSizes LinearLayoutGroup::SizesOf(const RectTransform& child, int axis) const {
    bool control = axis == 0 ? controlChildWidth : controlChildHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSizes sizes;
    if (control) {
        sizes = {child.layoutSizes[axis].min, child.layoutSizes[axis].preferred, child.layoutSizes[axis].flexible};
    } else {
        float size = child.Size()[axis];
        sizes = {size, size, 0};
    }
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void LinearLayoutGroup::CalculateSizes(int axis) {
    auto children = LaidOutChildren();
    // True when the axis is the one the children follow each other on: x for a row, y for a
    // column.
    bool along = (axis == 1) == vertical_;
    float min = PaddingOn(axis), preferred = PaddingOn(axis), flexible = 0;
    // The empty case is handled apart because size() - 1 is unsigned and would wrap round to a
    // huge count.
    float gaps = children.empty() ? 0 : spacing * static_cast<float>(children.size() - 1);
    float maxMin = 0, maxPreferred = 0;
    for (RectTransform* child : children) {
        ChildSizes sizes = SizesOf(*child, axis);
        // Sizes add up along the line; across it the largest child decides.
        if (along) {
            min += sizes.min;
            preferred += sizes.preferred;
            flexible += sizes.flexible;
        } else {
            maxMin = std::max(maxMin, sizes.min);
            maxPreferred = std::max(maxPreferred, sizes.preferred);
            flexible = std::max(flexible, sizes.flexible);
        }
    }
    if (along)
        SetOwnSizes(axis, min + gaps, preferred + gaps, flexible);
    else
        SetOwnSizes(axis, min + maxMin, preferred + maxPreferred, flexible);
}

void LinearLayoutGroup::PlaceChildren(int axis) {
    auto children = LaidOutChildren();
    bool along = (axis == 1) == vertical_;
    bool control = axis == 0 ? controlChildWidth : controlChildHeight;
    float size = OwnRect().Size()[axis];
    float inner = size - PaddingOn(axis);
    if (!along) {
        for (RectTransform* child : children) {
            ChildSizes sizes = SizesOf(*child, axis);
            float required = child->Size()[axis];
            // The child's min wins over the room available. With 100 inside, a preferred size of
            // 150 is cut to 100, but a min of 120 stays 120 and overflows.
            if (control)
                required = sizes.flexible > 0 ? std::max(sizes.min, inner)
                                              : std::max(sizes.min, std::min(inner, sizes.preferred));
            child->PlaceFromEdge(axis, StartOffset(axis, required), required);
        }
        return;
    }
    // These totals already contain padding and gaps, so they compare directly with the full size.
    const auto& own = OwnRect().layoutSizes[axis];
    float totalMin = own.min, totalPreferred = own.preferred, totalFlexible = own.flexible;
    float position = axis == 0 ? padding.left : padding.top;
    float shrink = 1, growth = 0;
    if (size < totalPreferred) {
        // Each child gives up the same fraction of its range between min and preferred. With
        // totals of 100 and 200 and a size of 150, the factor is 0.5; below 100 it stays 0 and the
        // children overflow. Equal totals would divide by zero, hence the check.
        shrink = totalPreferred > totalMin ? Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0;
    } else if (totalFlexible > 0) {
        // Room per unit of flexible weight: 300 available, 200 preferred and a total weight of 4
        // give 25, so a child of weight 2 grows by 50.
        growth = (size - totalPreferred) / totalFlexible;
    } else {
        // StartOffset subtracts the padding itself, so it is taken out of the total first.
        position = StartOffset(axis, totalPreferred - PaddingOn(axis));
    }
    for (RectTransform* child : children) {
        ChildSizes sizes = SizesOf(*child, axis);
        float childSize = Lerp(sizes.min, sizes.preferred, shrink) + sizes.flexible * growth;
        float shown = control ? childSize : child->Size()[axis];
        // An uncontrolled child keeps its size and is aligned within its share: 50 centred in 80
        // is inset by 15. The position still advances by the full share.
        float inCell = control ? 0 : (childSize - shown) * AlignmentOn(axis);
        child->PlaceFromEdge(axis, position + inCell, shown);
        position += childSize + spacing;
    }
}

// ---- Grid ----------------------------------------------------------------------

void GridLayoutGroup::Describe(Schema<GridLayoutGroup>& schema) {
    schema.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::Columns(int count) const {
    int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            return fixed;
        case GridConstraint::FixedRowCount:
            // Rounds up so that every child gets a cell: 7 children in 3 rows need (7 + 2) / 3 = 3
            // columns.
            return std::max(1, (count + fixed - 1) / fixed);
        case GridConstraint::Flexible:
            break;
    }
    float width = OwnRect().Size().x - PaddingOn(0);
    // A row has one gap fewer than cells, so one spacing is added before dividing. A width of 320
    // with cells of 100 and spacing of 10 gives 330 / 110 = 3 columns; the small extra keeps
    // rounding error from losing an exact fit.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
}

void GridLayoutGroup::CalculateSizes(int axis) {
    int count = static_cast<int>(LaidOutChildren().size());
    auto span = [&](int cells) { return cells <= 0 ? 0.0f : cellSize[axis] * cells + spacing[axis] * (cells - 1); };
    if (axis == 0) {
        // A flexible grid prefers a nearly square shape, so 7 children ask for 3 columns, but it
        // can shrink to one.
        int preferred = constraint == GridConstraint::Flexible
                            ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))))
                            : Columns(count);
        int min = constraint == GridConstraint::Flexible ? std::min(count, 1) : preferred;
        SetOwnSizes(0, PaddingOn(0) + span(min), PaddingOn(0) + span(preferred), -1);
    } else {
        int columns = Columns(count);
        int rows = (count + columns - 1) / columns;
        float height = PaddingOn(1) + span(rows);
        SetOwnSizes(1, height, height, -1);
    }
}

void GridLayoutGroup::PlaceChildren(int axis) {
    auto children = LaidOutChildren();
    int count = static_cast<int>(children.size());
    // Without children the column count below would be 0 and the row division would fail.
    if (count == 0) return;
    // Capping at the child count makes a part-filled single row align by the cells it really has.
    int columns = std::min(Columns(count), count);
    int rows = (count + columns - 1) / columns;
    int cells = axis == 0 ? columns : rows;
    float required = cellSize[axis] * cells + spacing[axis] * (cells - 1);
    float start = StartOffset(axis, required);
    for (int i = 0; i < count; ++i) {
        int cell = axis == 0 ? i % columns : i / columns;
        children[i]->PlaceFromEdge(axis, start + (cellSize[axis] + spacing[axis]) * cell, cellSize[axis]);
    }
}

}  // namespace eng
