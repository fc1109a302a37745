#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_fixture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"

namespace eng {
namespace {

class Pages : public testing::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        Runtime::Active().CreateObject("Camera").Add<Camera>().halfHeight = 0.4f;
    }
    SceneObject& ShowBug() {
        SceneObject& object = Runtime::Active().CreateObject("Bug");
        auto& renderer = object.Add<SpriteRenderer>();
        renderer.SetSprite(Sprite::Find("units/bug"));
        object.SetPosition(Vec2{0, -0.5f});
        renderer.Values().SetFloat("_Frame", 4);
        return object;
    }
    float Red() { return window->ReadPixel({540, 960}).r * 255; }
    /// Draws `quad` as it is sent and whole, and expects the same picture at
    /// `points`, more than `least` of them showing the (green) bug. A quad
    /// whose corners differ in colour, by too little to see, is sent whole.
    void ExpectSentDrawsAsWhole(Quad quad, const std::vector<Vec2>& points, int least) {
        const auto picture = [&](bool whole) {
            if (whole) quad.colors[2].a = 0.9999f;
            int owner = 0;
            Graphics::OnGather.Add(&owner, [&](DrawFrame& lists) { lists.screen.Submit(quad, {0, 0}); });
            std::vector<Color> seen;
            for (Vec2 at : points) seen.push_back(window->ReadPixel(at));
            Graphics::OnGather.RemoveAll(&owner);
            return seen;
        };
        const std::vector<Color> sent = picture(false), whole = picture(true);
        int shown = 0;
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_NEAR(sent[i].r, whole[i].r, 0.02f) << i;
            EXPECT_NEAR(sent[i].g, whole[i].g, 0.02f) << i;
            EXPECT_NEAR(sent[i].b, whole[i].b, 0.02f) << i;
            shown += whole[i].g > 0.5f;
        }
        EXPECT_GT(shown, least) << "the bug is in the picture";
    }
};

// A scene change drops at once the pages the new scene's first frames did not
// draw, and keeps those they did; a dropped page is read again when drawn.
TEST_F(Pages, ASceneChangeDropsOnlyThePagesTheNewSceneDidNotDraw) {
    const std::size_t before = Texture::BytesOnCard();
    SceneObject& bug = ShowBug();
    ASSERT_NEAR(Red(), 120, 2);
    const std::size_t page = 128 * 64 * 4;
    EXPECT_EQ(Texture::BytesOnCard(), before + page);

    const std::uint64_t shown = Texture::FramesDrawn();
    Red();
    EXPECT_EQ(Texture::DropUnusedSince(shown), 0) << "drawn since: kept";
    EXPECT_EQ(Texture::BytesOnCard(), before + page);

    bug.SetActive(false);
    Red();
    const std::uint64_t changed = Texture::FramesDrawn();
    Red();
    Red();
    EXPECT_EQ(Texture::DropUnusedSince(changed), 1);
    EXPECT_EQ(Texture::BytesOnCard(), before);
    EXPECT_EQ(Texture::DropUnusedSince(changed), 0) << "nothing left of it to drop";

    ShowBug();
    EXPECT_NEAR(Red(), 120, 2) << "read again for its next draw";
    EXPECT_EQ(Texture::BytesOnCard(), before + page);
    EXPECT_EQ(Texture::BytesDecoded(), 0u) << "its decoded copy is gone once it is on the card";
}

