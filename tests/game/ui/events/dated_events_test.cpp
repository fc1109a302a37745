/*
 * Drives the launch challenges popup, its medal chests and the patrol cartoon through a simulated
 * scene and clock. The fixture pins the date, puts a popup queue in the scene and then rebuilds
 * the profile, so each test starts on the first day with two met tasks. Tests touch rows or claim
 * chests as a player would and read the outcome back from the event and the wallet. The count of
 * waiting tasks depends on the date, so those tests move the clock between checks. The table tests
 * need no popup: they feed bad data to the reader and look for the reason in the error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/content.h"
#include "engine/core/json_io.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/online_date_time.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/ui/events/dated/launch_challenges.h"
#include "game/ui/events/patrol/patrol_scene.h"
#include "game/ui/menu/popup_manager.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::Feature;
using Brackenspire::Data::CurrencyType;
using Brackenspire::Data::User::SOLaunchChallenges;
using R = Brackenspire::Data::User::LaunchChallengesRequirements;

/// A menu scene with a popup queue and a fresh profile whose launch week
/// opened this morning, with 60,000 gold earned so far.
class DatedEvents : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        Content::AddSearchRoot(std::filesystem::path(BRACKEN_TEST_CONTENT));
        Atlases::Reload();
        // The date is pinned before the profile loads, so the event's day follows from this date
        // and not from the machine's clock.
        OnlineDateTime::SetReference(DateTime(2027, 3, 16, 9, 0, 0, 0, DateTimeKind::Utc));
        Runtime::ResetActive("Menu");
        Runtime::Active().CreateObject("Queue").Add<PopupManager>();
        auto& player = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player");
        profile = &player.Data();
        // The player asset stays loaded between tests here, so without the reset the medals,
        // claims and gold of an earlier test would still count.
        profile->Reset();
        profile->Load();
        profile->Progress().QA_Unlock(Feature::LaunchChallenges);
        // Added after the reset, which would wipe it. 60,000 is above the 50,000 that
        // Obtain_50000_Gold asks for, so that task is met from the start.
        profile->Wallet().Add(CurrencyType::Gold, 60000);
        event = &profile->LaunchChallenges();
        screen = &Assets::Load<SOLaunchChallengesScreen>("data/events/launch_challenges_tasks");
    }
    void TearDown() override {
        Runtime::ResetActive();
        OnlineDateTime::Forget();
    }
    // Runtime advances in whole frames, 60 to the second, and the cast drops any fraction of a
    // frame: 0.1 seconds gives 6 frames.
    static void Seconds(double seconds) { Runtime::Advance(static_cast<int>(seconds * 60)); }

    /// The event popup, shown and settled.
    Popup& Open() {
        Popup& popup = Popups::Get("LaunchChallenges");
        PopupManager::Show(popup);
        Seconds(1);
        return popup;
    }
    static std::vector<LaunchChallengesRow*> Rows(const Popup& popup) {
        std::vector<LaunchChallengesRow*> rows;
        popup.Object().GetAllInChildren(rows);
        return rows;
    }
    // Null when no row of the popup shows the requirement, so callers assert on the result before
    // using it.
    static LaunchChallengesRow* RowOf(const Popup& popup, R requirement) {
        for (LaunchChallengesRow* row : Rows(popup))
            if (row->task.requirement == requirement) return row;
        return nullptr;
    }
    // A popup on its way out can still be listed as open, so a hiding one does not count as shown.
    static bool RewardsShown() {
        for (Popup* popup : Popups::Open())
            if (popup->Object().Name() == "ChestRewards" && !popup->IsHiding()) return true;
        return false;
    }

    Brackenspire::Data::User::SOUserData* profile = nullptr;
    SOLaunchChallenges* event = nullptr;
    SOLaunchChallengesScreen* screen = nullptr;
};

TEST_F(DatedEvents, AMetTaskPaysItsMedalsAndRewardOnceAndAnUnmetOneLeadsAway) {
    Popup& popup = Open();
    LaunchChallengesRow* signin = RowOf(popup, R::Init_Session_Day_1);
    ASSERT_TRUE(signin);
    // Read after the popup settles and before the touch, so the difference below is the task's
    // reward alone. The medals need no such base, because the reset profile starts with none.
    const int gold = profile->Wallet().Gold();
    signin->Touch();
    EXPECT_TRUE(RewardsShown());
    EXPECT_EQ(event->Medals(), signin->task.medals);
    EXPECT_EQ(profile->Wallet().Gold(), gold + signin->reward.amount);
    EXPECT_TRUE(signin->IsClaimed());
    // The second touch finds the task claimed, so medals and gold must equal the totals after the
    // first.
    signin->Touch();
    EXPECT_EQ(event->Medals(), signin->task.medals);
    EXPECT_EQ(profile->Wallet().Gold(), gold + signin->reward.amount);

    LaunchChallengesRow* evolution = RowOf(popup, R::Claim_5_Evolution_Ingame);
    ASSERT_TRUE(evolution);
    // Touching a row whose task is not met grants nothing and closes the popup, so the medals are
    // still those of the sign-in.
    evolution->Touch();
    EXPECT_EQ(event->Medals(), signin->task.medals);
    EXPECT_TRUE(popup.IsHiding());
}

// What the side button counts and the day tabs mark: met, unclaimed tasks of
// the days so far only, and nothing once the week is over.
TEST_F(DatedEvents, OnlyMetTasksOfTheDaysSoFarWait) {
    using Family = LaunchChallengesFamily;
    EXPECT_EQ(EventNotifications<Family>(*event, *screen), 2) << "the first sign-in and 50,000 gold";
    // The count for one day does not ask whether that day has come, while the event's count does:
    // on day 1 this task shows up here but not in the 2 above.
    EXPECT_EQ(DayNotifications<Family>(*event, *screen, 2), 1) << "the Common nut launcher, not counted yet";
    ASSERT_TRUE(event->Claim(screen->TaskOf(1, 0)));
    EXPECT_EQ(EventNotifications<Family>(*event, *screen), 1);
    // The clock moves first and the profile loads after it, so that the load falls on the new day.
    // The 3 below are the unclaimed gold task, the second sign-in and the nut launcher.
    OnlineDateTime::Advance(TimeSpan::FromDays(1));
    profile->Load();
    EXPECT_EQ(event->Day(), 2);
    EXPECT_EQ(EventNotifications<Family>(*event, *screen), 3) << "the second sign-in and the nut launcher";
    // Together with the day before, this is seven days after the start. The unclaimed tasks are
    // still there but no longer count.
    OnlineDateTime::Advance(TimeSpan::FromDays(6));
    EXPECT_EQ(EventNotifications<Family>(*event, *screen), 0);
}

TEST_F(DatedEvents, AChestOpensOnceItsMedalsAreThereAndLeavesThemThere) {
    // 65 medals lie between the prices of chests 1 and 2, so one claim is refused and the other
    // succeeds. Chest 0 is claimed last, which shows that chests need not be opened in order.
    event->Medals(65);
    Popup& popup = Open();
    std::vector<LaunchChallengesSection*> chests;
    popup.Object().GetAllInChildren(chests);
    ASSERT_EQ(chests.size(), 8u);
    const int gems = profile->Wallet().Gems();
    chests[2]->Claim();
    EXPECT_FALSE(event->Chests()[2]) << "100 medals open it";
    chests[1]->Claim();
    EXPECT_TRUE(event->Chests()[1]);
    EXPECT_EQ(profile->Wallet().Gems(), gems + chests[1]->rewards.front().amount);
    chests[1]->Claim();
    EXPECT_EQ(profile->Wallet().Gems(), gems + chests[1]->rewards.front().amount);
    chests[0]->Claim();
    EXPECT_TRUE(event->Chests()[0]);
    // Medals are a threshold and not a price: three chests were tried, two opened and the 65 are
    // untouched.
    EXPECT_EQ(event->Medals(), 65);
}

// A page lists its met tasks first, the rest by how far they are, and what
// was claimed at the end, from the next time it shows.
TEST_F(DatedEvents, APageShowsMetTasksFirstAndClaimedOnesLast) {
    Popup& popup = Open();
    LaunchChallengesRow* signin = RowOf(popup, R::Init_Session_Day_1);
    LaunchChallengesRow* gold = RowOf(popup, R::Obtain_50000_Gold);
    ASSERT_TRUE(signin && gold);
    // Two tasks are met, and their order between themselves is left open, so each may stand at 0
    // or 1.
    EXPECT_LT(signin->Object().SiblingIndex(), 2);
    EXPECT_LT(gold->Object().SiblingIndex(), 2);
    signin->Touch();
    const int last = static_cast<int>(screen->Rows(1).size()) - 1;
    EXPECT_NE(signin->Object().SiblingIndex(), last) << "it stays until the page shows again";
    popup.Get<LaunchChallengesPopup>()->SelectDay(1);
    Seconds(0.1);
    // Rows are sorted when their page is shown, so the page is hidden and shown again. The gold
    // task is then the one met task left to claim and takes index 0.
    signin->Object().Parent()->SetActive(false);
    signin->Object().Parent()->SetActive(true);
    EXPECT_EQ(gold->Object().SiblingIndex(), 0);
    EXPECT_EQ(signin->Object().SiblingIndex(), last);

    struct Fill {
        float percent, shown;
    };
    // Zero progress leaves the bar empty, but 0.004 is shown as 0.01, so a task that has been
    // started never looks untouched.
    for (Fill fill : {Fill{0, 0}, Fill{0.004f, 0.01f}, Fill{0.5f, 0.5f}})
        EXPECT_FLOAT_EQ(LaunchChallengesRow::GetFillAmount(fill.percent), fill.shown) << fill.percent;
}

// A task table that would grant what a claim cannot, or chests that do not fit
// the event's flags and the medal bar, is refused where it is wrong.
TEST_F(DatedEvents, TaskTablesThatTheScreenCannotShowAreRefused) {
    // The two chests join up, 0 to 30 and 30 to 60, so their number is all that is wrong with
    // them.
    const std::string chests =
        R"([{"start": 0, "price": 30, "rewards": [{"type": "Gold", "amount": 1}]},
           {"start": 30, "price": 60, "rewards": [{"type": "Gems", "amount": 1}]}])";
    struct Case {
        std::string json, says;
    };
    const Case cases[] = {
        {R"({"days": [[{"requirement": "Reach_Level_3", "medals": 10, "reward": {"type": "Weapon", "amount": 1}}]]})",
         "a Weapon is no currency"},
        {R"({"chests": )" + chests + "}", "2 chests for the event's 8 chest flags"},
        {R"({"days": [[{"requirement": "Reach_Level_99", "medals": 10}]]})", "Reach_Level_99"},
    };
    auto& table = Assets::Create<SOLaunchChallengesScreen>("test/tasks");
    for (const Case& c : cases) {
        try {
            Assets::ReadInto(table, JsonDocument::Parse(c.json).Root(), true);
            // Reached when the table was accepted, which is the failure here. The error must also
            // contain the expected words, so a refusal for another reason does not pass.
            ADD_FAILURE() << c.json;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
    std::vector<EventChest> gap(8);
    // Chest i runs from i * 10 to i * 10 + 10, so the bar is continuous until chest 3 is moved
    // from 30 to 25, while chest 2 still opens at 30.
    for (int i = 0; i < 8; ++i) gap[i] = {i * 10, i * 10 + 10, {Brackenspire::Data::Product()}};
    gap[3].start = 25;
    const auto doc = JsonDocument::Parse("[0, 1, 2, 3]");
    try {
        CheckEventChests(doc.Root(), gap, 8);
        ADD_FAILURE() << "a gap in the medal bar";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("begins at 25, where the chest before opens at 30"), std::string::npos)
            << error.what();
    }
}

// The patrol's cartoon goes round: the survivor fires, the alien pops, and a
// new alien sets off from the right.
TEST_F(DatedEvents, ThePatrolCartoonPopsAnAlienAndSendsTheNext) {
    Popup& popup = Popups::Get("PatrolPopup");
    PopupManager::Show(popup);
    auto* scene = popup.Object().GetInChildren<PatrolScene>();
    ASSERT_TRUE(scene);
    auto* alien = popup.Object().Find("Panel/Scene/Alien");
    ASSERT_TRUE(alien);
    // Taken before the first frame runs, while the alien still stands where it sets off.
    const float start = RectOf(*alien).anchoredPosition.x;
    bool shot = false, popped = false, again = false;
    // Gives the cartoon at most 1200 frames, 20 seconds, and stops at the first frame of the
    // second run. The flags latch because a shot or a pop may last only a few frames.
    for (int frame = 0; frame < 60 * 20 && !again; ++frame) {
        Runtime::Advance(1);
        shot = shot || scene->NutShooted();
        popped = popped || scene->AlienState() == PatrolScene::characterState::die;
        // Needs popped first, so the run of the first alien is not taken for that of the next.
        again = popped && scene->AlienState() == PatrolScene::characterState::run;
    }
    EXPECT_TRUE(shot);
    EXPECT_TRUE(popped);
    ASSERT_TRUE(again);
    // The tolerance is 3 units, since the new alien may already have moved by the time the loop
    // sees it running.
    EXPECT_NEAR(RectOf(*alien).anchoredPosition.x, start, 2 * 90.f / 60);
    EXPECT_EQ(scene->AstronautState(), PatrolScene::characterState::idle);
}

}  // namespace
}  // namespace Drovenix::UI
