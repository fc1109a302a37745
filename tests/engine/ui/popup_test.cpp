/*
 * Follows popups from being fetched to being destroyed, using a journal of the lifecycle calls
 * they make. Journal components in the TestPopup content write their steps into one shared list,
 * and listeners and a routine in the tests add their own entries, so a single comparison shows the
 * order of everything. Popups::Get creates a popup, Show enables and animates it, and Hide closes
 * and finally destroys it. The tests run 30 steps, half a second, wherever an animation has to be
 * over.
 */
#include "engine/ui/popup.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/widgets/button.h"

namespace eng {
namespace {

// Shared by all the tests here, so SetUp empties it. Many tests clear it once more after fetching
// a popup, to drop the Awake entries.
std::vector<std::string> journal;

// Notes its lifecycle calls under its tag. With hideInEnable set it also hides the popup around it
// in the middle of being enabled, the awkward moment that one of the tests is about.
class Journal final : public Component {
public:
    std::string tag;
    bool hideInEnable = false;
    static void Describe(Schema<Journal>& schema) {
        schema.Field("tag", &Journal::tag).Field("hideInEnable", &Journal::hideInEnable);
    }

private:
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override {
        journal.push_back(tag + ".OnEnable");
        if (hideInEnable) Object().GetInParent<Popup>()->Hide();
    }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};
// Registered while the program starts, so that content naming TestJournal can be loaded by the
// time a test runs.
const auto registeredJournal = RegisterClass<Journal>("TestJournal");

/// Starts a routine that notes when it first runs past the popup's showing.
class Opener final : public Component {
public:
    static void Describe(Schema<Opener>&) {}
    void Watch(Popup& popup) { StartRoutine(WaitFor(popup)); }

private:
    // The routine holds the popup by reference while it is suspended, so the popup must still
    // exist when the wait ends.
    Routine WaitFor(Popup& popup) {
        journal.push_back("routine begins");
        co_await popup.UntilShown();
        journal.push_back("routine sees the popup");
    }
};
const auto registeredOpener = RegisterClass<Opener>("TestOpener");

class PopupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        journal.clear();
    }
    // Builds a draw list on the spot, so the answer fits the present state without a frame having
    // to run.
    static bool Drawn(const std::string& sprite) {
        UiDrawList list;
        Canvas::BuildDrawList(list);
        return !list.WithSprite(sprite).empty();
    }
    static void ShowFully(Popup& popup) {
        popup.Show();
        Runtime::Advance(30);
    }
};

TEST_F(PopupTest, FetchedPopupIsAwakeButWaitsForShowing) {
    Popup& popup = Popups::Get("TestPopup");
    Opener& opener = canvas->Add<Opener>();
    opener.Watch(popup);
    Runtime::Advance(3);
    // Fetching wakes the popup and its panel, the parent first, but neither is enabled. The
    // routine has started and is still waiting after three steps.
    EXPECT_EQ(journal, (std::vector<std::string>{"popup.Awake", "panel.Awake", "routine begins"}));
    EXPECT_FALSE(Drawn("ui/kit/panel_cream"));
    EXPECT_TRUE(EventSystem::ObjectsAt(Middle).empty());
    // Each fetch makes a popup of its own. The second one writes Awake entries too, which the
    // clear below removes.
    EXPECT_NE(&Popups::Get("TestPopup"), &popup);

    journal.clear();
    popup.Show();
    // The enable calls happen inside Show, before the next step; the waiting routine goes on only
    // in that step.
    EXPECT_EQ(journal, (std::vector<std::string>{"popup.OnEnable", "panel.OnEnable"}));
    Runtime::Step();
    EXPECT_EQ(journal.back(), "routine sees the popup");
    EXPECT_TRUE(Drawn("ui/kit/panel_cream"));
    // The dim backdrop covers the screen and takes the touches beside the panel.
    SceneObject& panel = *popup.Object().Find("Panel");
    // The panel springs open from a smaller scale and reaches 1 when the animation is over.
    EXPECT_LT(panel.LocalScale().x, 1);
    EXPECT_EQ(EventSystem::ObjectsAt({10, 10}), std::vector<SceneObject*>{popup.Object().Find("Backdrop")});
    Runtime::Advance(30);
    EXPECT_FALSE(popup.Animating());
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 1);
}

TEST_F(PopupTest, HidingRunsItsStepsInOrderOnce) {
    Popup& popup = Popups::Get("TestPopup");
    popup.OnHide.Add(&popup, [] { journal.push_back("hide event"); });
    popup.OnHideFinished.Add(&popup, [] { journal.push_back("listener"); });
    popup.SetOnHideFinished([](SceneObject&) { journal.push_back("replaced continuation"); });
    // There is one continuation, and setting it again replaces the first. OnHide and
    // OnHideFinished are events and keep their listeners.
    popup.SetOnHideFinished([](SceneObject& object) { journal.push_back("continuation of " + object.Name()); });
    ShowFully(popup);
    // The handle turns empty when the popup is destroyed, so it can be asked afterwards where a
    // plain reference could not be used.
    Ref<Popup> handle(popup);
    journal.clear();

    Vec2 close = RectOf(*popup.Object().Find("Panel/Close")).WorldRect().Center();
    Tap(close);  // the close button is bound to Hide in the popup's file
    EXPECT_EQ(journal, std::vector<std::string>{"hide event"});
    // A second Hide on a popup that is already hiding does nothing: the hide event stays alone in
    // the journal.
    popup.Hide();
    Runtime::Advance(5);
    Tap(close);  // no more input while hiding
    Runtime::Advance(30);
    EXPECT_FALSE(handle);
    // Listeners and then the continuation run after disabling but before destruction, which is why
    // the continuation can still read the object's name.
    EXPECT_EQ(journal, (std::vector<std::string>{"hide event", "popup.OnDisable", "panel.OnDisable", "listener",
                                                 "continuation of TestPopup", "popup.OnDestroy", "panel.OnDestroy"}));
    EXPECT_FALSE(handle);
}