// Sent at half, a page goes to the card a quarter of its size, each texel the
// mean of four weighted by their alpha (an odd edge repeats its texels).
// Turning it on or off takes the pages off the card; they come back at the
// new size when next drawn.
TEST_F(Pages, PagesSentAtHalfAreTheMeansOfFourTexelsAndComeBackAtTheNewSize) {
    struct Restore {
        ~Restore() { Texture::SendAtHalf(false); }
    } restore;
    const std::size_t before = Texture::BytesOnCard();
    ShowBug();
    ASSERT_NEAR(Red(), 120, 2);
    EXPECT_EQ(Texture::BytesOnCard(), before + 128 * 64 * 4);
    Texture::SendAtHalf(true);
    EXPECT_EQ(Texture::BytesOnCard(), before);
    EXPECT_NEAR(Red(), 120, 2) << "the bug's flat cell, read again at half";
    EXPECT_EQ(Texture::BytesOnCard(), before + 64 * 32 * 4);

    // Opaque blue beside a transparent red, then an odd column of green.
    const std::vector<std::uint8_t> rgba = {0, 0, 255, 255, 255, 0, 0,   0,   0, 255, 0, 255,
                                            0, 0, 255, 255, 0,   0, 255, 255, 0, 255, 0, 128};
    ASSERT_TRUE(WritePng(baked / "atlases" / "odd.png", {3, 2}, rgba));
    const Texture& odd = Texture::FromFile(baked / "atlases" / "odd.png");
    const PixelBytes& pixels = odd.Pixels();
    EXPECT_EQ(odd.Size(), (Vec2i{3, 2}));
    ASSERT_EQ(odd.CardSize(), (Vec2i{2, 1}));
    ASSERT_EQ(pixels.size(), 2u * 4);
    EXPECT_EQ(std::vector<int>(pixels.begin(), pixels.begin() + 4), (std::vector<int>{0, 0, 255, 191}))
        << "the transparent red leaves the blue as it is";
    EXPECT_EQ(std::vector<int>(pixels.begin() + 4, pixels.end()), (std::vector<int>{0, 255, 0, 192}));

    // A tile whose extruded edge shares a half texel with the padding: where
    // it is opaque is found on the whole picture, so it is drawn without
    // blending as the whole page would have it.
    std::vector<std::uint8_t> tile(4 * 2 * 4, 255);
    tile[3] = tile[4 * 4 + 3] = 0;
    ASSERT_TRUE(WritePng(baked / "atlases" / "tile.png", {4, 2}, tile));
    const Texture& edged = Texture::FromFile(baked / "atlases" / "tile.png");
    EXPECT_EQ(edged.Pixels()[3], 128) << "the half texel of the padding and the edge";
    EXPECT_TRUE(edged.Opaque().Covers({0.5f, 0, 0.5f, 1}));
    EXPECT_FALSE(edged.Opaque().Covers({0.25f, 0, 0.75f, 1})) << "a read reaching the padding itself";

    Texture::SendAtHalf(false);
    EXPECT_EQ(Texture::BytesOnCard(), before);
    EXPECT_NEAR(Red(), 120, 2);
    EXPECT_EQ(Texture::BytesOnCard(), before + 128 * 64 * 4);
}

TEST_F(Pages, TwoFramesIntoANewSceneTheOldScenesPagesAreOffTheCard) {
    const std::size_t before = Texture::BytesOnCard();
    SceneObject& old = ShowBug();
    Red();
    old.SetActive(false);
    Texture::SceneChanged();
    Red();
    EXPECT_GT(Texture::BytesOnCard(), before) << "one frame of the new scene";
    Red();
    EXPECT_EQ(Texture::BytesOnCard(), before);
}

