#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/window.h"

namespace eng {
namespace {

using Batching = testing::RenderFixture;

TEST_F(Batching, TwoThousandTintedAnimatedSpritesFromOneAtlasTakeAtMostThreeDrawCalls) {
    auto window = Window::Open({.mode = WindowOptions::Mode::Offscreen});
    ASSERT_TRUE(window->CanDraw());
    Scene& scene = Runtime::Active();
    scene.CreateObject("Camera").Add<Camera>();
    Sprite bug = Sprite::Find("units/bug");
    ASSERT_TRUE(bug);
    for (int i = 0; i < 2000; ++i) {
        SceneObject& unit = scene.CreateObject("Bug");
        unit.SetPosition(Vec2{(i % 50) * 0.27f - 6.6f, (i / 50) * 0.6f - 12});
        auto& renderer = unit.Add<SpriteRenderer>();
        renderer.SetSprite(bug);
        renderer.color = Color(1, (i % 7) / 7.0f, (i % 11) / 11.0f);
        renderer.order = -i;
        MaterialValues& values = renderer.Values();
        values.SetFloat("_Frame", i % 2 ? 0 : 4);
        values.SetFloat("_EndFrame", i % 2 ? 3 : 7);
        values.SetFloat("_FrameTime", 1 / 12.0f);
        values.SetFloat("_ElapsedTime", i * 0.01f);
        values.SetColor("_StateColor", i % 3 ? Color::White() : Color::Red());
    }
    Runtime::Step();
    window->Present();
    RecordProperty("drawCalls", Graphics::Stats().drawCalls);
    EXPECT_EQ(Graphics::Stats().quads, 2000);
    EXPECT_LE(Graphics::Stats().drawCalls, 3);
    EXPECT_GE(Graphics::Stats().drawCalls, 1);
}

TEST_F(Batching, SortingLayersComeFirstThenOrderThenSubmission) {
    Scene& scene = Runtime::Active();
    Sprite plate = Sprite::Find("ui/kit/plate");
    struct Entry {
        const char* name;
        const char* layer;
        int order;
    };
    const Entry entries[] = {{"front", "Foreground", -50},
                             {"late", "Default", 5},
                             {"first", "Default", 5},
                             {"back", "Background", 100},
                             {"low", "Default", -1}};
    std::vector<std::string> names;
    for (const Entry& entry : entries) {
        SceneObject& object = scene.CreateObject(entry.name);
        auto& renderer = object.Add<SpriteRenderer>();
        renderer.SetSprite(plate);
        renderer.SetSortingLayerName(entry.layer);
        renderer.order = entry.order;
        // The x position tells the quads apart afterwards.
        object.SetPosition(Vec2{static_cast<float>(names.size()), 0});
        names.push_back(entry.name);
    }
    Graphics::BuildFrame();
    const DrawList& world = Graphics::Lists().world;
    ASSERT_EQ(world.Size(), 5u);
    std::vector<std::string> drawn;
    for (std::size_t i = 0; i < world.Size(); ++i)
        drawn.push_back(names[static_cast<std::size_t>(std::lround(world.At(i).origin.x))]);
    EXPECT_EQ(drawn, (std::vector<std::string>{"back", "low", "late", "first", "front"}));
}

// Figures from two atlas pages sorted among each other: those that overlap
// nothing in between share a draw call; overlapping ones keep their order.
TEST_F(Batching, WorldQuadsJoinAnEarlierCallOfTheirTextureOnlyWhenNothingBetweenOverlapsThem) {
    const Texture& first = Texture::Create("page 0", {4, 4});
    const Texture& second = Texture::Create("page 1", {4, 4});
    struct Case {
        const char* name;
        float spacing;
        int drawCalls;
    };
    for (const Case& c : {Case{"apart", 3, 2}, Case{"overlapping", 0.5f, 8}}) {
        SCOPED_TRACE(c.name);
        const auto submit = [&](DrawFrame& lists) {
            for (int i = 0; i < 8; ++i) {
                Quad quad;
                quad.SetRect({i * c.spacing, 0, 1, 1});
                quad.texture = i % 2 ? &second : &first;
                lists.world.Submit(quad, {0, i});
            }
        };
        int owner = 0;
        Graphics::OnGather.Add(&owner, submit);
        Graphics::BuildFrame();
        Graphics::OnGather.RemoveAll(&owner);
        EXPECT_EQ(Graphics::Stats().drawCalls, c.drawCalls);
    }
}

TEST_F(Batching, UnknownSpriteInContentNamesThePlace) {
    SceneObject& object = Runtime::Active().CreateObject("Thing");
    auto& renderer = object.Add<SpriteRenderer>();
    JsonDocument document = JsonDocument::Parse(R"({"sprite": "units/nobody"})", "templates/thing.json");
    LoadContext context;
    try {
        SchemaOf<SpriteRenderer>().Read(&renderer, document.Root(), context, "SpriteRenderer");
        FAIL() << "an unknown sprite must be an error";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("units/nobody"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("templates/thing.json"), std::string::npos);
    }
}

// Data assets loaded before a reload of the atlases keep their sprites.
TEST_F(Batching, ASpriteTakenBeforeTheAtlasesAreReadAgainStaysValid) {
    Sprite bug = Sprite::Find("units/bug");
    ASSERT_TRUE(bug);
    Atlases::Reload();
    EXPECT_EQ(bug.Name(), "units/bug");
    EXPECT_EQ(bug.Cells(), (Vec2i{4, 2}));
    EXPECT_EQ(Sprite::Find("units/bug"), bug);
}

TEST_F(Batching, SheetMetadataWorksWithoutAWindow) {
    Sprite bug = Sprite::Find("units/bug");
    ASSERT_TRUE(bug);
    EXPECT_EQ(bug.Cells(), (Vec2i{4, 2}));
    EXPECT_EQ(bug.WorldSize(), (Vec2{1, 1}));
    Vec2i die;
    ASSERT_TRUE(bug.Clip("Die", die));
    EXPECT_EQ(die, (Vec2i{4, 7}));
    EXPECT_FALSE(bug.Clip("die", die));
    EXPECT_EQ(Atlases::InFolder("ui/inline"), (std::vector<std::string>{"ui/inline/0", "ui/inline/1"}));
}

}  // namespace
}  // namespace eng
