/*
 * Loads the widget gallery from its template and works through it by touch, as a player would,
 * then checks text and target sizes and can save pictures. SetUp listens to the log before it
 * instantiates the gallery, so warnings from loading land in problems along with later ones. The
 * tests reach objects by path through At and touch them through TapOn, which waits out the press
 * throttle first. The steps of the long touch test build on each other: a page must be showing
 * before its widgets can be tapped.
 */
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/window.h"
#include "engine/scene/templates.h"
#include "engine/ui/popup.h"
#include "engine/ui/rendered_text.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/dropdown.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/text.h"
#include "engine/ui/widgets/toggle.h"
#include "support/game_content.h"

namespace eng {
namespace {

/// The widget gallery, loaded through the real node loader from the kit templates.
class GalleryTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The listener goes in before the template is instantiated; added later, it would miss
        // what the loading itself reports.
        Log::OnMessage.Add(this, [this](LogLevel level, std::string_view message) {
            if (level >= LogLevel::Warning) problems.emplace_back(message);
        });
        gallery = &Instantiate(Templates::Get("ui/gallery"));
        // One step lets the new objects settle before a test reads their rectangles.
        Runtime::Step();
    }
    // The log's event outlives the test and the listener captures this, so it has to be removed
    // before the fixture goes.
    void TearDown() override { Log::OnMessage.RemoveAll(this); }

    // Throws on a wrong path, so the test fails with the path named instead of going through a
    // null pointer.
    SceneObject& At(const char* path) const {
        SceneObject* found = gallery->Find(path);
        if (!found) throw std::logic_error(std::string("no ") + path);
        return *found;
    }
    void TapOn(const char* path) {
        // Ten steps are more than the 0.1 s in which a second press is refused. They run before
        // the rectangle is read, so the tap goes to where the object is now.
        Runtime::Advance(10);
        Tap(RectOf(At(path)).WorldRect().Center());
    }

    SceneObject* gallery = nullptr;
    std::vector<std::string> problems;
};

