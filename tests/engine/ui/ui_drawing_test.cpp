/*
 * Inspects the quads that the canvases produce, without rendering a picture. Sprite sizes come
 * from a stand-alone metrics hook, so no image file decides the results. The first two tests read
 * the UI draw list directly for slicing, fills, clipping, fading and gradients; the last builds a
 * whole frame and checks that screen and world canvases end up in separate lists.
 */
#include "engine/render/graphics.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/widgets/text.h"

namespace eng {
namespace {

class UiDrawingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A 100-unit sprite with 20-unit borders.
        Image::Metrics = [](const std::string&) { return Image::SpriteMetrics{{100, 100}, {20, 20, 20, 20}}; };
    }
    // The hook is static and would otherwise carry over into later tests of the process.
    void TearDown() override { Image::Metrics = nullptr; }

    // Builds a new list on every call, so changes made to an image since the last one show up.
    static UiDrawList Drawn() {
        UiDrawList list;
        Canvas::BuildDrawList(list);
        return list;
    }
};

TEST_F(UiDrawingTest, SlicedImagesKeepTheirBordersAndFillsCropTheSprite) {
    Image& image = *Touchable(*canvas, "Plate", {300, 200}).Get<Image>();
    image.sprite = "ui/kit/plate";
    image.type = ImageType::Sliced;
    UiDrawList list = Drawn();
    ASSERT_EQ(list.quads.size(), 9u);
    // Quads run from the bottom-left corner, with the centre piece at index 4. The plate starts at
    // (390, 860), so the centre starts 20 further in and measures 300 - 40 by 200 - 40.
    ExpectRect(list.quads[0].Bounds(), {390, 860, 20, 20});
    ExpectRect(list.quads[4].Bounds(), {410, 880, 260, 160});
    // A border of 20 on a 100-unit sprite ends at 0.2 of the texture, and the opposite one starts
    // at 0.8.
    EXPECT_EQ(list.quads[4].uv[0], Vec2(0.2f, 0.2f));
    EXPECT_EQ(list.quads[4].uv[2], Vec2(0.8f, 0.8f));
    // Too small for its borders: they shrink together.
    RectOf(image.Object()).sizeDelta = {20, 200};
    // Two 20-unit borders need 40 across but have 20, so both halve to 10. The height has room and
    // keeps its 20.
    ExpectRect(Drawn().quads[0].Bounds(), {530, 860, 10, 20});

    image.type = ImageType::Filled;
    RectOf(image.Object()).sizeDelta = {300, 200};
    // Origin 1 fills from the right: a quarter of 300 is 75, starting at 690 - 75 = 615, and the
    // texture is cropped to match from 0.75.
    image.fillOrigin = 1;
    image.SetFillAmount(0.25f);
    list = Drawn();
    ASSERT_EQ(list.quads.size(), 1u);
    ExpectRect(list.quads[0].Bounds(), {615, 860, 75, 200});
    EXPECT_EQ(list.quads[0].uv[0], Vec2(0.75f, 0));
    // Amounts are clamped to the range 0 to 1, and an amount of 0 emits no quad at all.
    image.SetFillAmount(-3);
    EXPECT_TRUE(Drawn().quads.empty());
    image.SetFillAmount(7);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);

    // A radial fill of a quarter is two eighths, clockwise from the top.
    image.fillMethod = FillMethod::Radial360;
    image.SetFillAmount(0.25f);
    list = Drawn();
    ASSERT_EQ(list.quads.size(), 2u);
    // A quarter turn from the top ends at the middle of the right edge, x = 540 + 150.
    EXPECT_EQ(list.quads[1].corners[2], Vec2(690, 960));
}

TEST_F(UiDrawingTest, GroupsFadeMasksClipAndGradientsBlend) {
    SceneObject& window = Element(*canvas, "Window", {400, 400});
    window.Add<RectMask>();
    window.Add<CanvasGroup>().alpha = 0.5f;
    Image& image = *Touchable(window, "Bar", {600, 100}).Get<Image>();
    image.color = Color::Red();
    image.gradient = GradientDirection::Horizontal;
    image.gradientColor = Color::Blue();
    UiDrawList list = Drawn();
    ASSERT_EQ(list.quads.size(), 1u);
    const UiQuad& quad = list.quads[0];
    EXPECT_TRUE(quad.clipped);
    // The clip is the 400-unit window around (540, 960), although the bar reaches 100 units past
    // it on both sides.
    ExpectRect(quad.clip, {340, 760, 400, 400});
    // The group's alpha multiplies both ends of the gradient; corner 0 is on the left and corner 2
    // on the right.
    EXPECT_EQ(quad.colors[0], Color(1, 0, 0, 0.5f));
    EXPECT_EQ(quad.colors[2], Color(0, 0, 1, 0.5f));
}

TEST_F(UiDrawingTest, ScreenAndWorldCanvasesReachTheDrawingLayer) {
    Touchable(*canvas, "Screen", {100, 100});
    SceneObject& bar = Runtime::Active().CreateObject("HealthBar");
    bar.SetPosition(Vec2{5, 3});
    RectOf(bar).sizeDelta = {2, 0.25f};
    bar.Add<Canvas>().space = CanvasSpace::World;
    // For a world canvas the size is in world units: 2 x 0.25 around (5, 3) gives corners (4,
    // 2.875) and (6, 3.125).
    bar.Add<Image>().color = Color::Green();
    // World canvases are not touched.
    EXPECT_EQ(EventSystem::ObjectsAt({5, 3}).size(), 0u);

    Graphics::BuildFrame();
    DrawFrame& frame = Graphics::Lists();
    ASSERT_EQ(frame.screen.Size(), 1u);
    ASSERT_EQ(frame.world.Size(), 1u);
    const Quad& world = frame.world.At(0);
    EXPECT_EQ(world.corners[0], Vec2(4, 2.875f));
    EXPECT_EQ(world.corners[2], Vec2(6, 3.125f));
    EXPECT_EQ(world.colors[0], Color::Green());
    // The screen quad stays in layout units: 540 - 50 and 960 - 50.
    EXPECT_EQ(frame.screen.At(0).corners[0], Vec2(490, 910));
}

}  // namespace
}  // namespace eng
