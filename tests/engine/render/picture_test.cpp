/*
 * Draws scenes in an offscreen window and reads pixels back to check what the shaders, background
 * reading and draw calls make of them. The atlas paints each sheet frame with its own red, so one
 * pixel tells which frame was shown. Reading a pixel draws a frame, which is why the tests that
 * wait for a texture poll by reading. Quads submitted straight to the screen list come from gather
 * listeners, which run again for each of those frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "engine/animation/rig_renderer.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "support/listener.h"

namespace eng {
namespace {

using Picture = testing::DrawingFixture;

TEST_F(Picture, TheSheetShaderPicksFirstPlusElapsedOverFrameTimeLoopedOverTheClip) {
    // The view is only 0.8 units high and 0.45 wide, so it lies wholly inside the bug's one-unit
    // cell and the middle pixel is sure to hit the frame's paint.
    Runtime::Active().CreateObject("Camera").Add<Camera>().halfHeight = 0.4f;
    auto& renderer = Runtime::Active().CreateObject("Bug").Add<SpriteRenderer>();
    renderer.SetSprite(Sprite::Find("units/bug"));
    renderer.Object().SetPosition(Vec2{0, -0.5f});
    MaterialValues& values = renderer.Values();
    values.SetFloat("_Frame", 4);
    values.SetFloat("_EndFrame", 7);
    // The clip is frames 4 to 7, four long. At 0.25 s, 2 frame times have passed: 4 + 2 = 6. At
    // 0.45 s, 4 have passed, which wraps to 4; at 0.75 s, 7 leave a remainder of 3, so 7. A frame
    // time of zero holds the first frame whatever the elapsed time.
    struct Case {
        float frameTime, elapsed;
        int frame;
    } cases[] = {{0.1f, 0.25f, 6}, {0.1f, 0.45f, 4}, {0.1f, 0.75f, 7}, {0, 5, 4}};
    for (const Case& c : cases) {
        values.SetFloat("_FrameTime", c.frameTime);
        values.SetFloat("_ElapsedTime", c.elapsed);
        Color seen = window->ReadPixel({540, 960});
        // The fixture paints frame f with red 30 f.
        EXPECT_NEAR(seen.r * 255, 30 * c.frame, 2) << c.elapsed;
    }
}

TEST_F(Picture, ReadInTheBackgroundASheetIsLeftOutOfTheFramesBeforeItIsReadAndDrawnOnceItIs) {
    Texture::ReadInBackground(true);
    // A destructor puts immediate reading back however the body is left, while the window is still
    // open.
    struct Restore {
        ~Restore() { Texture::ReadInBackground(false); }
    } restore;
    Runtime::Active().CreateObject("Camera").Add<Camera>().halfHeight = 0.4f;
    auto& renderer = Runtime::Active().CreateObject("Bug").Add<SpriteRenderer>();
    renderer.SetSprite(Sprite::Find("units/bug"));
    renderer.Object().SetPosition(Vec2{0, -0.5f});
    renderer.Values().SetFloat("_Frame", 4);
    // Each call draws a new frame, so polling with it also gives the finished reading a chance to
    // reach the screen.
    const auto red = [&] { return window->ReadPixel({540, 960}).r * 255; };
    EXPECT_NEAR(red(), Graphics::ClearColor().r * 255, 2) << "the first frame does not wait for the reading";
    // The draw that left the sheet out is also what asked for it: one atlas image, one read.
    EXPECT_EQ(Texture::ReadsPending(), 1);
    float seen = 0;
    // Waits at least 10 seconds in all before giving up, and stops as soon as frame 4's red, 30 *
    // 4 = 120, shows.
    for (int tries = 0; tries < 1000; ++tries) {
        seen = red();
        if (std::abs(seen - 120) <= 2) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_NEAR(seen, 120, 2) << "drawn once it has been read";
    EXPECT_EQ(Texture::ReadsPending(), 0);
}

TEST_F(Picture, APictureAskedForAheadIsOnTheCardByItsFirstDraw) {
    Texture::ReadInBackground(true);
    struct Restore {
        ~Restore() { Texture::ReadInBackground(false); }
    } restore;
    Runtime::Active().CreateObject("Camera").Add<Camera>().halfHeight = 0.4f;
    Sprite bug = Sprite::Find("units/bug");
    // No object uses the sprite yet, so this request alone has to bring the texture in.
    Texture::Want(*bug.GetTexture());
    // Frames that draw nothing of it still read it and send it.
    for (int tries = 0; tries < 1000 && (window->ReadPixel({540, 960}), Texture::ReadsPending() > 0); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Stops here if the wait ran out, so that a slow read is not mistaken for a sheet missing from
    // its first frame.
    ASSERT_EQ(Texture::ReadsPending(), 0);
    // The renderer is made only now, which makes the read below the first frame that shows the
    // sheet.
    auto& renderer = Runtime::Active().CreateObject("Bug").Add<SpriteRenderer>();
    renderer.SetSprite(bug);
    renderer.Object().SetPosition(Vec2{0, -0.5f});
    renderer.Values().SetFloat("_Frame", 4);
    EXPECT_NEAR(window->ReadPixel({540, 960}).r * 255, 120, 2) << "drawn in the first frame that shows it";
}

// A draw call of plain quads takes a cheaper shader; one clipped or flashing
// quad in a call keeps the whole call on the full one, so its clip still
// cuts and its flash still shows beside plain neighbours.
TEST_F(Picture, ClipsAndFlashesShowWhateverTheirNeighboursInTheirDrawCall) {
    const Color red(1, 0, 0), blue(0, 0, 1);
    Graphics::SetClearColor(Color::Black());
    auto quad = [](Rect rect, Color color) {
        Quad made;
        made.SetRect(rect);
        made.SetColor(color);
        return made;
    };
    struct Case {
        const char* name;
        bool clipped, flashing;
        Color left, right;  // of the first quad, seen beside the second
    };
    // The flash is at time 0 of its duration, where 0.7 of the blue state colour is mixed with 0.3
    // of the quad's red. The clip ends at x 540, so the point at 810 falls to the black clear.
    for (const Case& c : {Case{"plain", false, false, red, red}, Case{"clipped", true, false, red, Color::Black()},
                          Case{"flashing", false, true, Color(0.3f, 0, 0.7f), Color(0.3f, 0, 0.7f)}}) {
        SCOPED_TRACE(c.name);
        // Its address is the key under which the listener is added and removed.
        int owner = 0;
        Graphics::OnGather.Add(&owner, [&](DrawFrame& lists) {
            Quad first = quad({0, 0, 1080, 960}, red);
            if (c.clipped) first.clip = {0, 0, 540, 1920};
            if (c.flashing) {
                first.values.stateColor = blue;
                first.values.stateDuration = 1;
                first.values.stateTime = 0;
            }
            lists.screen.Submit(first, {0, 0});
            lists.screen.Submit(quad({0, 960, 1080, 960}, red), {0, 1});
        });
        // The first two points lie in the lower quad on either side of x 540, the third in the
        // plain quad above it.
        const Color left = window->ReadPixel({270, 480}), right = window->ReadPixel({810, 480});
        const Color plain = window->ReadPixel({810, 1440});
        // The listener refers to this round's locals, so it must be gone before the round ends;
        // left in place, it would also add its quads to the next case.
        Graphics::OnGather.RemoveAll(&owner);
        EXPECT_NEAR(left.r, c.left.r, 0.02f);
        EXPECT_NEAR(left.b, c.left.b, 0.02f);
        EXPECT_NEAR(right.r, c.right.r, 0.02f);
        EXPECT_NEAR(right.b, c.right.b, 0.02f);
        EXPECT_NEAR(plain.r, 1, 0.02f) << "the plain neighbour";
        // Without this the test could pass with the two quads in separate calls, which would prove
        // nothing about neighbours sharing one.
        EXPECT_EQ(Graphics::Stats().drawCalls, 1);
    }
}

// A call of opaque white quads is drawn without their tint; one tinted quad
// among them has the call keep it.
TEST_F(Picture, ATintedQuadAmongWhiteOnesKeepsItsTint) {
    Graphics::SetClearColor(Color::Black());
    // The white pair is the case that may go without tint. Grey is there because its channels are
    // equal, as white's are, and yet it must still darken the quad.
    for (const Color second : {Color::White(), Color(1, 0, 0), Color(0.5f, 0.5f, 0.5f)}) {
        SCOPED_TRACE(fmt::format("second {} {} {} {}", second.r, second.g, second.b, second.a));
        int owner = 0;
        Graphics::OnGather.Add(&owner, [&](DrawFrame& lists) {
            Quad white, other;
            white.SetRect({0, 0, 1080, 960});
            white.SetColor(Color::White());
            other.SetRect({0, 960, 1080, 960});
            other.SetColor(second);
            lists.screen.Submit(white, {0, 0});
            lists.screen.Submit(other, {0, 1});
        });
        const Color first = window->ReadPixel({540, 480}), seen = window->ReadPixel({540, 1440});
        Graphics::OnGather.RemoveAll(&owner);
        EXPECT_NEAR(first.g, 1, 0.02f);
        // Over a black clear, blending leaves the colour times its alpha, so grey must read 0.5
        // and not 1.
        EXPECT_NEAR(seen.r, second.r * second.a, 0.02f);
        EXPECT_NEAR(seen.g, second.g * second.a, 0.02f);
        EXPECT_EQ(Graphics::Stats().drawCalls, 1);
    }
}

TEST_F(Picture, ASceneOfSpritesTextRigAndParticlesDraws) {
    // The fixture makes only the atlas folder, and a file stream does not create a missing one.
    std::filesystem::create_directories(baked / "rigs");
    // The stream is a temporary, closed at the end of this statement, so the rig is complete on
    // disk before it is asked for below.
    std::ofstream(baked / "rigs" / "walker.json") << R"({
        "bones": [{"name": "body", "parent": null, "position": [0, 0], "rotation": 0, "scale": [2, 2], "sprite": "ui/kit/plate", "order": 0},
                  {"name": "head", "parent": "body", "position": [0, 1], "rotation": 0, "scale": [0.8, 0.8], "sprite": "ui/inline/1", "order": 1}],
        "clips": {"Walk": {"length": 1, "loop": true, "tracks": {"head": {"rotation": [[0, -20], [0.5, 20], [1, -20]]}}}},
        "skins": {}})";
    Scene& scene = Runtime::Active();
    scene.CreateObject("Camera").Add<Camera>();
    for (int i = 0; i < 24; ++i) {
        auto& bug = scene.CreateObject("Bug").Add<SpriteRenderer>();
        bug.SetSprite(Sprite::Find("units/bug"));
        // Six columns by four rows, two units apart: x from -5 to 5, y from -9 to -3. The row
        // relies on integer division.
        bug.Object().SetPosition(Vec2{(i % 6) * 2.0f - 5, (i / 6) * 2.0f - 9});
        bug.Object().SetLocalScale(1.5f);
        bug.color = Color(1, 1 - (i % 4) * 0.2f, 1);
        bug.Values().SetFloat("_Frame", 0);
        bug.Values().SetFloat("_EndFrame", 7);
        bug.Values().SetFloat("_FrameTime", 0.1f);
        // With 0.1 s a frame, each bug starts about one frame further into the clip than the one
        // before.
        bug.Values().SetFloat("_ElapsedTime", i * 0.1f);
        if (i == 7) bug.Values().SetColor("_StateColor", Color::Red());
        if (i == 8) bug.Values().SetFloat("_Deformation", 0.3f);
    }
    auto& plate = scene.CreateObject("Plate").Add<SpriteRenderer>();
    plate.SetSprite(Sprite::Find("ui/kit/plate"));
    plate.drawMode = SpriteDrawMode::Sliced;
    // The plate's own size is one unit, 32 pixels at 32 to the unit; sliced drawing spreads it
    // over this size instead.
    plate.size = {8, 2};
    plate.Object().SetPosition(Vec2{0, 7});
    auto& grey = scene.CreateObject("Grey").Add<SpriteRenderer>();
    grey.SetSprite(Sprite::Find("ui/inline/1"));
    grey.SetMaterial("GreyOut");
    grey.Object().SetPosition(Vec2{4.5f, 3});
    grey.Object().SetLocalScale(2);

    SceneObject& walker = scene.CreateObject("Walker");
    walker.SetPosition(Vec2{-3, 2});
    auto& rig = walker.Add<RigRenderer>();
    rig.SetRig("walker");
    rig.SetAnimation("Walk", true);
    // The head swings from -20 to 20 degrees in the first half second, so a quarter second in it
    // is upright.
    rig.Advance(0.25f);

    SceneObject& sparks = scene.CreateObject("Sparks");
    sparks.SetPosition(Vec2{2, 1});
    auto& emitter = sparks.Add<ParticleEmitter>();
    emitter.sprite = Sprite::Find("ui/inline/0");
    emitter.burst = 40;
    emitter.speed = 4;
    emitter.gravity = {0, -6};
    emitter.startColor = Color(1, 0.8f, 0.2f, 1);
    emitter.endColor = Color(1, 0.2f, 0.1f, 0);
    SceneObject& comet = scene.CreateObject("Comet");
    auto& trail = comet.Add<TrailRenderer>();
    trail.startColor = Color::Cyan();
    trail.startWidth = 0.5f;
    // The trail needs its object moved between steps to gather points; the comet goes from x -5 to
    // 0.7 along a sine.
    for (int step = 0; step < 20; ++step) {
        comet.SetPosition(Vec2{-5 + step * 0.3f, -2 + std::sin(step * 0.4f)});
        Runtime::Step();
    }
    EXPECT_GT(emitter.Count(), 0u);
    EXPECT_GT(trail.PointCount(), 5u);

    TextStyle style;
    style.size = 64;
    style.outlineWidth = 6;
    TextLayout title = TextLayout::Build("<color=#ffd23c>Brackenspire</color> <sprite=1> 250", style, {1000, 120});
    // The same style goes on to the second text, which therefore keeps the outline width of 6.
    style.size = 40;
    style.align = TextAlign::Left;
    TextLayout body = TextLayout::Build(
        "Survivors <color=red>fight</color> bugs with <size=150%>junk</size> <sprite=0>", style, {500, 300});
    test::Listener listener;
    // The layouts are captured by reference and have to live until the screenshot below has been
    // drawn.
    Graphics::OnGather.Add(&listener, [&](DrawFrame& frame) {
        title.Submit(frame.screen, {40, 1720}, {0, 0});
        body.Submit(frame.screen, {40, 1380}, {0, 1});
    });
    ScreenEffect& fog = Graphics::Effect("CircleWarFog");
    fog.SetFloat("_CircleRadius", 0.45f);
    fog.SetFloat("_AspectRatio", 1920.0f / 1080.0f);

    // Written outside the baked folder, which teardown deletes, so the picture can still be looked
    // at after the run.
    auto path = std::filesystem::temp_directory_path() / "render_scene.png";
    ASSERT_TRUE(window->Screenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    // The effect is held by Graphics under its name and not by the scene, so the test removes it
    // itself.
    Graphics::RemoveEffect("CircleWarFog");
    // Catches trouble in drawing that was logged but did not throw.
    EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace eng
