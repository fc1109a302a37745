#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/render_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/window.h"

namespace eng {
namespace {

using Batching = testing::RenderFixture;

/// The batches of a frame that holds only what `submit` puts in its lists.
int BatchesOf(const std::function<void(DrawFrame&)>& submit) {
    int owner = 0;
    Graphics::OnGather.Add(&owner, submit);
    Graphics::BuildFrame();
    Graphics::OnGather.RemoveAll(&owner);
    return Graphics::Stats().batches;
}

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

// The frame finds its drawables by counts kept up to date as the tree
// changes; whatever the changes, it draws what a walk of the whole tree
// finds, in the same order.
TEST_F(Batching, DrawingFollowsTheTreeThroughMovesCopiesAndDestruction) {
    Scene& scene = Runtime::Active();
    Sprite plate = Sprite::Find("ui/kit/plate");
    int made = 0;
    auto sprite = [&](const char* name, SceneObject* parent) -> SceneObject& {
        SceneObject& object = scene.CreateObject(name, parent);
        object.SetPosition(Vec2{static_cast<float>(made++), 0});
        object.Add<SpriteRenderer>().SetSprite(plate);
        return object;
    };
    SceneObject& empty = scene.CreateObject("Empty");
    SceneObject& crowd = scene.CreateObject("Crowd");
    SceneObject& first = sprite("First", &crowd);
    SceneObject& second = sprite("Second", &crowd);
    SceneObject& leaf = sprite("Leaf", &second);
    SceneObject& loner = sprite("Loner", nullptr);
    SceneObject* deep[2] = {};

    auto drawn = [] {
        std::vector<long> xs;
        const DrawList& world = Graphics::Lists().world;
        for (std::size_t i = 0; i < world.Size(); ++i) xs.push_back(std::lround(world.At(i).origin.x));
        return xs;
    };
    auto walked = [&] {
        DrawFrame frame;
        for (Drawable* drawable : scene.FindObjectsOfType<Drawable>())
            if (drawable->IsActiveAndEnabled()) drawable->Draw(frame);
        frame.world.Sort();
        std::vector<long> xs;
        for (std::size_t i = 0; i < frame.world.Size(); ++i) xs.push_back(std::lround(frame.world.At(i).origin.x));
        return xs;
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"as built", [] {}},
        {"a drawing subtree moves under an empty branch", [&] { second.SetParent(&empty); }},
        {"a sprite is added to the empty branch", [&] { sprite("Late", &empty); }},
        {"the branch goes first", [&] { empty.SetAsFirstSibling(); }},
        {"a leaf moves to a root", [&] { leaf.SetParent(nullptr); }},
        {"a copy of the crowd",
         [&] {
             Instantiate(crowd).SetPosition(Vec2{50, 0});
         }},
        {"a frame in which nothing changes", [] {}},
        {"a sprite added to an object that drew nothing", [&] { crowd.Add<SpriteRenderer>().SetSprite(plate); }},
        {"a hidden branch", [&] { empty.SetActive(false); }},
        {"a disabled renderer", [&] { first.Get<SpriteRenderer>()->SetEnabled(false); }},
        {"a destroyed renderer", [&] { Destroy(*loner.Get<SpriteRenderer>()); }},
        {"a destroyed drawing object", [&] { Destroy(first); }},
        {"the branch shown again and its sprite moved back",
         [&] {
             empty.SetActive(true);
             leaf.SetParent(&second);
         }},
        // The branches above have each kept what they found: a change far
        // down must still reach the frame.
        {"sprites made two levels down",
         [&] {
             deep[0] = &sprite("Deep", &leaf);
             deep[1] = &sprite("Deeper", &leaf);
         }},
        {"a frame in which nothing changes again", [] {}},
        {"a sprite two levels down hidden", [&] { deep[0]->SetActive(false); }},
        {"it is shown again behind its sibling",
         [&] {
             deep[0]->SetActive(true);
             deep[1]->SetAsFirstSibling();
         }},
        {"a renderer two levels down destroyed", [&] { Destroy(*deep[1]->Get<SpriteRenderer>()); }},
        {"a hidden branch changed while hidden, then shown",
         [&] {
             second.SetActive(false);
             Runtime::Step();
             Graphics::BuildFrame();
             sprite("Unseen", deep[0]);
             second.SetActive(true);
         }},
        {"the crowd destroyed", [&] { Destroy(crowd); }},
    };
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        change();
        Runtime::Step();
        Graphics::BuildFrame();
        EXPECT_EQ(drawn(), walked());
    }
    EXPECT_FALSE(drawn().empty());
}