// The logo asks for the menu's pages ahead; the login comes between: its
// scene change must not drop what is read for the scene after it.
TEST_F(Pages, APageAskedForAheadOutlivesASceneChangeUntilItIsDrawn) {
    Texture::ReadInBackground(true);
    struct Restore {
        ~Restore() { Texture::ReadInBackground(false); }
    } restore;
    const std::size_t before = Texture::BytesOnCard();
    Texture::Want(*Sprite::Find("units/bug").GetTexture());
    for (int tries = 0; tries < 1000 && Texture::BytesOnCard() == before; ++tries) {
        Red();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GT(Texture::BytesOnCard(), before) << "sent to the card undrawn";
    Texture::SceneChanged();
    for (int frame = 0; frame < 3; ++frame) Red();
    EXPECT_GT(Texture::BytesOnCard(), before) << "kept over a scene that does not draw it";

    SceneObject& bug = ShowBug();
    EXPECT_NEAR(Red(), 120, 2) << "on the card already: drawn in its first frame";
    bug.SetActive(false);
    Texture::SceneChanged();
    for (int frame = 0; frame < 3; ++frame) Red();
    EXPECT_EQ(Texture::BytesOnCard(), before) << "once drawn, it goes with its scene";
}

TEST_F(Pages, AScenesPagesDroppedWhileBeingReadInTheBackgroundComeBackWhenDrawn) {
    Texture::ReadInBackground(true);
    struct Restore {
        ~Restore() { Texture::ReadInBackground(false); }
    } restore;
    SceneObject& bug = ShowBug();
    Red();
    EXPECT_EQ(Texture::ReadsPending(), 1);
    // The scene goes before the page is on the card.
    bug.SetActive(false);
    Red();
    const std::uint64_t changed = Texture::FramesDrawn();
    Red();
    Texture::DropUnusedSince(changed);
    // A reading let finish after its page went counts no longer once it ends.
    for (int tries = 0; tries < 1000 && Texture::BytesDecoded() > 0; ++tries) Red();
    EXPECT_EQ(Texture::BytesDecoded(), 0u);
    ShowBug();
    float seen = 0;
    for (int tries = 0; tries < 1000 && std::abs(seen - 120) > 2; ++tries) seen = Red();
    EXPECT_NEAR(seen, 120, 2);
    EXPECT_EQ(Texture::ReadsPending(), 0);
    EXPECT_EQ(Texture::BytesDecoded(), 0u) << "nothing decoded is left waiting";
}

// A page bigger than one frame's share goes to the card in bands, giving back
// the memory of each band sent: what arrives on the card is still the whole picture.
TEST_F(Pages, ABigPageSentInBandsArrivesWhole) {
    const Vec2i size{1024, 2048};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x) * size.y * 4);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size.x + x) * 4];
            p[0] = static_cast<std::uint8_t>(y / 8), p[1] = 90, p[2] = static_cast<std::uint8_t>(x / 4), p[3] = 255;
        }
    ASSERT_TRUE(WritePng(baked / "atlases" / "big.png", size, rgba));
    std::ofstream(baked / "atlases" / "big.json") << R"({"image": "big.png", "size": [1024, 2048], "sprites": {
        "units/big": {"rect": [0, 0, 1024, 2048], "pivot": [0.5, 0.5], "ppu": 2560}}})";
    Atlases::Reload();
    Texture::ReadInBackground(true);
    struct Restore {
        ~Restore() { Texture::ReadInBackground(false); }
    } restore;
    // The page fills the view: 0.8 units high, as is the camera's view.
    auto& renderer = Runtime::Active().CreateObject("Big").Add<SpriteRenderer>();
    renderer.SetSprite(Sprite::Find("units/big"));
    const auto at = [&](float y) { return window->ReadPixel({540, y}); };
    for (int tries = 0; tries < 1000 && (at(960), Texture::ReadsPending() > 0); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(Texture::ReadsPending(), 0);
    // Layout y runs up from the bottom; the page's rows down from its top.
    for (float y : {1900.0f, 960.0f, 20.0f}) {
        const float row = (1920 - y) / 1920 * size.y;
        const Color seen = at(y);
        EXPECT_NEAR(seen.r * 255, row / 8, 3) << "at " << y;
        EXPECT_NEAR(seen.g * 255, 90, 3) << "at " << y;
    }
    EXPECT_EQ(Texture::BytesDecoded(), 0u);
}

