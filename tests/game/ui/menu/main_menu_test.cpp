/*
 * Checks the main menu, from its small text and number helpers to whole visits on the built scene.
 * The helper and chapter table tests need no scene. The others open the menu over a fresh profile
 * and a temporary store, advance frames so that popups, fades and videos can play out, and then
 * read objects, wallet and queue. One second is 60 frames, and most waits are chosen to outlast an
 * animation. Tests that set the online clock let go of it again, because it is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "engine/assets/content.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite.h"
#include "engine/render/window.h"
#include "engine/storage/device_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/popup.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/app_state.h"
#include "game/common/online_date_time.h"
#include "game/data/catalogues/so_levels_ui.h"
#include "game/data/so_text.h"
#include "game/data/user/challenges/so_challenges.h"
#include "game/data/user/offers/so_benefits.h"
#include "game/data/user/so_energy.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/shop/so_rewarded_ad.h"
#include "game/ui/events/challenges/challenge_cards.h"
#include "game/ui/events/challenges/daily_challenge.h"
#include "game/ui/menu/generic_popup.h"
#include "game/ui/menu/main/buttons_unlocker.h"
#include "game/ui/menu/main/day_countdown.h"
#include "game/ui/menu/main/energy_charger.h"
#include "game/ui/menu/main/map_selector.h"
#include "game/ui/menu/main/menu_audio.h"
#include "game/ui/menu/main/menu_bottom_button.h"
#include "game/ui/menu/main/notifications.h"
#include "game/ui/menu/main/player_info_display.h"
#include "game/ui/menu/main/player_stats_display.h"
#include "game/ui/menu/main/popups/pending_rewards_popup_launcher.h"
#include "game/ui/menu/main/popups/unlock_feature_popup.h"
#include "game/ui/menu/main/widgets.h"
#include "game/ui/shop/offers/gems_bank.h"

namespace Drovenix::UI {
namespace {

namespace fs = std::filesystem;
using Section = PendingRewardsPopupLauncher::RewardSection;

// Climbs from this source file to the root of the tree: the first step drops the file name, the
// next four drop menu, ui, game and tests. Moving the file to another depth breaks the path.
fs::path SourceContent() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path().parent_path() / "content";
}

TEST(MenuFormats, CountersAreWrittenShort) {
    // Up to 999 the number is written in full. From 1000 on it is scaled and given one decimal, so
    // 15240 becomes 15.24 thousand and reads 15.2K.
    for (auto [value, text] : {std::tuple{0, "0"}, {999, "999"}, {1000, "1.0K"}, {15240, "15.2K"}, {2500000, "2.5M"}})
        EXPECT_EQ(CompactNumber(value), text) << value;
}

TEST(MenuFormats, TheDayCountdownGivesHoursAndMinutesAndItsSecondsOnlyInTheLastHour) {
    using eng::TimeSpan;
    // Below a minute the text has two spaces after the colon, where the minutes would stand. From
    // an hour up the seconds are dropped: 3630 seconds read 1h 0m.
    const std::pair<TimeSpan, const char*> cases[] = {{TimeSpan::FromSeconds(42), "Refresh:  42s"},
                                                      {TimeSpan::FromSeconds(12 * 60 + 9), "Refresh: 12m 9s"},
                                                      {TimeSpan::FromSeconds(7 * 3600 + 5 * 60 + 9), "Refresh: 7h 5m"},
                                                      {TimeSpan::FromSeconds(3600 + 30), "Refresh: 1h 0m"}};
    for (auto [span, text] : cases) EXPECT_EQ(DayCountdown::Format("Refresh", span), text);
}

TEST(MenuFormats, ASnapGoesToTheNearestCardAndHalvesToTheEvenOne) {
    // The index is the position divided by the card step of 680. So -400 gives -0.59 and snaps to
    // -1, while the ties -1020 (-1.5) and -1700 (-2.5) both go to -2, and -2380 (-3.5) goes to -4.
    for (auto [position, index] :
         {std::tuple{0.f, 0}, {-290.f, 0}, {-400.f, -1}, {-1020.f, -2}, {-1700.f, -2}, {-340.f, 0}, {-2380.f, -4}})
        EXPECT_EQ(MapSelector::SnapIndex(position, 680), index) << position;
}

TEST(MenuFormats, TheAliasFieldDropsWhatItsExpressionMatchesAndCutsToLength) {
    // The expression names what is dropped, not what is kept: the space and the digit go here,
    // while the third case lists the space among the kept characters and loses only the hash sign.
    // A length of 0 sets no limit.
    EXPECT_EQ(InputValidator::Clean("ab 1cd", "[^A-Za-z]", 12), "abcd");
    EXPECT_EQ(InputValidator::Clean("abcdefghijklmno", "[^A-Za-z]", 12), "abcdefghijkl");
    EXPECT_EQ(InputValidator::Clean("Nova #1", "[^A-Za-z0-9 ]", 14), "Nova 1");
    EXPECT_EQ(InputValidator::Clean("anything", "", 0), "anything");
}

TEST(MenuFormats, TheExperienceBarNeverLooksEmpty) {
    // The bar never falls below 0.05. A goal of 0 gives the same floor, so no division by zero
    // reaches the bar.
    EXPECT_FLOAT_EQ(PlayerInfoDisplay::BarValue(0, 100), 0.05f);
    EXPECT_FLOAT_EQ(PlayerInfoDisplay::BarValue(30, 100), 0.3f);
    EXPECT_FLOAT_EQ(PlayerInfoDisplay::BarValue(10, 0), 0.05f);
}

TEST(ChapterTable, RowsAreReadByLevelNumberOrByChapterAndWrittenWithTheirNumber) {
    // The rows hold pointers to these names and the table holds one to the rows, so each is
    // declared before its user and outlives it.
    Brackenspire::Data::SOText names[3];
    names[2].SetText("Lost Forest");
    Drovenix::Data::SOLevelInfo info;
    for (int i = 0; i < 3; ++i) info.levels.push_back({i + 1, &names[i], nullptr});
    Drovenix::Data::SOLevelsUI ui;
    ui.info = &info;
    ui.images = {"a", "b", "c"};
    EXPECT_EQ(ui.LevelCount(), 3);
    // The index operator counts from 0 and GetInfo from 1, so both reach the first row here.
    EXPECT_EQ(ui[0].Data, ui.GetInfo(1).Data);
    EXPECT_EQ(ui[0].Image, "a");
    EXPECT_EQ(ui.GetData(Brackenspire::Chapters::_03_TheBeaconOfComunication).number, 3);
    EXPECT_EQ(ui[2].ToString(), "3. Lost Forest");
}

TEST(ChapterTable, TheShippedListHasEveryChapterWithAPictureAndWords) {
    Content::SetRoots(SourceContent(), BRACKEN_BAKED_DIR);
    auto& ui = Assets::Load<Drovenix::Data::SOLevelsUI>("data/ui/levels_ui");
    // Both sizes are asserted before the loop, since a list of the wrong length would make the row
    // checks meaningless.
    ASSERT_EQ(ui.LevelCount(), 28);
    ASSERT_EQ(ui.images.size(), 28u);
    for (int i = 0; i < ui.LevelCount(); ++i) {
        EXPECT_EQ(ui[i].Number(), i + 1);
        EXPECT_FALSE(ui[i].Name().empty()) << i;
        EXPECT_FALSE(ui[i].Description().empty()) << i;
    }
}

/// The real main menu, without a signed-in player (id 0) and on a store of its own.
class MainMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // The profile as a new program loads it, whatever the tests before
        // this one in the process bought, unlocked or filled.
        Assets::UnloadAll();
        Content::SetRoots(SourceContent(), BRACKEN_BAKED_DIR);
        Atlases::Reload();
        folder = fs::temp_directory_path() / ("main-menu-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        DeviceStore::Install(KeyValueStore::Open((folder / "device.sqlite").string()));
        // Lets the menu offer its pending popups as on a first visit.
        Drovenix::AppState::Get().pendingPopupsShown = false;
        // The evolution lab's first announcement is a test of its own.
        Assets::Load<Brackenspire::Data::User::SOProgress>("data/user/progress")
            .QA_Unlock(Brackenspire::Feature::Evolution);
    }
    // The scene is dropped while its assets still exist, and the store is uninstalled before its
    // folder is deleted.
    void TearDown() override {
        Runtime::ResetActive();
        Assets::UnloadAll();
        DeviceStore::Uninstall();
        fs::remove_all(folder);
    }
    // Starts the menu anew on the profile as it stands. A test may call it again to play a later
    // start; components found before that belong to the old scene and must be looked up again.
    void Open() {
        Runtime::ResetActive("MainMenu");
        Runtime::BuildScene(Runtime::Active(), "scenes/MainMenu");
    }
    // Throws when the component is missing, so a test stops with a message instead of using a null
    // pointer.
    template <class T>
    static T& Find() {
        T* found = Runtime::Active().FindObjectOfType<T>(true);
        if (!found) throw std::runtime_error("missing in the menu");
        return *found;
    }
    // Collects the texts of a whole tree, one to a line, so a test can look for a number without
    // knowing which label carries it.
    static std::string Texts(SceneObject& root) {
        std::string all;
        root.ForEachInTree([&](SceneObject& object) {
            if (const auto* text = object.Get<eng::Text>()) all += text->text + "\n";
        });
        return all;
    }
    // A popup that is closing is still in the open list, so it is passed over here. Null means
    // that no popup of that name is open and staying.
    static Popup* Shown(const std::string& name) {
        for (Popup* popup : Popups::Open())
            if (popup->Object().Name() == name && !popup->IsHiding()) return popup;
        return nullptr;
    }
    fs::path folder;
};

TEST_F(MainMenu, AnUnreadableSnapshotIsDroppedAndTheMenuGoesOn) {
    // The broken text is stored before the menu opens, so the menu meets it at its start. The key
    // has to be gone afterwards, or the next start would run into the same text.
    DeviceStore::Get().SetString("ResumeData0", "{ this is no snapshot");
    Open();
    Runtime::Advance(30);
    EXPECT_FALSE(DeviceStore::Get().HasKey("ResumeData0"));
    EXPECT_EQ(Shown("GenericPopup"), nullptr) << "no offer for a run that cannot be read";
    EXPECT_TRUE(Find<PendingRewardsPopupLauncher>().Ready());
}

TEST_F(MainMenu, SectionsWithoutAPopupAreDroppedWithoutHoldingUpTheOnesBehind) {
    Open();
    auto& launcher = Find<PendingRewardsPopupLauncher>();
    Assets::Load<Brackenspire::Data::User::SOProgress>("data/user/progress")
        .SetTutorialStep(Brackenspire::TutorialStep::EquipFirstWeapon);
    // Three entries wait until the first frame. Then the first Missions is dropped, Rewards opens
    // its popup, and one Missions is left behind it. Once the popup has closed, that one is
    // dropped too and the queue is empty.
    launcher.Queue(Section::Missions);
    launcher.Queue(Section::Rewards);
    launcher.Queue(Section::Missions);
    EXPECT_EQ(launcher.Pending(), 3u) << "nothing is processed before the first frame";
    Runtime::Advance(5);
    Popup* rewards = Shown("RewardsPopup");
    ASSERT_NE(rewards, nullptr) << "the missions before it were dropped";
    EXPECT_EQ(launcher.Pending(), 1u) << "the section behind waits for the popup";
    rewards->Hide();
    Runtime::Advance(60);
    EXPECT_EQ(launcher.Pending(), 0u);
    launcher.Queue(Section::Rewards);
    EXPECT_EQ(launcher.Pending(), 0u) << "a section reported twice in a visit queues once";
    EXPECT_EQ(Shown("RewardsPopup"), nullptr);
}

// A full gems bank is owed like the rewards; a feature unlocked in the visit
// queues its event a frame later, once however it is reported.
TEST_F(MainMenu, AFullGemsBankAndAnEventJustUnlockedJoinTheQueue) {
    Open();
    auto& launcher = Find<PendingRewardsPopupLauncher>();
    auto& progress = Assets::Load<Brackenspire::Data::User::SOProgress>("data/user/progress");
    // At this tutorial step the entries stay in the queue while frames pass, so their number can
    // be read without popups taking them away.
    progress.SetTutorialStep(Brackenspire::TutorialStep::None);
    Runtime::Advance(5);
    ButtonsUnlocker::OnFeatureUnlocked(Brackenspire::Feature::RookieGifts);
    ButtonsUnlocker::OnFeatureUnlocked(Brackenspire::Feature::Patrol);
    EXPECT_EQ(launcher.Pending(), 0u) << "the unlock queues a frame later";
    Runtime::Advance(2);
    EXPECT_EQ(launcher.Pending(), 1u) << "queued for its unlock; other features queue nothing";
    // The same event now comes in by both ways, straight from the queue call and again through the
    // unlock, and the count must stay at 1.
    launcher.Queue(Section::RookieGifts);
    ButtonsUnlocker::OnFeatureUnlocked(Brackenspire::Feature::RookieGifts);
    Runtime::Advance(2);
    EXPECT_EQ(launcher.Pending(), 1u) << "an event reported and unlocked in one visit shows once";

    // The next start of the menu, past the tutorial.
    Drovenix::AppState::Get().pendingPopupsShown = false;
    Open();
    // The second Open built a new scene, so the launcher is looked up again and the earlier
    // reference is not used any more.
    auto& fresh = Find<PendingRewardsPopupLauncher>();
    progress.SetTutorialStep(Brackenspire::TutorialStep::EquipFirstWeapon);
    Runtime::Advance(5);
    // Clears what this start of the menu shows by itself, from the last opened popup down, so that
    // the bank does not have to wait behind another one.
    while (!Popups::Open().empty()) {
        Popups::Open().back()->Hide();
        Runtime::Advance(60);
    }
    GemsBankButton::OnGemsBankReady();
    Runtime::Advance(5);
    Popup* bank = Shown("GemsBank");
    ASSERT_NE(bank, nullptr);
    fresh.Queue(Section::Rewards);
    EXPECT_EQ(fresh.Pending(), 1u) << "behind the bank";
    bank->Hide();
    Runtime::Advance(60);
    EXPECT_NE(Shown("RewardsPopup"), nullptr);
}

// The challenges tab wears a dot while a won tier waits to be claimed, once
// the mega challenges are within reach; below their chapter it stays off.
TEST_F(MainMenu, TheChallengesTabShowsAWaitingTierFromTheMegaChallengesChapterOn) {
    // The won tier stays in the profile for both rounds. Only the completed chapter changes, and
    // the menu is opened anew each time so that the badge starts with it.
    auto& profile = Assets::Load<Brackenspire::Data::User::SOUserData>("data/user/profile");
    profile.Challenges().MarkWon(Brackenspire::Chapters::_02_ExploringTheTerrain, 1);
    for (auto [completed, shown] : {std::pair{5, false}, {12, true}}) {
        profile.Progress().QA_SetChapter(completed);
        Open();
        Runtime::Advance(5);
        SceneObject* dot = Find<ChallengesNotification>().Object().Find("Dot");
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->ActiveSelf(), shown) << completed;
    }
}

// The menu music fades out and stops for a run launched from any board.
TEST_F(MainMenu, TheMusicFadesOutForAChallengeOrADailyChallengeLaunched) {
    // The two boards report a launch through events of their own, so each is raised directly on a
    // freshly opened menu.
    for (Event<>* launched : {&ChallengePopup::OnLevelLaunched, &PlayDailyChallengeButton::OnLevelLaunched}) {
        Open();
        // A second and a half lets the music become audible first; without a volume above 0 the
        // fade to silence would prove nothing.
        Runtime::Advance(90);
        AudioSource* music = Find<Audio::MenuMusic>().Get<AudioSource>();
        ASSERT_NE(music, nullptr);
        ASSERT_GT(music->Volume(), 0.f);
        (*launched)();
        Runtime::Advance(150);
        EXPECT_FLOAT_EQ(music->Volume(), 0.f);
        EXPECT_FALSE(music->IsPlaying());
    }
}

TEST_F(MainMenu, ALockedTabExplainsItselfAndTheTabsAnswerAgainHoweverItCloses) {
    Open();
    Runtime::Advance(10);
    auto& bar = Find<MainMenuNavigationButtons>();
    MenuBottomButton* shop = bar.ButtonOf(MenuBottomButton::BottomButtonType::Shop);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->Locked()) << "the shop has no screen in the menu yet";
    // The second round shows that closing the popup freed the tabs. Were the requirement still
    // held as open after the back key, the presses of that round would bring no popup.
    for (int round = 0; round < 2; ++round) {
        bar.UpdateSelectedButton(shop);
        bar.UpdateSelectedButton(shop);
        Runtime::Advance(40);
        EXPECT_EQ(Popups::Open().size(), 1u) << "one requirement popup however often it is pressed";
        EXPECT_TRUE(bar.RequirementOpen());
        EventSystem::Back();
        Runtime::Advance(40);
        EXPECT_FALSE(bar.RequirementOpen()) << "closed by the back key, round " << round;
        EXPECT_TRUE(Popups::Open().empty());
    }
    EXPECT_EQ(bar.SelectedButton()->Type(), MenuBottomButton::BottomButtonType::Battle);
}

TEST_F(MainMenu, TheBackKeyClosesTheNameFormBeforeTheChapterSelectorUnderIt) {
    Open();
    Runtime::Advance(10);
    eng::Views::Raise("ToMapSelector");
    Runtime::Advance(30);
    eng::View* selector = eng::Views::Current();
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(selector->Shown());
    auto& card = Find<PlayerInfoDisplay>();
    card.OpenAliasForm();
    // The form is found by the component that lets the back key close it. Another object with that
    // component in the menu could be found in its place.
    SceneObject* form = &Find<eng::BackCloses>().Object();
    ASSERT_TRUE(form->ActiveInHierarchy());

    // The back key is pressed twice, and each press may close one layer: first the form, then the
    // selector.
    EventSystem::Back();
    Runtime::Advance(10);
    EXPECT_FALSE(form->ActiveInHierarchy()) << "the form is closed first";
    EXPECT_EQ(eng::Views::Current(), selector) << "and the selector under it stays";
    EXPECT_TRUE(selector->Shown());

    EventSystem::Back();
    Runtime::Advance(30);
    EXPECT_NE(eng::Views::Current(), selector) << "the next back leaves the selector";
}

TEST_F(MainMenu, ADeclinedVideoOfferLetsTheEnergyCardBeUsedAgain) {
    Open();
    Runtime::Advance(10);
    Popup& popup = Popups::Get("Energy");
    popup.Show();
    Runtime::Advance(30);
    auto& charger = *popup.Get<EnergyCharger>();
    // One short of the limit, so the very next video is the one that brings the offer to remove
    // ads.
    Drovenix::AppState::Get().adCount = Services::Ads::SOAdvertisement::REMOVE - 1;
    charger.ChargeWithAds();
    EXPECT_TRUE(charger.Watching());
    Runtime::Advance(40);
    Popup* offer = Shown("AdViewRemove");
    ASSERT_NE(offer, nullptr) << "every fifth video offers removing ads";
    offer->Hide();
    Runtime::Advance(40);
    EXPECT_FALSE(charger.Watching());

    // The next press plays a video to its end: one top-up, however many
    // presses came before it, and nothing left listening for the next video.
    auto& data = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
    const int energy = data.Wallet().Energy();
    const int used = data.Energy().AdCount();
    // Counting from 0 again keeps the offer away, so this press goes on to a video.
    Drovenix::AppState::Get().adCount = 0;
    charger.ChargeWithAds();
    EXPECT_TRUE(charger.Watching()) << "the card answers again";
    // Eight seconds are enough for the video to end. The top-up is 5 once, although the declined
    // try came before it; a listener left over from that try would have paid twice.
    Runtime::Advance(60 * 8);
    EXPECT_FALSE(charger.Watching());
    EXPECT_EQ(data.Wallet().Energy(), energy + 5);
    EXPECT_EQ(data.Energy().AdCount(), used + 1);
    // The reward is raised by hand with no press before it. The energy must not move, which shows
    // that the card stopped listening after its own video.
    Assets::Load<Services::Ads::SOMediationRewardedAd>("data/ads/energy")
        .OnRewarded(Services::Ads::AdReward{"energy", 1});
    EXPECT_EQ(data.Wallet().Energy(), energy + 5) << "a later video of the placement grants nothing here";
}

// The player bought the removal of ads, until the end of the test.
struct AdsRemoved {
    // Puts a card with the first benefit set in place of the player's monthly cards. The profile
    // is held by reference and has to outlive this object.
    explicit AdsRemoved(Brackenspire::Data::User::SOUserData& data) : data(data) {
        data.Benefits().SetMonthlyCards(
            [] { return std::vector{Brackenspire::Data::User::Benefits(true, 0, 0, 0, 0)}; });
    }
    // Runs also when a failed assertion leaves the test early, and before TearDown unloads the
    // profile it refers to.
    ~AdsRemoved() {
        data.Benefits().SetMonthlyCards([] { return std::vector<Brackenspire::Data::User::Benefits>{}; });
    }
    Brackenspire::Data::User::SOUserData& data;
};

// Bought removal of ads: the ad card's icon loses the video mark and a press
// tops up at once; without it the mark is back.
TEST_F(MainMenu, WithAdsRemovedTheEnergyAdCardShowsNoVideoMarkAndTopsUpAtOnce) {
    Open();
    Runtime::Advance(10);
    auto& data = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
    const AdsRemoved removed(data);
    auto open = [] {
        Popup& popup = Popups::Get("Energy");
        popup.Show();
        Runtime::Advance(30);
        return &popup;
    };
    Popup* popup = open();
    // Captures the popup variable by reference, so after the second opening it reads the icon of
    // that popup.
    auto icon = [&popup] { return popup->Object().Find("Panel/Cards/Ad/Buy/Icon")->Get<eng::Image>()->sprite; };
    EXPECT_EQ(icon(), "ui/inline/26");
    const int energy = data.Wallet().Energy();
    const int used = data.Energy().AdCount();
    popup->Get<EnergyCharger>()->ChargeWithAds();
    // No frame has passed since the press, so the energy was granted within the call itself and no
    // video was started.
    EXPECT_FALSE(popup->Get<EnergyCharger>()->Watching());
    EXPECT_EQ(data.Wallet().Energy(), energy + 5);
    EXPECT_EQ(data.Energy().AdCount(), used + 1);
    popup->Hide();
    Runtime::Advance(60);

    // The card picks its icon when the popup is shown, hence the closing above and the new opening
    // below. The guard object sets the same empty list again at the end, which changes nothing.
    data.Benefits().SetMonthlyCards([] { return std::vector<Brackenspire::Data::User::Benefits>{}; });
    popup = open();
    EXPECT_EQ(icon(), "ui/inline/13");
}

// A card used up for the day is dimmed and closed to touch, and its line of
// uses left gives way to the time to midnight; the other card stays open.
TEST_F(MainMenu, AnEnergyCardUsedUpForTheDayDimsAndCountsDownWhileTheOtherStaysOpen) {
    auto& data = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
    // With ads removed, each press below pays at once and needs no video in between.
    const AdsRemoved removed(data);
    Open();
    Runtime::Advance(10);
    Popup& popup = Popups::Get("Energy");
    popup.Show();
    Runtime::Advance(30);
    auto* charger = popup.Get<EnergyCharger>();
    auto card = [&popup](const std::string& name) { return popup.Object().Find("Panel/Cards/" + name); };
    auto count = [&card](const std::string& name) { return card(name)->Find("Count")->Get<eng::Text>()->text; };
    // A card counts as open only if it is fully opaque and its button can be pressed, so a card
    // that is dimmed but still pressable is reported as closed.
    auto open = [&card](const std::string& name) {
        return card(name)->Get<eng::CanvasGroup>()->alpha == 1.f &&
               card(name)->Find("Buy")->Get<eng::Button>()->Interactable();
    };
    const int left = 3 - data.Energy().AdCount();
    ASSERT_GT(left, 0);
    EXPECT_EQ(count("Ad"), "Left today: " + std::to_string(left));
    const int energy = data.Wallet().Energy();
    // One press more than the day has left. With 3 uses left it presses 4 times, and the energy
    // grows by 15, not 20.
    for (int i = 0; i < left + 1; ++i) charger->ChargeWithAds();
    EXPECT_EQ(data.Wallet().Energy(), energy + 5 * left) << "no top-up past the day's uses";
    EXPECT_FALSE(open("Ad"));
    EXPECT_TRUE(open("Gems"));
    // 42.5 seconds before midnight. The half second leaves room for the frames that follow, so the
    // countdown still reads 42 when it is checked.
    OnlineDateTime::SetReference(DateTime(2027, 3, 14, 23, 59, 17, 500));
    Runtime::Advance(2);
    EXPECT_EQ(count("Ad"), "00:00:42");
    EXPECT_EQ(count("Gems"), "Left today: " + std::to_string(3 - data.Energy().GemsCount()));
    OnlineDateTime::Forget();
}

TEST_F(MainMenu, AMessageWritesInkOnItsPaleButtonsAndWhiteOnTheColouredOnes) {
    Open();
    Runtime::Advance(10);
    Popup& popup = Popups::Get("GenericPopup");
    popup.Get<GenericPopup>()->Setup("Delete account?", "Gone for good.",
                                     {{nullptr, GenericButtonColor::grey, "Keep it"},
                                      {nullptr, GenericButtonColor::white, "Later"},
                                      {nullptr, GenericButtonColor::red, "Delete"}});
    // Buttons are found by their caption, as Setup names the button objects after it. The label is
    // the text inside that object.
    const auto label = [&](const std::string& name) {
        eng::Text* found = nullptr;
        popup.Object().ForEachInTree([&](SceneObject& object) {
            if (object.Name() == name) found = object.GetInChildren<eng::Text>(true);
        });
        if (!found) throw std::runtime_error("no button " + name);
        return found;
    };
    for (const char* pale : {"Keep it", "Later"}) {
        // The pale buttons carry dark ink and no outline, the coloured one white letters with an
        // outline. Colour and outline have to change together for the caption to stay readable.
        EXPECT_EQ(label(pale)->color, Color::Hex(0x231a3a)) << pale;
        EXPECT_EQ(label(pale)->outlineWidth, 0) << pale;
    }
    EXPECT_EQ(label("Delete")->color, Color::White());
    EXPECT_GT(label("Delete")->outlineWidth, 0);
}

// The refill popup tells when its day's chances come back, on the trusted
// clock once it is known and on the device's before.
TEST_F(MainMenu, TheRefillPopupCountsDownToTheNextDay) {
    Open();
    Runtime::Advance(10);
    Popup& popup = Popups::Get("Energy");
    popup.Show();
    // Half a second past 23:59:17 keeps the two frames from crossing into the next second, so the
    // text can be compared exactly.
    OnlineDateTime::SetReference(DateTime(2027, 3, 14, 23, 59, 17, 500));
    Runtime::Advance(2);
    auto* refresh = popup.Object().Find("Panel/Refresh")->Get<eng::Text>();
    EXPECT_EQ(refresh->text, "New chances in:  42s");
    OnlineDateTime::Forget();
    Runtime::Advance(2);
    // The device's clock may turn a second between the frame and this check.
    const DateTime now = DateTime::UtcNow();
    // The text was written a moment before this time is taken, so it can show one second more than
    // what is left now, but not less. That is why one second is added in the second comparison and
    // none is taken away.
    const TimeSpan left = now.Date().AddDays(1) - now;
    EXPECT_TRUE(refresh->text == DayCountdown::Format("New chances in", left) ||
                refresh->text == DayCountdown::Format("New chances in", left + TimeSpan::FromSeconds(1)))
        << refresh->text;
}

// Short of gems, the top-up says how many are missing once the shop is open
// to buy them, and does nothing before; with enough, the energy it grants is
// presented as a reward of energy.
TEST_F(MainMenu, AGemTopUpSaysWhatIsMissingOnceTheShopIsOpenAndPresentsItsEnergy) {
    using Brackenspire::Data::CurrencyType;
    auto& data = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
    Open();
    Runtime::Advance(10);
    // The same press with 40 gems is tried before and after the shop opens. Gems and energy must
    // not move in either case; only the popup about missing gems differs.
    for (const bool shopOpen : {false, true}) {
        data.Progress().SetTutorialStep(shopOpen ? Brackenspire::TutorialStep::EquipFirstWeapon
                                                 : Brackenspire::TutorialStep::None);
        data.Wallet().Set(CurrencyType::Gems, 40);
        const int energy = data.Wallet().Energy();
        Popup& popup = Popups::Get("Energy");
        popup.Show();
        Runtime::Advance(30);
        popup.Get<EnergyCharger>()->ChargeWithGems();
        Runtime::Advance(30);
        Popup* missing = Shown("GetCurrency");
        EXPECT_EQ(data.Wallet().Gems(), 40);
        EXPECT_EQ(data.Wallet().Energy(), energy);
        if (!shopOpen) {
            EXPECT_EQ(missing, nullptr) << "before the shop opens";
        } else {
            ASSERT_NE(missing, nullptr) << "with the shop open";
            // With 40 gems in hand the popup has to name the 60 that are missing, not the full
            // price.
            EXPECT_NE(Texts(missing->Object()).find("60"), std::string::npos) << Texts(missing->Object());
            missing->Hide();
        }
        // Closed at the end of each round, so that the next one shows the popup afresh under the
        // new tutorial step.
        popup.Hide();
        Runtime::Advance(40);
    }
    data.Wallet().Set(CurrencyType::Gems, 500);
    const int energy = data.Wallet().Energy();
    Popup& popup = Popups::Get("Energy");
    popup.Show();
    Runtime::Advance(30);
    popup.Get<EnergyCharger>()->ChargeWithGems();
    // More than six seconds, so that the presentation has opened and its number has settled.
    Runtime::Advance(400);
    Popup* presented = Shown("ChestRewards");
    ASSERT_NE(presented, nullptr);
    EXPECT_GT(data.Wallet().Energy(), energy);
    // Compares with the gain measured in the wallet, so the test holds whatever amount a gem
    // top-up grants.
    EXPECT_NE(Texts(presented->Object()).find(std::to_string(data.Wallet().Energy() - energy)), std::string::npos)
        << Texts(presented->Object());
}

TEST_F(MainMenu, EnergyComesBackByWholeIntervalsUpToTheMaximumAndAtOnceAfterALongFullSpell) {
    using Brackenspire::Data::CurrencyType;
    // The clock is fixed before the menu opens, so charging is measured on it from the start and
    // moves only as the test tells it.
    OnlineDateTime::SetReference(DateTime(2027, 3, 14, 9, 30, 0));
    auto& data = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
    Open();
    Runtime::Advance(5);
    auto& bar = Find<PlayerStatsDisplay>();
    auto& wallet = data.Wallet();

    wallet.Set(CurrencyType::Energy, 26);
    data.Energy().ResetAutoCharge();
    // 900 seconds are three intervals of 300 with 5 energy each. From 26 that would make 41, which
    // is cut to 30. No time is left over, so the count starts again from about 0.
    OnlineDateTime::Advance(TimeSpan::FromSeconds(900));
    bar.AutoCharge();
    EXPECT_EQ(wallet.Energy(), 30) << "three intervals' worth, cut to the maximum";
    EXPECT_LT(data.Energy().ElapsedAutoCharge().TotalSeconds(), 1);

    // An amount above the maximum is neither raised nor cut back to 30, so energy gained by a
    // top-up is not lost.
    wallet.Set(CurrencyType::Energy, 40);
    bar.Charge(5);
    EXPECT_EQ(wallet.Energy(), 40) << "above the maximum after a top-up, nothing is added";

    wallet.Set(CurrencyType::Energy, 30);
    // Two hours pass while the energy is full and no frame runs. After the drop to 20, those hours
    // would be worth 24 charges, yet one frame adds a single one and gives 25.
    OnlineDateTime::Advance(TimeSpan::FromHours(2));
    wallet.Set(CurrencyType::Energy, 20);
    Runtime::Step();
    EXPECT_EQ(wallet.Energy(), 25) << "the first frame under the maximum adds one charge at once";
    OnlineDateTime::Forget();
}

TEST_F(MainMenu, TheUnlockPopupShowsItsFeatureAndHoldsTouchesUntilTheLockBursts) {
    Open();
    Runtime::Advance(10);
    Popup& popup = Popups::Get("UnlockedFeaturePopup");
    auto& unlock = *popup.Get<UnlockFeaturePopup>();
    unlock.Setup(Brackenspire::Feature::DiscountLab);
    EXPECT_EQ(popup.Object().Find("Panel/Picture")->Get<Image>()->sprite, "ui/inline/17") << "entry 4 of the table";
    // Collects what the popup announces, so the end of the test can check both the feature and
    // that it came exactly once.
    std::vector<Brackenspire::Feature> announced;
    UnlockFeaturePopup::OnFeatureUnlocked.Add(&popup, [&](Brackenspire::Feature f) { announced.push_back(f); });
    popup.Show();
    // The checks fall after 1, 121 and 181 frames, about 0, 2 and 3 seconds in, on both sides of
    // the burst at about 2.5 seconds.
    Runtime::Advance(1);
    EXPECT_TRUE(unlock.Locking());
    Runtime::Advance(120);
    EXPECT_TRUE(unlock.Locking()) << "2 s in, the lock still shakes";
    Runtime::Advance(60);
    EXPECT_FALSE(unlock.Locking()) << "burst about 2.5 s in";
    EXPECT_TRUE(popup.Object().Find("Panel/Text")->ActiveSelf());
    // Pictures are taken only when this variable names a folder, so a normal run opens no window
    // and writes no files. The heights follow from 16 to 9: 960 for a width of 540 and 1920 for
    // 1080.
    if (const char* folder = std::getenv("BRACKEN_MENU_PICTURES"))
        for (int width : {540, 1080}) {
            auto window =
                Window::Open({.mode = WindowOptions::Mode::Offscreen, .width = width, .height = width * 16 / 9});
            // One frame has to run with the new window open before there is a picture to save.
            Runtime::Step();
            ASSERT_TRUE(window->Screenshot(std::string(folder) + "/unlock_" + std::to_string(width) + ".png"));
        }
    popup.Hide();
    // The closing is given time to finish before the announcements are compared.
    Runtime::Advance(40);
    EXPECT_EQ(announced, std::vector{Brackenspire::Feature::DiscountLab});
}

}  // namespace
}  // namespace Drovenix::UI