TEST_F(PopupTest, PopupThatHidesInItsEnableStepIsDisabledOnce) {
    Popup& popup = Popups::Get("TestPopup");
    // Hide is now called from within Show, while the panel is being enabled. Enabling is completed
    // first, and each part is then disabled a single time.
    popup.Object().Find("Panel")->Get<Journal>()->hideInEnable = true;
    popup.OnHideFinished.Add(&popup, [] { journal.push_back("listener"); });
    journal.clear();
    popup.Show();
    Runtime::Advance(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"popup.OnEnable", "panel.OnEnable", "popup.OnDisable",
                                                 "panel.OnDisable", "listener", "popup.OnDestroy", "panel.OnDestroy"}));
}

TEST_F(PopupTest, PopupHiddenBeforeShowingNeverEnables) {
    Popup& popup = Popups::Get("TestPopup");
    bool continued = false;
    popup.SetOnHideFinished([&](SceneObject&) { continued = true; });
    journal.clear();
    popup.Hide();
    popup.Hide();
    Runtime::Step();
    EXPECT_TRUE(continued);
    // Without a showing there is no enabling or disabling to journal, yet the continuation runs
    // and the popup is destroyed, once for two calls of Hide.
    EXPECT_EQ(journal, (std::vector<std::string>{"popup.OnDestroy", "panel.OnDestroy"}));
}

TEST_F(PopupTest, NewestPopupIsOnTopAndTakesTheBackAction) {
    Popup& first = Popups::Get("TestPopup");
    Popup& second = Popups::Get("TestPopup");
    ShowFully(first);
    // Shown without waiting for its animation, because the first back key below has to arrive
    // while it is still running.
    second.Show();
    EXPECT_EQ(Popups::Top(), &second);
    EXPECT_EQ(Popups::Open(), (std::vector<Popup*>{&first, &second}));
    SceneObject& a = first.Object();
    SceneObject& b = second.Object();
    // Each popup's panel lies before its own backdrop, and the whole of the newer popup before the
    // older one.
    EXPECT_EQ(EventSystem::ObjectsAt(Middle),
              (std::vector<SceneObject*>{b.Find("Panel"), b.Find("Backdrop"), a.Find("Panel"), a.Find("Backdrop")}));

    // Refused while a popup animates.
    Input::QueueKey(Key::Back);
    Runtime::Step();
    EXPECT_FALSE(second.IsHiding());
    Runtime::Advance(30);
    Input::QueueKey(Key::Back);
    Runtime::Step();
    EXPECT_TRUE(second.IsHiding());
    EXPECT_FALSE(first.IsHiding());
    // Once the second popup has gone, the first is on top again and is the one to receive the back
    // key.
    Runtime::Advance(30);
    EXPECT_EQ(Popups::Top(), &first);

    // A popup that listens for the back action keeps itself open.
    int heard = 0;
    first.OnBack.Add(&first, [&] { ++heard; });
    Input::QueueKey(Key::Back);
    Runtime::Step();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(first.IsHiding());
}

TEST_F(PopupTest, PopupOverAnotherHidesThePanelBelowUntilItGoes) {
    Popup& first = Popups::Get("TestPopup");
    Popup& second = Popups::Get("TestPopup");
    // Which part is hidden under another popup depends on the panel field, set here by hand before
    // either is shown.
    for (Popup* popup : {&first, &second}) popup->panel = popup->Object().Find("Panel")->Get<RectTransform>();
    const auto panelAlpha = [](Popup& popup) {
        const auto* group = popup.Object().Find("Panel")->Get<CanvasGroup>();
        // A panel without a CanvasGroup has not been faded, so it counts as fully visible.
        return group ? group->alpha : 1.f;
    };
    ShowFully(first);
    EXPECT_EQ(panelAlpha(first), 1.f);
    ShowFully(second);
    EXPECT_EQ(panelAlpha(first), 0.f);
    EXPECT_EQ(panelAlpha(second), 1.f);

    second.Hide();
    Runtime::Advance(30);
    EXPECT_EQ(Popups::Top(), &first);
    EXPECT_EQ(panelAlpha(first), 1.f);

    // One that does not dim the screen leaves the one below as it is.
    Popup& light = Popups::Get("TestPopup");
    // Set before showing, so that the popup below is never asked to hide its panel.
    light.dim = false;
    ShowFully(light);
    EXPECT_EQ(panelAlpha(first), 1.f);
}

// A name without content is reported by an exception, so callers of Get receive a reference and
// have no null to check.
TEST_F(PopupTest, UnknownPopupIsAContentError) { EXPECT_THROW(Popups::Get("NoSuchPopup"), ContentError); }

}  // namespace
}  // namespace eng