TEST_F(Pages, APageThatCannotBeReadIsLoggedAndDrawnWhite) {
    const auto broken = baked / "atlases" / "broken.png";
    std::ofstream(broken) << "\x89PNG\r\n\x1a\n not a picture";
    const int errors = Log::ErrorCount();
    const Texture& texture = Texture::FromFile(broken, {2, 3});
    const PixelBytes& pixels = texture.Pixels();
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    ASSERT_EQ(pixels.size(), 2u * 3 * 4);
    for (std::uint8_t byte : pixels) EXPECT_EQ(byte, 255);
    Log::ForgetErrors();
}

TEST_F(Pages, ASizeIsReadFromTheFileWhenTheAtlasGivesNone) {
    const Texture& texture = Texture::FromFile(baked / "atlases" / "test.png");
    EXPECT_EQ(texture.Size(), (Vec2i{128, 64}));
    const PixelBytes& pixels = texture.Pixels();
    ASSERT_EQ(pixels.size(), 128u * 64 * 4);
    // Frame 4's cell, straight from the file: red 120, green 200, blue 135, opaque.
    const std::uint8_t* cell = &pixels[(static_cast<std::size_t>(20) * 128 + 8) * 4];
    EXPECT_EQ((std::vector<int>{cell[0], cell[1], cell[2], cell[3]}), (std::vector<int>{120, 200, 135, 255}));
}

/// A transparent RGBA picture whose alpha the test sets texel by texel, and
/// rects given in its texels.
struct AlphaPicture {
    explicit AlphaPicture(Vec2i s) : size(s), rgba(static_cast<std::size_t>(s.x) * s.y * 4, 0) {}
    void Alpha(int x, int y, std::uint8_t alpha) { rgba[(static_cast<std::size_t>(y) * size.x + x) * 4 + 3] = alpha; }
    void Fill(int x0, int y0, int x1, int y1, std::uint8_t alpha) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) Alpha(x, y, alpha);
    }
    Vec4 Texels(float x, float y, float w, float h) const {
        return Vec4{x / size.x, y / size.y, w / size.x, h / size.y};
    }
    Vec2i size;
    std::vector<std::uint8_t> rgba;
};

// Each row's runs of opaque texels answer for a rect grown by the half texel
// a linear read takes in: a hole, a translucent texel or a transparent
// neighbour within reach makes it not opaque.
TEST(OpaqueTexels, ARectIsOpaqueWhenEveryTexelALinearReadReachesIs) {
    // 32 x 8: columns 4 to 19 opaque, but for a hole at (12, 6) and a
    // translucent texel at (16, 1).
    AlphaPicture picture({32, 8});
    picture.Fill(4, 0, 19, 7, 255);
    picture.Alpha(12, 6, 0);
    picture.Alpha(16, 1, 254);
    const OpaqueTexels opaque(picture.rgba.data(), picture.size);
    struct Case {
        const char* name;
        Vec4 rect;
        bool covered;
    } cases[] = {
        {"inside the opaque columns, between the odd texels", picture.Texels(5, 3, 14, 2), true},
        {"reaching the hole", picture.Texels(5, 3, 14, 4), false},
        {"beside the translucent texel", picture.Texels(5, 0, 8, 2), true},
        {"over the translucent texel", picture.Texels(14, 0, 4, 2), false},
        {"edge on the opaque columns' edge: half a texel reads the transparent one", picture.Texels(4, 2, 4, 2), false},
        {"a texel in from the edge", picture.Texels(5, 2, 4, 2), true},
        {"wholly transparent", picture.Texels(22, 0, 6, 8), false},
    };
    for (const Case& c : cases) EXPECT_EQ(opaque.Covers(c.rect), c.covered) << c.name;
    // Asked again, from what it answered.
    EXPECT_TRUE(opaque.Covers(cases[0].rect));
    EXPECT_FALSE(OpaqueTexels().Covers({0, 0, 1, 1})) << "nothing known";
}

