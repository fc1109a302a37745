/*
 * Builds small interfaces from JSON text, taps them and checks which component methods their
 * buttons called. Counter is the usual target: its described methods take an int, a float, a
 * string, an enum or nothing, so the conversion of constants from the layout is covered too. The
 * fixture builds a panel under the test canvas and collects logged errors, which separates calls
 * that fail with a message from layouts that fail to load. The last test follows the same route
 * through to views, which a button switches by raising an event.
 */
#include "engine/core/log.h"
#include "engine/scene/templates.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/button.h"

namespace eng {
namespace {

// The enumerator names matter: a layout passes the text "Cheerful" and the call receives the
// value.
BRACKEN_ENUM(Mood, int, Calm, Cheerful)

/// Something a layout file can call.
class Counter final : public Component {
public:
    // Layouts reach the class only through the names given here: "count" can be set as a field,
    // and the methods can be named in onClick. mood and said are not described, so tests read them
    // directly.
    static void Describe(Schema<Counter>& schema) {
        schema.Field("count", &Counter::count)
            .Method("Add", &Counter::Add)
            .Method("Scale", &Counter::Scale)
            .Method("Say", &Counter::Say)
            .Method("Feel", &Counter::Feel)
            .Method("Reset", &Counter::Reset);
    }
    void Add(int amount) { count += amount; }
    // The cast drops the fraction: 5 * 1.5 = 7.5 becomes 7.
    void Scale(float factor) { count = static_cast<int>(static_cast<float>(count) * factor); }
    void Say(const std::string& word) { said.push_back(word); }
    void Feel(Mood value) { mood = value; }
    void Reset() { count = 0; }

    int count = 0;
    Mood mood = Mood::Calm;
    std::vector<std::string> said;
};
// Runs during static initialisation, before a test builds a layout; "TestCounter" is the name
// layouts use, not the class name.
const auto registeredCounter = RegisterClass<Counter>("TestCounter");

class ButtonCallsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Log::OnMessage.Add(this, [this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override { Log::OnMessage.RemoveAll(this); }

    // The parsed document is a member and so outlives this call; a second Build within one test
    // replaces it.
    SceneObject& Build(const char* text) {
        document = JsonDocument::Parse(text);
        return BuildNode(Runtime::Active(), canvas, "Panel", document.Root());
    }

    JsonDocument document;
    std::vector<std::string> errors;
};

// The numbers prove the order. Count starts at 1, Add makes it 5 and Scale makes it 7; scaling
// first would give 1 and then 5. Targets are paths from the button's own object, so ".." is the
// panel, while a leading slash starts at the top of the scene.
TEST_F(ButtonCallsTest, CallsBoundInTheLayoutRunInOrderWithTheirConstants) {
    SceneObject& panel = Build(R"({
        "components": {"RectTransform": {"sizeDelta": [800, 800]}, "TestCounter": {"count": 1}},
        "children": {
            "Other": {"components": {"TestCounter": {}}},
            "Go": {"components": {
                "RectTransform": {"sizeDelta": [300, 120]},
                "Image": {},
                "Button": {"onClick": [
                    {"target": "..", "method": "Add", "arg": 4},
                    {"target": "..", "method": "Scale", "arg": 1.5},
                    {"target": "../Other", "method": "Say", "arg": "hello"},
                    {"target": "/Canvas/Panel", "method": "Feel", "arg": "Cheerful"},
                    {"target": "../Other", "method": "Add", "arg": 2}
                ]}}}
        }
    })");
    Counter& own = *panel.Get<Counter>();
    Counter& other = *panel.Find("Other")->Get<Counter>();
    std::vector<std::string> order;
    // Added after the layout was built, yet it must see the count still at 1: listeners added in
    // code run before the calls from the layout.
    panel.Find("Go")->Get<Button>()->OnClick.Add(
        &own, [&] { order.push_back("code first, count " + std::to_string(own.count)); });

    Tap(Middle);
    EXPECT_EQ(order, std::vector<std::string>{"code first, count 1"});
    EXPECT_EQ(own.count, 7);
    EXPECT_EQ(own.mood, Mood::Cheerful);
    EXPECT_EQ(other.said, std::vector<std::string>{"hello"});
    EXPECT_EQ(other.count, 2);
    EXPECT_TRUE(errors.empty());
}

// Without a "target" a call goes to the button's own object. A copy that kept the source's binding
// would raise the panel's count instead of its own.
TEST_F(ButtonCallsTest, CopiesOfAButtonCallTheirOwnTargets) {
    SceneObject& panel = Build(R"({
        "components": {"RectTransform": {"sizeDelta": [300, 120]}, "TestCounter": {},
                       "Image": {}, "Button": {"onClick": [{"method": "Add", "arg": 1}]}}
    })");
    SceneObject& copy = Instantiate(panel, canvas);
    // Both buttons are 120 high, so a shift of 400 keeps them apart and the tap can hit only the
    // copy.
    RectOf(copy).anchoredPosition = {0, 400};
    Tap(Middle + Vec2{0, 400});
    EXPECT_EQ(copy.Get<Counter>()->count, 1);
    EXPECT_EQ(panel.Get<Counter>()->count, 0);
}

// An undescribed method and an argument that is no number are each logged and skipped, in layout
// order, and the third call still brings the count to 3. The layout itself loads.
TEST_F(ButtonCallsTest, CallsThatCannotRunAreLoggedAndTheRestGoOn) {
    SceneObject& panel = Build(R"({
        "components": {"RectTransform": {"sizeDelta": [300, 120]}, "TestCounter": {},
                       "Image": {}, "Button": {"onClick": [
                           {"method": "Jump"},
                           {"method": "Add", "arg": "lots"},
                           {"method": "Add", "arg": 3}]}}
    })");
    Tap(Middle);
    EXPECT_EQ(panel.Get<Counter>()->count, 3);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Jump"), std::string::npos);
    EXPECT_NE(errors[1].find("lots"), std::string::npos);
}

