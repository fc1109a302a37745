#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/text_engine.h"

namespace eng {

class RectTransform;

/// Room kept free inside a layout group's edges, in layout units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Describe(Schema<Padding>& schema);
};

/// Base of the layout groups: places the active children of its element in
/// sibling order. Children that are inactive or ignore layout take no room.
class LayoutGroup : public Component {
public:
    static void Describe(Schema<LayoutGroup>& schema);

    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    /// Works out this element's min, preferred and flexible size on an axis
    /// (0 = x) from its children's, which are already known.
    virtual void CalculateSizes(int axis) = 0;
    /// Places and sizes the children on an axis.
    virtual void PlaceChildren(int axis) = 0;

protected:
    std::vector<RectTransform*> LaidOutChildren() const;
    RectTransform& OwnRect() const;
    /// Inset from the left (x) or top (y) edge at which content of this size starts.
    float StartOffset(int axis, float requiredSpace) const;
    float AlignmentOn(int axis) const;
    float PaddingOn(int axis) const { return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom; }
    void SetOwnSizes(int axis, float min, float preferred, float flexible) const;
};

/// Lays children out in a row (horizontal) or a column (vertical, top down).
class LinearLayoutGroup : public LayoutGroup {
public:
    static void Describe(Schema<LinearLayoutGroup>& schema);

    float spacing = 0;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void CalculateSizes(int axis) override;
    void PlaceChildren(int axis) override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    ChildSizes SizesOf(const RectTransform& child, int axis) const;
    bool vertical_;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
    static void Describe(Schema<HorizontalLayoutGroup>& schema) { schema.Base<LinearLayoutGroup>(); }
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
    static void Describe(Schema<VerticalLayoutGroup>& schema) { schema.Base<LinearLayoutGroup>(); }
};

BRACKEN_ENUM(GridConstraint, int, Flexible, FixedColumnCount, FixedRowCount)

/// Cells of one size, filled row by row from the top left.
class GridLayoutGroup final : public LayoutGroup {
public:
    static void Describe(Schema<GridLayoutGroup>& schema);

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void CalculateSizes(int axis) override;
    void PlaceChildren(int axis) override;

private:
    int Columns(int count) const;
};

}  // namespace eng