// The bounds of what a rect shows are those of its shown texels within a
// linear read's reach, grown by the read's half texel and one to spare, and
// kept within the rect.
TEST(ShownTexels, BoundsAreTheShownTexelsALinearReadReachesGrownByTheReadAndATexel) {
    // 32 x 8: a faint texel at (10, 2), the rest of columns 10 to 13, rows 2 to 4, solid.
    AlphaPicture picture({32, 8});
    picture.Fill(10, 2, 13, 4, 255);
    picture.Alpha(10, 2, 1);
    const ShownTexels shown(picture.rgba.data(), picture.size);
    struct Case {
        const char* name;
        Vec4 rect;
        Vec4 bounds;
    } cases[] = {
        {"the whole picture", picture.Texels(0, 0, 32, 8), picture.Texels(8.5f, 0.5f, 7, 6)},
        {"the left part, whose reads reach no shown texel", picture.Texels(0, 0, 9, 8), picture.Texels(0, 0, 0, 0)},
        {"the left part whose last read takes in half of column 10", picture.Texels(0, 0, 10, 8),
         picture.Texels(8.5f, 0.5f, 1.5f, 6)},
        {"a rect inside the shown texels", picture.Texels(11, 3, 1, 1), picture.Texels(11, 3, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec4 found = shown.Bounds(c.rect);
        EXPECT_NEAR(found.x, c.bounds.x, 1e-6f);
        EXPECT_NEAR(found.y, c.bounds.y, 1e-6f);
        EXPECT_NEAR(found.z, c.bounds.z, 1e-6f);
        EXPECT_NEAR(found.w, c.bounds.w, 1e-6f);
    }
    const Vec4 rect = picture.Texels(1, 1, 4, 4);
    EXPECT_EQ(ShownTexels().Bounds(rect).z, rect.z) << "nothing known: the rect itself";
}

// A sprite's quad is sent cut down to what its frames show: the picture is
// the one the whole quad gives, whatever frame the time picks, mirrored,
// turned, or for a part of the frame. The sheet's cells are a column of the
// bug's frames over as many transparent rows, so that half a cell is cut.
TEST_F(Pages, QuadsCutToWhatTheirFramesShowDrawThePictureTheWholeQuadsDo) {
    Graphics::SetClearColor(Color(1, 0, 0));
    const Sprite bug = Sprite::Find("units/bug");
    ASSERT_NEAR(bug.TextureRect().z, 0.5f, 1e-6f) << "the bug's frames fill the top half of the page's left half";
    struct Case {
        const char* name;
        std::array<Vec2, 4> corners;
        std::array<Vec2, 4> uv;
        float elapsed;
    } cases[] = {
        {"upright, the time past frame 2",
         {Vec2{100, 300}, Vec2{980, 300}, Vec2{980, 1600}, Vec2{100, 1600}},
         {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}},
         2.5f},
        {"mirrored",
         {Vec2{980, 300}, Vec2{100, 300}, Vec2{100, 1600}, Vec2{980, 1600}},
         {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}},
         1.2f},
        {"turned a quarter",
         {Vec2{980, 300}, Vec2{980, 1600}, Vec2{100, 1600}, Vec2{100, 300}},
         {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}},
         0.f},
        {"its right part, upside down",
         {Vec2{100, 300}, Vec2{980, 300}, Vec2{980, 1600}, Vec2{100, 1600}},
         {Vec2{0.6f, 0.2f}, Vec2{1, 0.2f}, Vec2{1, 1}, Vec2{0.6f, 1}},
         3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quad quad;
        quad.corners = c.corners;
        quad.uv = c.uv;
        quad.texture = bug.GetTexture();
        quad.values.sheet = {0, 0, 0.5f, 1};
        quad.values.cells = {4, 1};
        quad.values.frame = 0;
        quad.values.endFrame = 3;
        quad.values.frameTime = 1;
        quad.values.elapsed = c.elapsed;
        std::vector<Vec2> points;
        for (float y = 280; y <= 1620; y += 20) points.push_back({540, y});
        for (float x = 80; x <= 1000; x += 20) points.push_back({x, 950});
        ExpectSentDrawsAsWhole(quad, points, 10);
    }
}