TEST_F(Batching, ASceneThatIsGoneDrawsNothing) {
    Sprite plate = Sprite::Find("ui/kit/plate");
    Runtime::Active().CreateObject("Plate").Add<SpriteRenderer>().SetSprite(plate);
    Graphics::BuildFrame();
    EXPECT_EQ(Graphics::Lists().world.Size(), 1u);
    Runtime::ResetActive();
    Graphics::BuildFrame();
    EXPECT_EQ(Graphics::Lists().world.Size(), 0u);
}

// Figures from two atlas pages sorted among each other: those that overlap
// nothing in between share a draw call; overlapping ones keep their order.
TEST_F(Batching, WorldQuadsJoinAnEarlierCallOfTheirTextureOnlyWhenNothingBetweenOverlapsThem) {
    const Texture& first = Texture::Create("page 0", {4, 4});
    const Texture& second = Texture::Create("page 1", {4, 4});
    struct Case {
        const char* name;
        float spacing;
        int batches;
        /// The squash the shader widens each quad by, about its centre.
        float squash = 0;
    };
    for (const Case& c : {Case{"apart", 3, 2}, Case{"overlapping", 0.5f, 8}, Case{"side by side", 1.05f, 2},
                          Case{"side by side, widened by the squash", 1.05f, 8, 0.3f}}) {
        SCOPED_TRACE(c.name);
        const auto submit = [&](DrawFrame& lists) {
            for (int i = 0; i < 8; ++i) {
                Quad quad;
                quad.SetRect({i * c.spacing, 0, 1, 1});
                quad.values.deformation = c.squash;
                quad.values.deformationAspect = 1;
                quad.texture = i % 2 ? &second : &first;
                lists.world.Submit(quad, {0, i});
            }
        };
        EXPECT_EQ(BatchesOf(submit), c.batches);
    }
}

// Cards, each a sliced frame under a picture under its text, and a badge
// (a kit plate and a word) over the picture's corner: a call per layer,
// whatever the number of cards, side by side or stacked, and however long
// their texts.
TEST_F(Batching, CardsTakeACallPerLayer) {
    const Texture& kit = Texture::Create("kit", {4, 4});
    const Texture& pictures = Texture::Create("pictures", {4, 4});
    const Texture& glyphs = Texture::Create("glyphs", {4, 4});
    struct Case {
        const char* name;
        Vec2 step;  // from one card to the next
        int lines;  // of twenty glyphs
        bool badge;
        int batches;
    };
    for (const Case& c :
         {Case{"a row, a word each", {260, 0}, 0, false, 3}, Case{"stacked, three lines each", {0, 320}, 3, false, 3},
          Case{"stacked, with badges", {0, 320}, 3, true, 5}}) {
        SCOPED_TRACE(c.name);
        const auto submit = [&](DrawFrame& lists) {
            int order = 0;
            for (int card = 0; card < 4; ++card) {
                const Vec2 at = c.step * static_cast<float>(card);
                auto put = [&](const Texture& texture, Rect rect) {
                    Quad quad;
                    quad.SetRect({at.x + rect.x, at.y + rect.y, rect.width, rect.height});
                    quad.texture = &texture;
                    lists.screen.Submit(quad, {0, order++});
                };
                for (int piece = 0; piece < 9; ++piece) put(kit, {(piece % 3) * 80.0f, (piece / 3) * 100.0f, 80, 100});
                put(pictures, {40, 120, 160, 160});
                if (c.lines == 0)
                    for (int glyph = 0; glyph < 6; ++glyph) put(glyphs, {20 + glyph * 30.0f, 20, 28, 40});
                for (int line = 0; line < c.lines; ++line)
                    for (int glyph = 0; glyph < 20; ++glyph)
                        put(glyphs, {220 + glyph * 16.0f, 30 + line * 40.0f, 15, 36});
                if (c.badge) {
                    put(kit, {160, 240, 80, 50});
                    for (int glyph = 0; glyph < 3; ++glyph) put(glyphs, {170 + glyph * 20.0f, 250, 18, 30});
                }
            }
        };
        EXPECT_EQ(BatchesOf(submit), c.batches);
    }
}

// A card scrolled out of a masked list draws nothing: it makes no call, and
// its page is not asked for.
TEST_F(Batching, AQuadWhollyOutsideItsClipMakesNoDrawCall) {
    const Texture& frame = Texture::Create("frame page", {4, 4});
    const Texture& card = Texture::Create("card page", {4, 4});
    struct Case {
        const char* name;
        Rect clip;
        int batches;
    };
    for (const Case& c : {Case{"beside the mask", {1.5f, 0, 2, 2}, 1}, Case{"reaching into it", {0.5f, 0.5f, 2, 2}, 2},
                          Case{"unmasked", NoClip, 2}}) {
        SCOPED_TRACE(c.name);
        const auto submit = [&](DrawFrame& lists) {
            Quad framed;
            framed.SetRect({10, 10, 1, 1});
            framed.texture = &frame;
            lists.screen.Submit(framed, {0, 0});
            Quad masked;
            masked.SetRect({0, 0, 1, 1});
            masked.texture = &card;
            masked.clip = c.clip;
            lists.screen.Submit(masked, {0, 1});
        };
        EXPECT_EQ(BatchesOf(submit), c.batches);
    }
}

