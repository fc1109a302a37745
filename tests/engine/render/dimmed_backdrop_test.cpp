/*
 * Checks that a frame whose world lies under a translucent veil may start from kept pixels and
 * still look the same as one drawn whole. The fixture submits the veil and a card from a gather
 * listener, and reading a pixel draws a frame, so one sampling of three points is also three
 * draws. The tests compare such samples with keeping on and off, and use the count of kept pixels
 * to tell which way a frame was made.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/render_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/window.h"
#include "support/listener.h"

namespace eng {
namespace {

/// A bug in the world under a popup's dimmed backdrop, and a card over it.
class DimmedBackdrop : public testing::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        // A half height of 4 gives 240 layout units to a world unit. The bug's cell is one unit
        // wide with its pivot at the bottom, so at y -0.5 it is centred on (540, 960), the first
        // point read.
        Runtime::Active().CreateObject("Camera").Add<Camera>().halfHeight = 4;
        bug = &Runtime::Active().CreateObject("Bug").Add<SpriteRenderer>();
        bug->SetSprite(Sprite::Find("units/bug"));
        bug->Object().SetPosition(Vec2{0, -0.5f});
        bug->Values().SetFloat("_Frame", 4);
        // The callback holds `this`; the base teardown clears the gather listeners before the
        // fixture is destroyed.
        Graphics::OnGather.Add(&listener, [this](DrawFrame& frame) {
            if (!dimmed) return;
            Quad veil;
            veil.SetRect({0, 0, 1080, 1920});
            veil.SetColor(veilColor);
            frame.screen.Submit(veil, {0, 0});
            Quad card;
            card.SetRect({340, 100, 400, 300});
            card.SetColor(Color(1, 0.6f, 0.2f, 1));
            frame.screen.Submit(card, {0, 1});
        });
    }
    void TearDown() override {
        // Keeping and the clear colour are set through globals that outlive the fixture, so both
        // are put back even when a test stopped halfway.
        KeepUnderVeils(true);
        Graphics::SetClearColor(clear);
        DrawingFixture::TearDown();
    }

    /// One frame drawn: the bug's place, the card's and the empty ground's.
    std::vector<Color> Frame() {
        std::vector<Color> seen{window->ReadPixel({540, 960})};
        // Taken here, before the next read draws again and replaces the statistics. It therefore
        // tells how the first frame after a change was made, while the statistics left after the
        // call belong to the third.
        firstKept = Graphics::Stats().keptPixels;
        seen.push_back(window->ReadPixel({540, 250}));
        seen.push_back(window->ReadPixel({100, 1800}));
        return seen;
    }

    /// The same frame drawn whole, nothing kept.
    std::vector<Color> Whole() {
        KeepUnderVeils(false);
        std::vector<Color> seen = Frame();
        KeepUnderVeils(true);
        return seen;
    }

    test::Listener listener;
    // Read while the fixture is constructed, before a test can change it.
    const Color clear = Graphics::ClearColor();
    SpriteRenderer* bug = nullptr;
    bool dimmed = true;
    /// The pixels kept by the first of a `Frame`'s draws.
    int firstKept = 0;
    // At alpha 0.65 the veil leaves 0.35 of what is below: the bug's red of 120 becomes 42, plus
    // 0.05 * 255 * 0.65, about 8, so about 50.
    Color veilColor{0.05f, 0.03f, 0.12f, 0.65f};
};

// Each read draws the frame again: the first frame of a picture is drawn
// whole, the second is drawn and kept, the ones after start from it.
TEST_F(DimmedBackdrop, ThePictureUnderItIsKeptWhileItStaysTheSameAndTheFrameLooksAsOneDrawnWhole) {
    const std::vector<Color> whole = Whole();
    EXPECT_EQ(Graphics::Stats().keptPixels, 0);
    for (int frame = 0; frame < 4; ++frame) {
        const std::vector<Color> seen = Frame();
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(seen[i].r, whole[i].r) << frame << " " << i;
            EXPECT_EQ(seen[i].g, whole[i].g) << frame << " " << i;
            EXPECT_EQ(seen[i].b, whole[i].b) << frame << " " << i;
        }
    }
    EXPECT_GT(Graphics::Stats().keptPixels, 0) << "the world and the veil are not drawn again";
    // The dim is over the bug, the card over the dim.
    EXPECT_NEAR(whole[0].r * 255, 30 * 4 * 0.35f + 0.05f * 255 * 0.65f, 3);
    EXPECT_NEAR(whole[1].g, 0.6f, 0.01f);
}

// The comparison is exact on purpose: starting from kept pixels must not shift a colour even
// slightly. Both lists must hold the same points in the same order.
void ExpectSame(const std::vector<Color>& seen, const std::vector<Color>& whole, const char* what) {
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(seen[i].r, whole[i].r) << what << ", point " << i;
        EXPECT_EQ(seen[i].g, whole[i].g) << what << ", point " << i;
        EXPECT_EQ(seen[i].b, whole[i].b) << what << ", point " << i;
    }
}

TEST_F(DimmedBackdrop, AChangeUnderItIsDrawnAgainInItsRectangleAndAChangeOfItAllOver) {
    const int all = window->DrawableSize().x * window->DrawableSize().y;
    struct Change {
        const char* what;
        std::function<void()> make;
        /// Only the rectangle of the change is drawn again; otherwise the whole frame.
        bool mended;
    } changes[] = {
        {"the bug's frame", [&] { bug->Values().SetFloat("_Frame", 6); }, true},
        {"the bug gone from the middle",
         [&] {
             // The bug moves 480 layout units to the right, so the middle point now samples the
             // ground it left. The redrawn rectangle has to cover the old place, or the bug would
             // still show there.
             bug->Object().SetPosition(Vec2{2, -0.5f});
         },
         true},
        {"the bug back",
         [&] {
             bug->Object().SetPosition(Vec2{0, -0.5f});
         },
         true},
        {"the veil's colour", [&] { veilColor.a = 0.3f; }, false},
        {"the clear", [&] { Graphics::SetClearColor(Color(0.2f, 0.5f, 0.2f)); }, false},
    };
    for (const Change& change : changes) {
        // Its three draws are enough to have the picture kept again after the previous round's
        // whole drawing. The changes add up from round to round; none is undone but the bug's
        // move.
        Frame();
        ASSERT_EQ(Graphics::Stats().keptPixels, all) << change.what;
        change.make();
        const std::vector<Color> seen = Frame();
        if (change.mended) {
            EXPECT_GT(firstKept, 0) << change.what;
            EXPECT_LT(firstKept, all) << change.what;
        } else {
            EXPECT_EQ(firstKept, 0) << change.what;
        }
        EXPECT_EQ(Graphics::Stats().keptPixels, all) << change.what << ": kept again once it stands still";
        ExpectSame(seen, Whole(), change.what);
    }
}

TEST_F(DimmedBackdrop, AResizedWindowAndAClosedPopupShowTheirOwnPicture) {
    const Color before = Frame()[0];
    ASSERT_GT(Graphics::Stats().keptPixels, 0);
    SDL_Window* shown = SDL_GL_GetCurrentWindow();
    ASSERT_NE(shown, nullptr);
    SDL_SetWindowSize(shown, 300, 900);
    // The window has to take in the resize event before its drawable size is asked for.
    window->PumpEvents();
    ASSERT_EQ(window->DrawableSize().x, 300) << "the window could not be resized";
    const std::vector<Color> resized = Frame();
    EXPECT_GT(Graphics::Stats().keptPixels, 0);
    ExpectSame(resized, Whole(), "resized");
    EXPECT_NEAR(resized[0].r, before.r, 0.02f) << "the letterboxed picture shows the same bug";

    // Fills the kept picture again after the whole drawing, so that closing the popup happens
    // while there is an old dimmed picture that could wrongly be shown.
    Frame();
    dimmed = false;
    const Color open = Frame()[0];
    EXPECT_EQ(Graphics::Stats().keptPixels, 0);
    EXPECT_NEAR(open.r * 255, 30 * 4, 3) << "no dim is left on the world";
}

}  // namespace
}  // namespace eng