// A quad across the edge of the view is sent cut to it: the picture is the
// one the whole quad gives, upright, mirrored, turned or squashed.
TEST_F(Pages, QuadsAcrossTheViewsEdgeDrawThePictureTheWholeQuadsDo) {
    Graphics::SetClearColor(Color(1, 0, 0));
    const Sprite bug = Sprite::Find("units/bug");
    struct Case {
        const char* name;
        std::array<Vec2, 4> corners;
        float squash;
    } cases[] = {
        {"upright, over the left and bottom edges",
         {Vec2{-700, -900}, Vec2{800, -900}, Vec2{800, 1200}, Vec2{-700, 1200}},
         0},
        {"mirrored, over the right edge", {Vec2{1600, 300}, Vec2{300, 300}, Vec2{300, 1600}, Vec2{1600, 1600}}, 0},
        {"turned a quarter, over the top edge", {Vec2{980, 900}, Vec2{980, 2600}, Vec2{100, 2600}, Vec2{100, 900}}, 0},
        {"squashed, over the left edge", {Vec2{-600, 300}, Vec2{700, 300}, Vec2{700, 1600}, Vec2{-600, 1600}}, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quad quad;
        quad.corners = c.corners;
        quad.origin = (c.corners[0] + c.corners[1]) * 0.5f;
        quad.texture = bug.GetTexture();
        quad.values.sheet = bug.TextureRect();
        quad.values.cells = {4, 2};
        quad.values.frame = 1;
        quad.values.deformation = c.squash;
        // Rows and columns along the view's edges and through its middle.
        std::vector<Vec2> points;
        for (float line : {10.f, 540.f, 1070.f})
            for (float y = 10; y <= 1910; y += 40) points.push_back({line, y});
        for (float line : {10.f, 960.f, 1910.f})
            for (float x = 10; x <= 1070; x += 40) points.push_back({x, line});
        ExpectSentDrawsAsWhole(quad, points, 20);
    }
}

// Opaque quads are drawn without blending, the rest blended over them: the
// picture is the same as blending every one would give.
TEST_F(Pages, OpaqueQuadsDrawnWithoutBlendingLeaveThePictureAsBlendingWould) {
    Graphics::SetClearColor(Color::Black());
    const Sprite bug = Sprite::Find("units/bug");
    auto quad = [](Color color, const Sprite* sprite = nullptr) {
        Quad made;
        made.SetRect({0, 0, 1080, 1920});
        made.SetColor(color);
        if (sprite) {
            made.texture = sprite->GetTexture();
            made.values.sheet = sprite->TextureRect();
            made.values.cells = {4, 2};
        }
        return made;
    };
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        Color seen;  // at the left edge: the bug's transparent border
    } cases[] = {
        {"a translucent colour over an opaque one",
         {quad(Color(1, 0, 0)), quad(Color(0, 0, 1, 0.5f))},
         Color(0.5f, 0, 0.5f)},
        {"a translucent colour alone, over the clear", {quad(Color(0, 0, 1, 0.5f))}, Color(0, 0, 0.5f)},
        {"a picture with transparent texels over a colour",
         {quad(Color(1, 0, 0)), quad(Color::White(), &bug)},
         Color(1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int owner = 0;
        Graphics::OnGather.Add(&owner, [&](DrawFrame& lists) {
            for (std::size_t i = 0; i < c.quads.size(); ++i) lists.screen.Submit(c.quads[i], {0, static_cast<int>(i)});
        });
        const Color seen = window->ReadPixel({20, 960});
        Graphics::OnGather.RemoveAll(&owner);
        EXPECT_NEAR(seen.r, c.seen.r, 0.02f);
        EXPECT_NEAR(seen.g, c.seen.g, 0.02f);
        EXPECT_NEAR(seen.b, c.seen.b, 0.02f);
    }
}

}  // namespace
}  // namespace eng
