/*
 * Checks how anchors, pivot, offset, size and a parent's scale combine into a world rectangle, and
 * that sizes are already right when a tree built from JSON wakes. The expected numbers are
 * measured from the fixture's canvas, whose centre is (540, 960). A small component records its
 * own size on waking, which shows what other components could read at that moment.
 */
#include "engine/scene/templates.h"
#include "engine/ui/ui_fixture.h"

namespace eng {
namespace {

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    };
    // The parent is 400 x 200 with its bottom-left corner at (340, 860).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        {"pivot at the corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {540, 960, 100, 50}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {630, 990, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {360, 870, 360, 180}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {340, 1000, 400, 60}},
    };
    SceneObject& parent = Element(*canvas, "Parent", {400, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& child = Element(parent, c.what, c.sizeDelta);
        RectTransform& rect = RectOf(child);
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchoredPosition;
        // In the top-right case the anchor is (740, 1060), the offset moves the pivot to (730,
        // 1040), and subtracting the 100 x 50 size gives (630, 990). Between spread anchors
        // sizeDelta is added to the span: 400 - 40 = 360.
        ExpectRect(rect.WorldRect(), c.expected);
    }
}

TEST_F(RectTransformTest, ScaleOfAParentShrinksAroundItsPivot) {
    SceneObject& parent = Element(*canvas, "Parent", {400, 200});
    SceneObject& child = Element(parent, "Child", {100, 100}, {100, 0});
    parent.SetLocalScale(0.5f);
    // Half scale turns the child's offset of 100 into 50 and its half-size of 50 into 25.
    ExpectRect(RectOf(child).WorldRect(), {540 + 50 - 25, 960 - 25, 50, 50});
}

/// Reads its own rectangle when it wakes.
class SizeReader final : public Component {
public:
    static void Describe(Schema<SizeReader>&) {}
    // No real size is negative, so this value surviving means Awake did not run.
    Vec2 seen{-1, -1};

private:
    void Awake() override { seen = RectOf(Object()).Size(); }
};
// The JSON below finds the component by this registered name.
const auto registeredReader = RegisterClass<SizeReader>("TestSizeReader");

TEST_F(RectTransformTest, SizesAreRightWhenALoadedTreeWakes) {
    auto document = JsonDocument::Parse(R"({
        "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        "children": {"Bar": {"components": {
            "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 0], "sizeDelta": [-80, 120]},
            "TestSizeReader": {}}}}
    })");
    // The panel fills the canvas, 1080 wide, so the bar measures 1080 - 80 = 1000 across. Its
    // anchors share one height, which leaves 0 + 120 upwards.
    SceneObject& panel = BuildNode(Runtime::Active(), canvas, "Panel", document.Root());
    EXPECT_EQ(panel.Find("Bar")->Get<SizeReader>()->seen, Vec2(1000, 120));
}

}  // namespace
}  // namespace eng