// A sprite quad with no alpha at any corner draws nothing and takes no call;
// one corner with some alpha, or another material, and it is drawn.
TEST_F(Batching, AQuadWithNoAlphaAtAnyCornerMakesNoDrawCall) {
    const Texture& page = Texture::Create("overlay page", {4, 4});
    struct Case {
        const char* name;
        float corner;  // the alpha of one corner; the others have none
        const Material* material;
        int batches;
    };
    for (const Case& c : {Case{"faded out", 0, nullptr, 1}, Case{"one corner showing", 0.5f, nullptr, 2},
                          Case{"another material", 0, &Material::Find("GreyOut"), 2}}) {
        SCOPED_TRACE(c.name);
        const auto submit = [&](DrawFrame& lists) {
            Quad under;
            under.SetRect({0, 0, 1080, 1920});
            lists.screen.Submit(under, {0, 0});
            Quad overlay;
            overlay.SetRect({0, 0, 1080, 1920});
            overlay.texture = &page;
            overlay.material = c.material;
            overlay.SetColor(Color(0, 0, 0, 0));
            overlay.colors[2].a = c.corner;
            lists.screen.Submit(overlay, {0, 1});
        };
        EXPECT_EQ(BatchesOf(submit), c.batches);
    }
}

// In a frame of many batches the interface's runs of the sprite material one
// after another share a draw call across up to four pictures; another
// material, a fifth picture or a run that covers much of the picture starts
// the next; the world's runs keep a call each. A frame of few draws each run
// by a call of its own.
TEST_F(Batching, ConsecutiveRunsOfDifferentPicturesShareADrawCall) {
    std::vector<const Texture*> pages;
    for (int i = 0; i < 6; ++i) pages.push_back(&Texture::Create(fmt::format("page {}", i), {4, 4}));
    struct Case {
        const char* name;
        std::vector<int> runs;  // the page of each run; -1 is an additive run of page 0, 9 a panel of page 0
        int batches, drawCalls;
        bool world = false;
    };
    for (const Case& c :
         {Case{"four pictures", {0, 1, 2, 3}, 4, 1}, Case{"six pictures", {0, 1, 2, 3, 4, 5}, 6, 2},
          Case{"a picture again", {0, 1, 0, 2, 1, 3}, 6, 1}, Case{"another material between", {0, 1, -1, 2, 3}, 5, 3},
          Case{"a panel between", {0, 1, 9, 2, 3}, 5, 3}, Case{"in the world", {0, 1, 2, 3}, 4, 4, true}}) {
        SCOPED_TRACE(c.name);
        // More batches than draw a call each: the world's first, each its own.
        const int crowd = static_cast<int>(OwnCallsUpTo) + 1;
        const auto submit = [&](DrawFrame& lists) {
            for (int i = 0; i < crowd; ++i) {
                Quad quad;
                quad.SetRect({0, 0, 1, 1});
                quad.texture = pages[4 + i % 2];
                lists.world.Submit(quad, {-1, i});
            }
            int order = 0;
            for (int page : c.runs) {
                // Overlapping quads: each run stays where it is.
                Quad quad;
                const float side = c.world ? 1 : 100;  // a small share of either pass's view
                quad.SetRect(page == 9 ? Rect{0, 0, 1080, 1200} : Rect{0, 0, side, side});
                quad.texture = pages[page == 9 ? 0 : std::max(page, 0)];
                if (page < 0) quad.material = &Material::Find("Additive");
                (c.world ? lists.world : lists.screen).Submit(quad, {0, order++});
            }
        };
        EXPECT_EQ(BatchesOf(submit), crowd + c.batches);
        EXPECT_EQ(Graphics::Stats().drawCalls, crowd + c.drawCalls);
    }
    // A frame of few batches draws each by a call of its own.
    const auto few = [&](DrawFrame& lists) {
        for (int page = 0; page < 4; ++page) {
            Quad quad;
            quad.SetRect({0, 0, 100, 100});
            quad.texture = pages[page];
            lists.screen.Submit(quad, {0, page});
        }
    };
    EXPECT_EQ(BatchesOf(few), 4);
    EXPECT_EQ(Graphics::Stats().drawCalls, 4);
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