TEST_F(GalleryTest, EveryWidgetWorksByTouch) {
    EXPECT_TRUE(At("Pages/Widgets").ActiveSelf());
    EXPECT_FALSE(At("Pages/List").ActiveSelf());

    Toggle& sound = *At("Pages/Widgets/Sound").Get<Toggle>();
    EXPECT_TRUE(sound.IsOn());
    // The tap lands on the box, a child of the object that holds the Toggle, and still switches
    // it.
    TapOn("Pages/Widgets/Sound/Box");
    EXPECT_FALSE(sound.IsOn());
    EXPECT_FALSE(At("Pages/Widgets/Sound/Box/Check").ActiveSelf());

    Slider& volume = *At("Pages/Widgets/Volume").Get<Slider>();
    Rect track = RectOf(At("Pages/Widgets/Volume")).WorldRect();
    Runtime::Advance(10);
    // A tap at 80 % of the track's width should set the slider to 0.8 without a drag.
    Tap({track.x + track.width * 0.8f, track.Center().y});
    EXPECT_NEAR(volume.Value(), 0.8f, 0.01f);

    Dropdown& quality = *At("Pages/Widgets/Quality").Get<Dropdown>();
    EXPECT_EQ(At("Pages/Widgets/Quality/Caption").Get<Text>()->text, "Medium");
    TapOn("Pages/Widgets/Quality");
    ASSERT_TRUE(quality.IsOpen());
    // The list opens on top of the widgets below it, one option per row.
    Runtime::Step();
    // While open, the list is found directly under the gallery and not under the dropdown. Once
    // closed it is found at its place below Quality again, inactive.
    SceneObject& third = *gallery->Find("List/Option 2");
    EXPECT_EQ(EventSystem::ObjectsAt(RectOf(third).WorldRect().Center()).front(), &third);
    // Options are numbered from 0, so this is the third row, and the value becomes 2.
    TapOn("List/Option 2");
    EXPECT_EQ(quality.Value(), 2);
    EXPECT_FALSE(quality.IsOpen());
    Runtime::Step();
    EXPECT_EQ(At("Pages/Widgets/Quality/Caption").Get<Text>()->text, "High");
    EXPECT_FALSE(At("Pages/Widgets/Quality/List").ActiveSelf());
    // Opened again, a touch beside the list closes it and picks nothing.
    TapOn("Pages/Widgets/Quality");
    ASSERT_TRUE(quality.IsOpen());
    Runtime::Step();
    TapOn("Header");
    EXPECT_FALSE(quality.IsOpen());
    EXPECT_EQ(quality.Value(), 2);
    EXPECT_FALSE(At("Pages/Widgets/Quality/List").ActiveSelf());

    InputField& name = *At("Pages/Widgets/Name").Get<InputField>();
    TapOn("Pages/Widgets/Name");
    // The queued events are handled in their order within one step: the backspace takes away the
    // exclamation mark and leaves the two-byte letter before it whole.
    Input::QueueText("Zoë!");
    Input::QueueKey(Key::Backspace);
    Input::QueueText("x");
    Runtime::Step();
    EXPECT_EQ(name.Value(), "Zoëx");
    EXPECT_FALSE(At("Pages/Widgets/Name/Placeholder").ActiveSelf());
    TapOn("Header");
    EXPECT_FALSE(name.Focused());

    int presses = 0;
    // The listener is added only to prove that it stays silent; the locked button must not call
    // it.
    At("Pages/Widgets/Locked").Get<Button>()->OnClick.Add(&presses, [&] { ++presses; });
    TapOn("Pages/Widgets/Locked");
    EXPECT_EQ(presses, 0);

    TapOn("Tabs/ListTab");
    EXPECT_FALSE(At("Pages/Widgets").ActiveSelf());
    ASSERT_TRUE(At("Pages/List").ActiveSelf());
    // The page has only just become active, and its layout needs a step before the content's
    // height is right.
    Runtime::Step();
    ScrollRect& list = *At("Pages/List").Get<ScrollRect>();
    // Twelve rows of 150, eleven gaps of 16 between them and 30 of padding at both ends make 2036.
    EXPECT_NEAR(RectOf(At("Pages/List/Content")).Size().y, 30 + 12 * 150 + 11 * 16 + 30, 0.01f);
    Runtime::Advance(10);
    Rect view = RectOf(At("Pages/List")).WorldRect();
    // Dragging far up runs the list to its end. The two seconds that follow let it come to rest,
    // and 0 is the normalized position of the bottom.
    Drag(view.Center(), view.Center() + Vec2{0, 2000}, 4);
    Runtime::Advance(120);
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 0, 0.01f);

    TapOn("Footer/OpenPopup");
    Popup* popup = Popups::Top();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Object().Name(), "GalleryPopup");
    // Half a second lets the popup finish opening before its Ok button is located and tapped; the
    // same wait afterwards lets it close and leave the stack.
    Runtime::Advance(30);
    Tap(RectOf(*popup->Object().Find("Panel/Ok")).WorldRect().Center());
    Runtime::Advance(30);
    EXPECT_EQ(Popups::Top(), nullptr);
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GalleryTest, TextIsLargeEnoughAndTouchTargetsAreBigEnough) {
    std::vector<Text*> texts;
    gallery->GetAllInChildren(texts);
    ASSERT_FALSE(texts.empty());
    // ShownSize is the size after any shrinking to fit, so a label squeezed below 30 is caught
    // even if its set size is larger.
    for (Text* text : texts) EXPECT_GE(text->ShownSize(), 30) << text->Object().Path();
    std::vector<Selectable*> widgets;
    gallery->GetAllInChildren(widgets);
    for (Selectable* widget : widgets) {
        Rect rect = RectOf(widget->Object()).WorldRect();
        // The shorter side counts: a wide but flat widget fails too.
        EXPECT_GE(std::min(rect.width, rect.height), 110) << widget->Object().Path();
    }
}

/// Pictures of the gallery, drawn by the real drawing layer with the game's kit
/// art, for a person to look at: set UI_PICTURES to a folder.
TEST_F(GalleryTest, Pictures) {
    const char* folder = std::getenv("UI_PICTURES");
    if (!folder) GTEST_SKIP() << "UI_PICTURES is not set";
    // The gallery's popup is read from the test content first; shaders come from the game's.
    Templates::Get("ui/popups/GalleryPopup");
    test::UseGameContent();
    // The atlases are read again after the content has been switched, so that sprites come from
    // the game's art.
    Atlases::Reload();
    TextEngine::Install(MakeRenderedTextEngine());
    auto window = Window::Open({.mode = WindowOptions::Mode::Offscreen});
    ASSERT_TRUE(window->CanDraw());
    // Draws the gallery as it stands and saves that frame. It runs no steps itself, so whatever a
    // picture should show has to be stepped into place first.
    auto shoot = [&](const std::string& name) {
        window->Present();
        EXPECT_TRUE(window->Screenshot(std::string(folder) + "/" + name + ".png"));
    };
    shoot("gallery_widgets");
    TapOn("Pages/Widgets/Quality");
    Runtime::Step();
    shoot("gallery_dropdown");
    TapOn("Pages/Widgets/Quality/Caption");
    TapOn("Tabs/ListTab");
    Runtime::Advance(2);
    shoot("gallery_list");
    TapOn("Footer/OpenPopup");
    // Four steps, about 0.07 s, catch the popup in the middle of its opening; the 30 after the
    // picture bring it to rest.
    Runtime::Advance(4);
    shoot("gallery_popup_springing");
    Runtime::Advance(30);
    shoot("gallery_popup");
    // The window goes before the problems are reported, so anything logged while it closes is
    // still counted.
    window.reset();
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace eng
