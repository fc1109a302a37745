/*
 * Drives the in-run tutorials by writing small JSON layouts, building a run on a chosen map,
 * sending gameplay events and taps by hand, and reading back steps, open panels and pause holders.
 * A test picks its map, builds the run and then instantiates a layout, because a tutorial soon
 * removes itself where the map is not its own. Time moves by frames through Wait and taps go
 * straight to the tutorial, so both can be placed just before or just after a lock ends. Static
 * events and the game clock's pause applicants are the state that ties these pieces together.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/device_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets/button.h"
#include "game/characters/character_factory.h"
#include "game/characters/input/virtual_joystick.h"
#include "game/characters/mech_controller.h"
#include "game/enemies/modes/beacon_part.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/run/run_fixture.h"
#include "game/run/tables/so_levels_data.h"
#include "game/run/tables/so_resume_gameplay_data.h"
#include "game/ui/run/hud/mech_button.h"
#include "game/ui/run/tutorials/beacon_tutorial.h"
#include "game/ui/run/tutorials/chapter_cero_tutorial.h"
#include "game/ui/run/tutorials/first_play.h"
#include "game/ui/run/tutorials/harvest_tutorial.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::Chapters;
using Brackenspire::Data::MapType;
using Gameplay::GameManager;
using Gameplay::GameTime;
using ModeTutorial = GameManager::ModeTutorial;

/// The fixture's run on a map of the test's choosing, with the run's
/// tutorials laid out plainly: panels are opacity groups, the rest bare.
class TutorialTest : public Gameplay::testing::RunFixture {
protected:
    // Writes the level table and one layout per tutorial, since the tests load both by path.
    // Components find their panels through paths relative to the root, so a renamed child must be
    // renamed in the component's fields too.
    void SetUp() override {
        RunFixture::SetUp();
        std::string levels =
            R"({"class": "SOLevelsData", "tutorial": {"Number": 1, "MapSize": [100, 100], "MapEndTime": 300,
            "maxEnemies": 0}, "chapters": [)";
        for (int i = 1; i <= 10; ++i)
            levels += (i > 1 ? ", " : "") + std::string(R"({"Number": )") + std::to_string(i) +
                      R"(, "MapSize": [100, 100], "MapEndTime": 300, "maxEnemies": 0})";
        Write("data/levels", levels + "]}");
        // The test's name goes into the UI layout paths, so two tests of this fixture never share
        // one; data/levels keeps a fixed path because Map and the layouts refer to it by that
        // name.
        suffix = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string group = R"({"active": false, "components": {"CanvasGroup": {"alpha": 0}}})";
        const std::string banners = R"({"active": false, "components": {"CanvasGroup": {}}, "children": {
            "A": {"components": {"CanvasGroup": {}}}, "B": {"components": {"CanvasGroup": {}}}}})";
        Write("ui/mech_" + suffix,
              R"({"components": {"MechButton": {"levelsData": "data/levels", "button": "./Button"}},
            "children": {"Button": {"components": {"Button": {}}}}})");
        Write("ui/chapter_" + suffix, R"({"components": {"ChapterCeroTutorial": {"levelsData": "data/levels",
            "background": "./Background", "tapToClose": "./Hint", "tutorialStartTime": 3, "mechButton": "./Mech",
            "lessons": [{"screen": "./S1", "group": "./B1", "banners": ["./B1/A", "./B1/B"]},
                {"screen": "./S2", "group": "./B2", "banners": ["./B2/A", "./B2/B"]},
                {"screen": "./S3", "group": "./B3", "banners": ["./B3/A", "./B3/B"]}]}},
            "children": {"Background": {"active": false}, "Hint": {"components": {"RectTransform": {}, "CanvasGroup": {"alpha": 0}}},
                "Mech": {"extends": "ui/mech_)" +
                                          suffix + R"("},
                "S1": )" + group + R"(, "S2": )" +
                                          group + R"(, "S3": )" + group + R"(, "B1": )" + banners + R"(, "B2": )" +
                                          banners + R"(, "B3": )" + banners + R"(}})");
        Write("ui/first_" + suffix, R"({"components": {"FirstPlay": {"content": "./Content", "joystick": "./Stick"}},
            "children": {"Content": {"active": false}, "Stick": {"components": {"VirtualJoystick": {}}}}})");
        const std::string panel = R"({"active": false})";
        // The panels are numbered by the step that opens them: signals is P2 and opens at step 2,
        // firstPartOnBeacon is P5 and opens at step 5. Steps 0 and 1 belong to the intro's screen
        // and banners.
        Write("ui/beacon_" + suffix,
              R"({"components": {"BeaconTutorial": {"background": "./Background", "tapToClose": "./Hint",
            "intro": {"screen": "./S", "group": "./B", "banners": ["./B/A", "./B/B"]},
            "signals": "./P2", "firstPartProgress": "./P3", "goBack": "./P4", "firstPartOnBeacon": "./P5",
            "firstPartCompleted": "./P6", "beaconDestroyed": "./P7"}},
            "children": {"Background": {"active": false}, "Hint": {"components": {"CanvasGroup": {"alpha": 0}}},
                "S": )" +
                  group + R"(, "B": )" + banners + R"(, "P2": )" + panel + R"(, "P3": )" + panel + R"(, "P4": )" +
                  panel + R"(, "P5": )" + panel + R"(, "P6": )" + panel + R"(, "P7": )" + panel + R"(}})");
        Write("ui/part_" + suffix, R"({"components": {"BeaconPart": {}}})");
        Write("ui/harvest_" + suffix,
              R"({"components": {"HarvestTutorial": {"background": "./Background", "tapToClose": "./Hint",
            "intro": {"screen": "./S", "group": "./B", "banners": ["./B/A", "./B/B"]}}},
            "children": {"Background": {"active": false}, "Hint": {"components": {"CanvasGroup": {"alpha": 0}}},
                "S": )" +
                  group + R"(, "B": )" + banners + R"(}})");
    }

    void TearDown() override {
        // OnTutorialStep is static and outlives the fixture, while the handler added under this
        // key captures a vector local to its test. Left in place, it would write through a
        // dangling reference the next time a tutorial reports a step.
        ChapterCeroTutorial::OnTutorialStep.RemoveAll(this);
        RunFixture::TearDown();
    }

    /// The next run plays `type` of `chapter`.
    static void Map(MapType type, Chapters chapter = Chapters::_01_TheBigCrash) {
        // SetMap changes the loaded levels asset, not a running game, so it has to come before the
        // Build that should use it.
        Assets::Load<Gameplay::SOLevelsData>("data/levels").SetMap(type, chapter);
    }

    // Opens a layout by its name without the suffix and returns the T on its root. The component
    // has to outlive the one step taken here, so a layout expected to remove itself is
    // instantiated directly instead.
    template <class T>
    T& Open(const std::string& layout) {
        SceneObject& made = Instantiate(Templates::Get(layout + "_" + suffix), nullptr);
        Runtime::Step();
        return *made.Get<T>();
    }

    static bool Held(GameTime::PauseApplicants applicant) {
        const auto& held = GameTime::Instance()->Applicants();
        return std::find(held.begin(), held.end(), applicant) != held.end();
    }
    // Reads the active flag and not the alpha, so a panel still fading in already counts as shown;
    // an unset reference counts as hidden.
    static bool Shown(const Ref<eng::CanvasGroup>& panel) { return panel && panel->Object().ActiveSelf(); }
    // Converts seconds to frames at sixty a second and adds one, so truncation cannot leave the
    // wait short: 2.5 seconds become 151 frames.
    static void Wait(float seconds) { Runtime::Advance(static_cast<int>(seconds * 60) + 1); }
    static void Tap(TapTutorial& tutorial) { tutorial.OnPointerUp(PointerData{}); }

    /// The beacon mode's own event for each moment; a part coming into play
    /// is a real part laid on the map.
    void Raise(BeaconTutorial::BeaconEvent event) {
        using E = BeaconTutorial::BeaconEvent;
        using Gameplay::BeaconPart;
        using Gameplay::BeaconZone;
        // Progress and completion of a part pass the part itself, so they need one to exist. They
        // reuse the last part laid down and create one just when there is none, whereas
        // PartAppeared creates a new part each time.
        const bool ofAPart = event == E::PartProgress || event == E::PartCompleted;
        if (event == E::PartAppeared || (ofAPart && !part)) {
            part = Instantiate(Templates::Get("ui/part_" + suffix), nullptr).Get<BeaconPart>();
            // Out of the player's reach, so that it is not being taken at once.
            part->Object().SetPosition(Vec3{40, 40, 0});
            Runtime::Step();
        }
        switch (event) {
            // Nothing is sent by hand here, because the part made above announces itself during
            // the step.
            case E::PartAppeared:
                break;
            case E::PartProgress:
                BeaconPart::OnBeaconProgress(*part);
                break;
            case E::PartCompleted:
                BeaconPart::OnBeaconCompleted(*part);
                break;
            case E::PartProgressAtBeacon:
                BeaconZone::OnBeaconPartProgress(1);
                break;
            case E::PartCompletedAtBeacon:
                BeaconZone::OnBeaconPartCompleted(1);
                break;
            case E::BeaconDestroyed:
                BeaconZone::OnBeaconDestroyed();
                break;
        }
    }

    std::string suffix;
    Ref<Gameplay::BeaconPart> part;
};

TEST_F(TutorialTest, TheRunControllerWaitsExactlyForTheMapsATutorialStarts) {
    using Case = std::tuple<MapType, Chapters, ModeTutorial>;
    // The two tutorial chapters appear again under challenge map types and expect None, so neither
    // the type nor the chapter may decide alone. The tutorial map itself also counts as None,
    // because no mode tutorial holds back its start.
    for (const auto& [type, chapter, expected] : {
             Case{MapType::Regular, Chapters::_09_TheBeaconOfTheCommunicationBlast, ModeTutorial::Beacon},
             Case{MapType::Regular, Chapters::_06_2Beacons2Comunications, ModeTutorial::Harvest},
             Case{MapType::Challenge, Chapters::_09_TheBeaconOfTheCommunicationBlast, ModeTutorial::None},
             Case{MapType::MegaChallenge, Chapters::_06_2Beacons2Comunications, ModeTutorial::None},
             Case{MapType::DailyChallenge, Chapters::_09_TheBeaconOfTheCommunicationBlast, ModeTutorial::None},
             Case{MapType::Regular, Chapters::_08_ZombieCity, ModeTutorial::None},
             Case{MapType::Tutorial, Chapters::None, ModeTutorial::None},
         }) {
        SCOPED_TRACE(std::string(NameOf(type)) + " " + std::string(NameOf(chapter)));
        Map(type, chapter);
        Build();
        EXPECT_EQ(Manager().TutorialOf(Manager().CurrentMap()), expected);
        EXPECT_EQ(Manager().IsGameStarted(), expected == ModeTutorial::None);

        // Each tutorial stays exactly where the run waits for it, and starts it once.
        int starts = 0;
        // Added after Build, so a map without a mode tutorial has already started and counts 0,
        // while a waiting map starts at the second tap and counts 1.
        GameManager::OnGameStarted.Add(this, [&](const GameManager::Map&) { ++starts; });
        Instantiate(Templates::Get("ui/beacon_" + suffix), nullptr);
        Instantiate(Templates::Get("ui/harvest_" + suffix), nullptr);
        Runtime::Advance(2);
        const auto beacons = Runtime::Active().FindObjectsOfType<BeaconTutorial>();
        const auto harvests = Runtime::Active().FindObjectsOfType<HarvestTutorial>();
        BeaconTutorial* beacon = beacons.empty() ? nullptr : beacons.front();
        HarvestTutorial* harvest = harvests.empty() ? nullptr : harvests.front();
        EXPECT_EQ(beacon != nullptr, expected == ModeTutorial::Beacon);
        EXPECT_EQ(harvest != nullptr, expected == ModeTutorial::Harvest);
        if (TapTutorial* waiting = beacon ? static_cast<TapTutorial*>(beacon) : harvest) {
            Wait(3.1f);
            Tap(*waiting);
            Wait(2);
            Tap(*waiting);
        }
        EXPECT_EQ(starts, expected == ModeTutorial::None ? 0 : 1);
        EXPECT_TRUE(Manager().IsGameStarted());
        EXPECT_FALSE(GameTime::Instance()->Paused());
        // The handler captures this round's counter by reference, so it must go before the next
        // round creates its own.
        GameManager::OnGameStarted.RemoveAll(this);
    }
}

// A lesson takes two steps, a screen and then its banners, so lesson i covers steps 2i and 2i + 1.
// Closing the first lesson leaves step 2, the second 4 and the third 6.
TEST_F(TutorialTest, TheTutorialMapsScreensComeAtTheirMomentsAndHoldTheClockUntilTappedPast) {
    Map(MapType::Tutorial, Chapters::None);
    Build();
    auto& tutorial = Open<ChapterCeroTutorial>("ui/chapter");
    std::vector<int> heard;
    ChapterCeroTutorial::OnTutorialStep.Add(this, [&](int step) { heard.push_back(step); });
    MechButton& mech = *tutorial.mechButton;

    Wait(2.5f);
    EXPECT_EQ(tutorial.Step(), -1);
    Wait(1);
    EXPECT_EQ(tutorial.Step(), 0);
    EXPECT_TRUE(Shown(tutorial.lessons[0].screen));
    EXPECT_TRUE(Held(GameTime::PauseApplicants::ChapterCeroTutorial));
    Tap(tutorial);
    EXPECT_TRUE(heard.empty()) << "taps during the fade-in are not taken";
    // The game clock is held, yet the fade still has to complete during this wait, so the
    // tutorial's fades must not be timed by game time.
    Wait(1.1f);
    Tap(tutorial);
    EXPECT_EQ(tutorial.Step(), 1);
    EXPECT_FALSE(Shown(tutorial.lessons[0].screen));
    EXPECT_TRUE(Shown(tutorial.lessons[0].group));
    EXPECT_TRUE(Held(GameTime::PauseApplicants::ChapterCeroTutorial)) << "the banners hold the clock too";
    Tap(tutorial);
    EXPECT_EQ(tutorial.Step(), 1) << "nor during the banners' reveal";
    Wait(1);
    Tap(tutorial);
    EXPECT_EQ(tutorial.Step(), 2);
    EXPECT_FALSE(GameTime::Instance()->Paused());
    EXPECT_TRUE(mech.button->Object().ActiveSelf()) << "the mech button is handed over";

    Gameplay::MechController::OnMechActivationUpdated(true);
    Wait(1);
    EXPECT_FALSE(Shown(tutorial.lessons[1].screen)) << "switching on says nothing";
    // No frame runs before the checks, so the screen and the pause have to be in place when the
    // event returns.
    Gameplay::MechController::OnMechActivationUpdated(false);
    EXPECT_TRUE(Shown(tutorial.lessons[1].screen));
    EXPECT_TRUE(GameTime::Instance()->Paused());
    Wait(1.1f);
    Tap(tutorial);
    Wait(1);
    Tap(tutorial);
    EXPECT_EQ(tutorial.Step(), 4);
    EXPECT_FALSE(GameTime::Instance()->Paused());

    Gameplay::CharacterFactory::OnEliteSpawned();
    // This gives 55 frames and the next wait 13 more, 68 in total, which puts the one-second mark
    // between the two checks.
    Wait(0.9f);
    EXPECT_FALSE(Shown(tutorial.lessons[2].screen)) << "the elite is given a second on screen first";
    Wait(0.2f);
    EXPECT_TRUE(Shown(tutorial.lessons[2].screen));
    Wait(1.1f);
    Tap(tutorial);
    // Another elite arrives while the third lesson's banners are up. The wait outlasts the
    // one-second delay, so a second opening would have surfaced before the closing tap.
    Gameplay::CharacterFactory::OnEliteSpawned();
    Wait(1.2f);
    Tap(tutorial);
    EXPECT_EQ(tutorial.Step(), 6);
    // A tap after the last lesson changes neither the step nor the list: six effective taps
    // reported steps 0 to 5, each as it was left.
    Tap(tutorial);
    EXPECT_EQ(tutorial.Step(), 6);
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(Held(GameTime::PauseApplicants::ChapterCeroTutorial)) << "every pause was given back";
    EXPECT_FALSE(GameTime::Instance()->Paused());
}

TEST_F(TutorialTest, TheFirstDragLetsTheTutorialRunGoAndOtherMapsHaveNeither) {
    Map(MapType::Tutorial, Chapters::None);
    Build();
    auto& first = Open<FirstPlay>("ui/first");
    EXPECT_TRUE(first.content->ActiveSelf());
    Wait(5);
    EXPECT_LT(Gameplay::GameNow(), 0.1f) << "held until the player moves";
    // A zero move must not count as a drag, so the hold is checked again half a second later
    // before a real push releases it.
    first.joystick->OnJoystickMove(Vec2{0, 0});
    Wait(0.5f);
    EXPECT_TRUE(Held(GameTime::PauseApplicants::FirstPlay));
    first.joystick->OnJoystickMove(Vec2{0.5f, 0});
    Runtime::Step();
    EXPECT_FALSE(Held(GameTime::PauseApplicants::FirstPlay));
    EXPECT_TRUE(Runtime::Active().FindObjectsOfType<FirstPlay>().empty());

    Map(MapType::Regular);
    Build();
    Instantiate(Templates::Get("ui/first_" + suffix), nullptr);
    Instantiate(Templates::Get("ui/chapter_" + suffix), nullptr);
    Runtime::Advance(2);
    EXPECT_TRUE(Runtime::Active().FindObjectsOfType<FirstPlay>().empty());
    EXPECT_TRUE(Runtime::Active().FindObjectsOfType<ChapterCeroTutorial>().empty());
    EXPECT_TRUE(Runtime::Active().FindObjectsOfType<MechButton>(true).empty());
    EXPECT_TRUE(GameTime::Instance()->Applicants().empty());
}

TEST_F(TutorialTest, TheDragHintFadesInAndOutOnceEveryTwoDurations) {
    // The fade follows a smooth curve, not a straight line. A time of 2.25 lies 0.25 into the
    // second cycle, where 3 × 0.25² − 2 × 0.25³ gives 0.15625; the other rows would fit a straight
    // line too, so this one pins the curve.
    for (const auto& [time, opacity] :
         {std::pair{0.0, 0.0f}, {0.5, 0.5f}, {1.0, 1.0f}, {1.5, 0.5f}, {2.0, 0.0f}, {2.25, 0.15625f}})
        EXPECT_NEAR(FirstPlay::TextOpacity(time, 1), opacity, 1e-5) << time;
}

TEST_F(TutorialTest, TheBeaconPanelsOpenOnlyAtTheMomentTheirStepWaitsFor) {
    Map(MapType::Regular, Chapters::_09_TheBeaconOfTheCommunicationBlast);
    Build();
    auto& beacon = Open<BeaconTutorial>("ui/beacon");
    EXPECT_FALSE(Manager().IsGameStarted());
    Wait(2.9f);
    Tap(beacon);
    EXPECT_EQ(beacon.Step(), 0) << "the intro takes no tap in its first three seconds";
    Wait(0.2f);
    Tap(beacon);
    Wait(1);
    Tap(beacon);
    EXPECT_TRUE(Manager().IsGameStarted()) << "the second tap starts the run";
    EXPECT_EQ(beacon.Step(), 2);

    using E = BeaconTutorial::BeaconEvent;
    // This event belongs to step 6; arriving at step 2 it must open nothing.
    Raise(E::PartCompletedAtBeacon);
    EXPECT_FALSE(beacon.signals->ActiveSelf()) << "not the moment step 2 waits for";
    Raise(E::PartAppeared);
    EXPECT_TRUE(beacon.signals->ActiveSelf());
    EXPECT_TRUE(GameTime::Instance()->Paused());
    Tap(beacon);
    EXPECT_EQ(beacon.Step(), 2) << "a panel takes taps half a second after it opens";
    Wait(0.6f);
    Tap(beacon);
    EXPECT_EQ(beacon.Step(), 3);
    EXPECT_FALSE(beacon.signals->ActiveSelf());
    EXPECT_FALSE(GameTime::Instance()->Paused());
    Raise(E::PartAppeared);
    EXPECT_FALSE(beacon.signals->ActiveSelf()) << "a second part explains nothing";
    EXPECT_FALSE(GameTime::Instance()->Paused());
    // The events follow the order of steps 3 to 7, and each tap moves on by one, ending at 8. An
    // event out of order would open nothing and fail the pause check.
    for (E event :
         {E::PartProgress, E::PartCompleted, E::PartProgressAtBeacon, E::PartCompletedAtBeacon, E::BeaconDestroyed}) {
        Raise(event);
        EXPECT_TRUE(GameTime::Instance()->Paused()) << static_cast<int>(event);
        Wait(0.6f);
        Tap(beacon);
    }
    EXPECT_EQ(beacon.Step(), 8);
    EXPECT_FALSE(beacon.Waiting());
    EXPECT_FALSE(GameTime::Instance()->Paused());
}

TEST_F(TutorialTest, AResumedModeLevelStartsAtOnceAndAStrayTapSkipsNoBeaconStep) {
    DeviceStore::Install(KeyValueStore::Open((root / "device.sqlite").string()));
    using E = BeaconTutorial::BeaconEvent;
    // A beacon level left at step 5, and a harvest level left under way.
    for (Chapters chapter : {Chapters::_09_TheBeaconOfTheCommunicationBlast, Chapters::_06_2Beacons2Comunications}) {
        SCOPED_TRACE(std::string(NameOf(chapter)));
        const bool beaconLevel = chapter == Chapters::_09_TheBeaconOfTheCommunicationBlast;
        Map(MapType::Regular, chapter);
        Build();
        TapTutorial& first = beaconLevel ? static_cast<TapTutorial&>(Open<BeaconTutorial>("ui/beacon"))
                                         : Open<HarvestTutorial>("ui/harvest");
        Wait(3.1f);
        Tap(first);
        Wait(1);
        Tap(first);
        if (beaconLevel) {
            auto& beacon = static_cast<BeaconTutorial&>(first);
            for (E event : {E::PartAppeared, E::PartProgress, E::PartCompleted}) {
                Raise(event);
                Wait(0.6f);
                Tap(beacon);
            }
            ASSERT_EQ(beacon.Step(), 5);
        }
        Wait(6);
        // The run is left by losing focus, without EndGame, so the next Build finds it unfinished
        // and reports Resumed().
        Runtime::NotifyFocus(false);
        Runtime::ResetActive();

        Build();
        ASSERT_TRUE(Manager().Resumed());
        EXPECT_FALSE(Manager().IsGameStarted());
        if (beaconLevel) {
            // Step 5 still has panels to come, so the beacon tutorial stays and Open can return
            // it. The harvest tutorial has just its intro, so on a resumed run it removes itself
            // and is instantiated directly.
            auto& beacon = Open<BeaconTutorial>("ui/beacon");
            EXPECT_TRUE(Manager().IsGameStarted()) << "no intro on a resumed run";
            EXPECT_EQ(beacon.Step(), 5);
            EXPECT_TRUE(beacon.TapLocked());
            Tap(beacon);
            EXPECT_EQ(beacon.Step(), 5) << "a stray tap skips nothing";
            EXPECT_FALSE(beacon.firstPartOnBeacon->ActiveSelf());
            // PartCompleted is step 4's event and already past, so the panel must stay closed
            // until PartProgressAtBeacon.
            Raise(E::PartCompleted);
            EXPECT_FALSE(beacon.firstPartOnBeacon->ActiveSelf());
            Raise(E::PartProgressAtBeacon);
            EXPECT_TRUE(beacon.firstPartOnBeacon->ActiveSelf());
            Wait(0.6f);
            Tap(beacon);
            EXPECT_EQ(beacon.Step(), 6);
        } else {
            Instantiate(Templates::Get("ui/harvest_" + suffix), nullptr);
            Runtime::Advance(2);
            EXPECT_TRUE(Manager().IsGameStarted());
            EXPECT_TRUE(Runtime::Active().FindObjectsOfType<HarvestTutorial>().empty()) << "its work is done";
        }
        EXPECT_FALSE(GameTime::Instance()->Paused());
        // Ending the run and deleting its saved entry keep the next chapter's first Build from
        // resuming this one.
        Manager().EndGame(true);
        Runtime::ResetActive();
        DeviceStore::Get().DeleteKey("ResumeData0");
    }
    DeviceStore::Uninstall();
}

}  // namespace
}  // namespace Drovenix::UI
