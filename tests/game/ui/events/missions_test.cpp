#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/assets/content.h"
#include "engine/scene/runtime.h"
#include "engine/ui/popup.h"
#include "game/backend/so_vantorel_player.h"
#include "game/data/so_system_data.h"
#include "game/data/user/missions/so_missions.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/events/missions/mission_chest.h"
#include "game/ui/events/missions/mission_slot.h"
#include "game/ui/events/missions/missions_controller.h"
#include "game/ui/menu/popup_manager.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::Feature;

/// The missions popup of the menu over a fresh profile of the real player
/// asset (unsigned, so nothing is sent), its tables changed by each test.
class MissionsPopup : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        Content::AddSearchRoot(std::filesystem::path(BRACKEN_TEST_CONTENT));
        Runtime::ResetActive("Menu");
        Runtime::Active().CreateObject("Queue").Add<PopupManager>();
        player = &Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player");
        player->Data().Reset();
        player->Data().Progress().QA_Unlock(Feature::Missions);
        player->Data().Load();
        tables = &Assets::Load<Drovenix::Data::SOSystemData>("data/system/system_data");
    }
    void TearDown() override {
        Runtime::ResetActive();
        Assets::UnloadAll();
    }
    MissionsController& Open() {
        Popup& popup = Popups::Get("Missions");
        popup.Show();
        Runtime::Advance(2);
        return *popup.Get<MissionsController>();
    }

    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Drovenix::Data::SOSystemData* tables = nullptr;
};

// A chest table longer than the profile's claim flags shows every chest, but
// one beyond the flags is never offered and its claim writes nothing.
TEST_F(MissionsPopup, AChestBeyondTheProfilesClaimFlagsIsShownButNeverClaimed) {
    auto& daily = player->Data().Missions().Daylies();
    const std::size_t flags = daily.ClaimedChests().size();
    while (tables->DailyMissionsChests.size() <= flags) tables->DailyMissionsChests.push_back({});
    daily.SetMedals(100000);
    const std::vector<MissionChest*>& chests = Open().Chests();
    ASSERT_EQ(chests.size(), tables->DailyMissionsChests.size());
    EXPECT_TRUE(chests[flags - 1]->Interactable());
    MissionChest& beyond = *chests[flags];
    EXPECT_FALSE(beyond.Interactable());
    beyond.Claim();
    for (bool claimed : daily.ClaimedChests()) EXPECT_FALSE(claimed);
}

// A mission asked for 0 of something is met from the start and sorts with
// the met ones, its bar full; the order of the others stays by progress.
TEST_F(MissionsPopup, AMissionWithoutATargetIsMetAndSortsFirst) {
    ASSERT_GE(tables->DailyMissions.size(), 3u);
    const int zero = static_cast<int>(tables->DailyMissions.size()) - 1;
    tables->DailyMissions.back().Count = 0;
    const auto& slots = Open().Slots();
    ASSERT_EQ(slots.size(), tables->DailyMissions.size());
    bool underWaySeen = false;
    for (const MissionSlot* slot : slots) {
        ASSERT_FALSE(std::isnan(slot->Ratio()));
        if (slot->Index() == zero) {
            EXPECT_FLOAT_EQ(slot->Ratio(), 1.f);
            EXPECT_FALSE(underWaySeen) << "the met mission comes before those under way";
        }
        if (slot->Ratio() < 1) underWaySeen = true;
    }
    EXPECT_TRUE(underWaySeen);
}

}  // namespace
}  // namespace Drovenix::UI
