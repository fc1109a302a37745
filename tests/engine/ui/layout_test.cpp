/*
 * Checks the layout groups, the content fitter and text sizing against rectangles worked out by
 * hand. Most tests build a group under the canvas, call LayoutRebuilder::RebuildNow on it and
 * compare world rectangles, so no frame has to run in between. Elements sit at the middle of the
 * canvas, (540, 960), and y grows upwards, which is where the edges in the expected numbers come
 * from. The last test counts calls to the text engine to see that results are reused until
 * something changes.
 */
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/widgets/text.h"

#include <functional>
#include <memory>

namespace eng {
namespace {

// The children start out 10 by 10, so another size on an axis shows that the group, and not the
// child, decided it.
class LayoutTest : public UiTest {
protected:
    /// A child with layout sizes on the group's main axis.
    SceneObject& Child(SceneObject& group, std::string name, float min, float preferred, float flexible,
                       bool horizontal = true) {
        SceneObject& child = Element(group, std::move(name), {10, 10});
        auto& element = child.Add<LayoutElement>();
        (horizontal ? element.minWidth : element.minHeight) = min;
        (horizontal ? element.preferredWidth : element.preferredHeight) = preferred;
        (horizontal ? element.flexibleWidth : element.flexibleHeight) = flexible;
        return child;
    }
    static Rect At(SceneObject& object) { return RectOf(object).WorldRect(); }
};

TEST_F(LayoutTest, RowSharesRoomByFlexibleSizesAndSkipsInactiveChildren) {
    SceneObject& row = Element(*canvas, "Row", {1000, 100});
    auto& group = row.Add<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom: 1000 - 20 - 30 leaves the 950 used below.
    group.padding = {20, 30, 10, 10};
    group.spacing = 10;
    group.controlChildWidth = group.controlChildHeight = true;
    group.childForceExpandHeight = true;
    SceneObject& a = Child(row, "A", 50, 100, 1);
    SceneObject& gone = Child(row, "Gone", 50, 300, 5);
    SceneObject& b = Child(row, "B", 50, 200, 3);
    SceneObject& c = Child(row, "C", 50, 150, 0);
    // Had it counted, its preferred 300 and flexible 5 would have used up most of the room, and a
    // third gap would have been added.
    gone.SetActive(false);

    LayoutRebuilder::RebuildNow(RectOf(row));
    // 950 inside the padding, 20 of spacing, 450 preferred: 480 left over, shared 1 : 3.
    const float left = 40 + 20;
    // The row is 100 tall around 960, so its bottom is at 910; 10 of padding lifts the children to
    // 920 and leaves them 80 high.
    ExpectRect(At(a), {left, 920, 100 + 120, 80});
    ExpectRect(At(b), {left + 220 + 10, 920, 200 + 360, 80});
    ExpectRect(At(c), {left + 220 + 10 + 560 + 10, 920, 150, 80});

    // Too little room: every child goes from preferred towards min by the same share.
    RectOf(row).sizeDelta.x = 50 + 20 + 150;
    // The width now holds just 50 of padding, 20 of spacing and three minimum widths of 50, so
    // nothing is left for the preferred sizes.
    LayoutRebuilder::RebuildNow(RectOf(row));
    EXPECT_NEAR(At(a).width, 50, 0.01f);
    EXPECT_NEAR(At(b).width, 50, 0.01f);
    RectOf(row).sizeDelta.x = 50 + 20 + 150 + 150;  // halfway between min and preferred
    // The children want 300 more than their minimum in all and get 150, which is half. The first
    // goes from 50 to 75 on its way to 100, the second from 50 to 125 on its way to 200.
    LayoutRebuilder::RebuildNow(RectOf(row));
    EXPECT_NEAR(At(a).width, 75, 0.01f);
    EXPECT_NEAR(At(b).width, 125, 0.01f);
}

// The group is not told to control sizes, so the children keep their own 200 by 100 and 100 by 300
// and are only placed, each centred on x = 540.
TEST_F(LayoutTest, ColumnRunsTopDownAndAlignsWhatItDoesNotSize) {
    SceneObject& column = Element(*canvas, "Column", {400, 1000});
    auto& group = column.Add<VerticalLayoutGroup>();
    group.spacing = 20;
    group.childAlignment = Alignment::MiddleCenter;
    SceneObject& a = Element(column, "A", {200, 100});
    SceneObject& b = Element(column, "B", {100, 300});
    LayoutRebuilder::RebuildNow(RectOf(column));
    // 420 of content centred in 1000: it starts 290 below the top edge (1460).
    ExpectRect(At(a), {440, 1460 - 290 - 100, 200, 100});
    ExpectRect(At(b), {490, 1460 - 290 - 100 - 20 - 300, 100, 300});
}

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
    SceneObject& grid = Element(*canvas, "Grid", {700, 700});
    auto& group = grid.Add<GridLayoutGroup>();
    group.cellSize = {200, 100};
    group.spacing = {10, 20};
    group.padding = {10, 0, 10, 0};
    SceneObject* cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = &Element(grid, "Cell" + std::to_string(i), {1, 1});
    // The inactive cell leaves no hole: the third cell moves up into the second column, and only
    // the fifth starts a new row.
    cells[1]->SetActive(false);
    LayoutRebuilder::RebuildNow(RectOf(grid));
    // Three columns fit in 690; the four active cells take two rows.
    const float left = 190 + 10, top = 1310 - 10;
    // Three columns need 3 * 200 + 2 * 10 = 620, and a fourth would need 830. The second row's
    // lower edge is two cell heights and one gap down, 220 below the top.
    ExpectRect(At(*cells[0]), {left, top - 100, 200, 100});
    ExpectRect(At(*cells[2]), {left + 210, top - 100, 200, 100});
    ExpectRect(At(*cells[3]), {left + 420, top - 100, 200, 100});
    ExpectRect(At(*cells[4]), {left, top - 220, 200, 100});
}

TEST_F(LayoutTest, FitterSizesAHiddenListToItsContentAndTextHeightFollowsWidth) {
    SceneObject& list = Element(*canvas, "List", {600, 10});
    // With the pivot at the top edge, the list grows downwards when the fitter changes its height.
    RectOf(list).pivot = {0.5f, 1};
    auto& group = list.Add<VerticalLayoutGroup>();
    group.padding = {0, 0, 10, 10};
    group.spacing = 5;
    group.controlChildWidth = group.controlChildHeight = true;
    group.childForceExpandWidth = true;
    list.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    SceneObject& row = Child(list, "Row", 40, 110, 0, false);
    SceneObject& line = Element(list, "Line", {10, 10});
    Text& text = line.Add<Text>();
    text.fontSize = 40;
    text.text = std::string(40, 'x');  // wider than the list: it wraps
    // The list is hidden before it is ever laid out; a rebuild asked for directly must size it all
    // the same.
    list.SetActive(false);

    LayoutRebuilder::RebuildNow(RectOf(list));
    // Axis 1 is the height. It is asked for after the rebuild because it depends on where the text
    // wraps, and so on the width the group has given the line.
    float lineHeight = text.PreferredSize(1);
    // One line at size 40 is 48 high, so more than 60 means that the text has wrapped.
    EXPECT_GT(lineHeight, 40 * 1.5f);
    EXPECT_NEAR(RectOf(list).Size().y, 10 + 110 + 5 + lineHeight + 10, 0.01f);
    EXPECT_NEAR(RectOf(row).Size().x, 600, 0.01f);

    // Without the row its 110 goes and so does the gap of 5, since spacing is only put between
    // active children.
    row.SetActive(false);
    LayoutRebuilder::RebuildNow(RectOf(list));
    EXPECT_NEAR(RectOf(list).Size().y, 10 + lineHeight + 10, 0.01f);
}

TEST_F(LayoutTest, ShrinkToFitPicksTheLargestSizeThatFits) {
    SceneObject& label = Element(*canvas, "Label", {300, 60});
    Text& text = label.Add<Text>();
    text.shrinkToFit = true;
    // Wrapping is off, so the text has to fit on one line and its width limits the size as well as
    // its height.
    text.wrap = false;
    text.minSize = 30;
    text.maxSize = 80;
    text.text = "Short";
    // Height decides here: 1.2 lines of type fit 60 units at size 50.
    EXPECT_EQ(text.ShownSize(), 50);
    text.text = "A line far too long for this box";
    // The search stops at minSize for a line this long.
    EXPECT_EQ(text.ShownSize(), 30);
}

/// The estimate, counting what it is asked.
class CountingEngine final : public TextEngine {
public:
    // Keeps a reference to the caller's counter, which therefore has to exist for as long as the
    // engine is used. The reference also lets the const methods count.
    explicit CountingEngine(int& asked) : asked_(asked) {}
    void Layout(std::string_view text, const TextSettings& settings, Vec2 box,
                std::vector<TextGlyph>& out) const override {
        ++asked_;
        estimate_->Layout(text, settings, box, out);
    }
    Vec2 Measure(std::string_view text, const TextSettings& settings, float wrapWidth) const override {
        ++asked_;
        return estimate_->Measure(text, settings, wrapWidth);
    }

private:
    int& asked_;
    std::unique_ptr<TextEngine> estimate_ = TextEngine::Estimate();
};

// Frames that change nothing measure nothing, and whatever a text depends on
// that changes is measured afresh: the answers match a text never asked before.
TEST_F(LayoutTest, TextsAreMeasuredAgainOnlyWhenWhatTheyShowChanges) {
    int asked = 0;
    TextEngine::Install(std::make_unique<CountingEngine>(asked));
    // Builds the text under test and later the fresh ones to compare it with, so both begin with
    // the same fields and in the same place.
    auto label = [&](const char* name) -> Text& {
        SceneObject& object = Element(*canvas, name, {300, 60});
        Text& text = object.Add<Text>();
        text.shrinkToFit = true;
        text.minSize = 20;
        text.maxSize = 80;
        text.text = "Score 120";
        return text;
    };
    Text& text = label("Label");
    UiDrawList list;
    // The first build does the measuring; the frames counted below can then reuse its results.
    Canvas::BuildDrawList(list);
    const std::size_t quads = list.quads.size();
    // With no quads at all, the comparisons further down would pass without comparing anything.
    ASSERT_GT(quads, 0u);
    asked = 0;
    for (int frame = 0; frame < 3; ++frame) Canvas::BuildDrawList(list);
    EXPECT_EQ(asked, 0);
    // A fade changes the colour only: nothing is measured, the tint follows.
    text.color = Color::White().WithAlpha(0.5f);
    Canvas::BuildDrawList(list);
    EXPECT_EQ(asked, 1);  // the layout's glyphs carry the colour
    EXPECT_FLOAT_EQ(list.quads.back().colors[0].a, 0.5f);

    // The changes add up, as each is made to the same text after the ones before it. The fresh
    // text therefore copies every field that any of them touches; minSize is never changed and
    // stays 20 on both.
    const std::function<void(Text&)> changes[] = {
        [](Text& t) { t.text = "Score 120000 and more"; },
        [](Text& t) { t.wrap = !t.wrap; },
        [](Text& t) { t.maxSize = 40; },
        [](Text& t) {
            t.fontSize = 24;
            t.shrinkToFit = false;
        },
        [](Text& t) {
            RectOf(t.Object()).sizeDelta = {120, 200};
        },
        [](Text& t) {
            t.richText = false;
            t.text = "<color=red>Hot</color>";
        },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i](text);
        Canvas::BuildDrawList(list);
        // A copy is needed because the same list is built again with both texts in it.
        const UiDrawList changed = list;
        // A text of the same fields, asked for the first time.
        Text& fresh = label("Fresh");
        for (const Text* from : {&text}) {
            fresh.text = from->text;
            fresh.wrap = from->wrap;
            fresh.maxSize = from->maxSize;
            fresh.fontSize = from->fontSize;
            fresh.shrinkToFit = from->shrinkToFit;
            fresh.richText = from->richText;
            fresh.color = from->color;
            RectOf(fresh.Object()).sizeDelta = RectOf(from->Object()).sizeDelta;
        }
        // The sizes are asked for before the next draw list is built, so the fresh text works them
        // out from its fields alone.
        EXPECT_EQ(fresh.ShownSize(), text.ShownSize()) << i;
        EXPECT_EQ(fresh.PreferredSize(0), text.PreferredSize(0)) << i;
        EXPECT_EQ(fresh.PreferredSize(1), text.PreferredSize(1)) << i;
        Canvas::BuildDrawList(list);
        // Both texts are on the canvas now, the older one drawn first. Its quads fill the first
        // half of the list and the fresh one's the second, so quad q is compared with the one a
        // whole text further on.
        ASSERT_EQ(list.quads.size(), 2 * changed.quads.size()) << i;
        for (std::size_t q = 0; q < changed.quads.size(); ++q)
            EXPECT_EQ(list.quads[q].corners, list.quads[q + changed.quads.size()].corners) << i << " " << q;
        Destroy(fresh.Object());
        // The fresh text has to be gone before the next round, which counts on finding only the
        // first text when it builds its list.
        Runtime::Step();
    }
}

}  // namespace
}  // namespace eng