TEST_F(ButtonCallsTest, UnknownTargetFailsTheLoadNamingThePlace) {
    // Unlike an unknown method, a target path that leads nowhere stops the build with an
    // exception.
    EXPECT_THROW(Build(R"({"components": {"Button": {"onClick": [{"target": "../Nowhere", "method": "Hide"}]}}})"),
                 ContentError);
}

// The button sits beside the views, not inside one, so it stays usable whichever view is showing.
// Its call names no target and so reaches the ViewEventSender on the same object.
TEST_F(ButtonCallsTest, ViewsSwitchByEventAndHideWhenTheSceneStarts) {
    SceneObject& menu = Build(R"({
        "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        "children": {
            "Main": {"components": {"View": {"events": ["ToMain"], "initial": true}}},
            "Shop": {"components": {"View": {"events": ["ToShop"]}, "TestCounter": {}}},
            "Settings": {"components": {"View": {"events": ["ToSettings"]}}},
            "Go": {"components": {"RectTransform": {"sizeDelta": [300, 120]}, "Image": {},
                                  "ViewEventSender": {},
                                  "Button": {"onClick": [{"method": "Raise", "arg": "ToShop"}]}}}
        }
    })");
    SceneObject& main = *menu.Find("Main");
    SceneObject& shop = *menu.Find("Shop");
    // Created enabled: the shop woke and set itself up before it was hidden.
    EXPECT_TRUE(shop.Get<Counter>()->IsActiveAndEnabled());
    // The first step settles the views: the one marked "initial" stays and becomes current, the
    // other two are hidden. Hiding only deactivates them, so the references taken above stay good
    // when the shop is shown later.
    Runtime::Step();
    EXPECT_TRUE(main.ActiveSelf());
    EXPECT_FALSE(shop.ActiveSelf());
    EXPECT_FALSE(menu.Find("Settings")->ActiveSelf());
    EXPECT_EQ(Views::Current(), main.Get<View>());

    Tap(Middle);
    EXPECT_TRUE(shop.ActiveSelf());
    EXPECT_FALSE(main.ActiveSelf());
    EXPECT_EQ(Views::Current(), shop.Get<View>());

    int backs = 0;
    // The handler itself raises the event that leads back to the main view. One key press must
    // reach it exactly once.
    shop.Get<View>()->OnBack.Add(&backs, [&] {
        ++backs;
        Views::Raise("ToMain");
    });
    Runtime::Advance(10);
    Input::QueueKey(Key::Back);
    Runtime::Step();
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(main.ActiveSelf());
    EXPECT_FALSE(shop.ActiveSelf());
}

}  // namespace
}  // namespace eng
