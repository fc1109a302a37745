#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/text.h"
#include "game/enemies/modes/beacon_part.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/run/run_scene.h"
#include "game/run/tables/so_levels_data.h"
#include "game/run/tables/so_player_data.h"
#include "game/ui/run/gameplay_ui.h"
#include "game/ui/run/popups/upgrade_screen_popup.h"
#include "support/game_content.h"

namespace Drovenix::Gameplay {
namespace {

/// A beacon chapter's run: the display swaps the experience bar for the part's
/// countdown while a part is out, and gives it back once a part is fitted.
class BeaconDisplay : public RunScene {
protected:
    void SetUp() override {
        test::UseGameContent();
        Assets::Load<SOLevelsData>("data/levels/levels").SetMap(Brackenspire::Chapters::_12_BeaconAndCommunication);
        RunScene::SetUp();
        experience = Runtime::Active().Find("HUD/ExperienceBar");
        part = Runtime::Active().Find("HUD/BeaconPart");
        ASSERT_TRUE(experience && part);
    }
    void PartOut() {
        auto& made = Instantiate(*Templates::Get("templates/modes/beacon_part_battery").Get<BeaconPart>(), nullptr);
        BeaconPart::OnBeaconPartAppear(made);
        experience->SetActive(false);  // as a boss or the part's own bar leaves it
        ASSERT_TRUE(part->ActiveSelf());
    }

    SceneObject* experience = nullptr;
    SceneObject* part = nullptr;
};

TEST_F(BeaconDisplay, APartFittedBeforeTheLastBringsTheExperienceBarBackAndTheLastDoesNot) {
    RunContext& run = *Manager().Context();
    run.BeaconParts = 3;
    PartOut();
    BeaconZone::OnBeaconPartCompleted(1);
    EXPECT_FALSE(part->ActiveSelf());
    EXPECT_TRUE(experience->ActiveSelf());

    PartOut();
    BeaconZone::OnBeaconPartCompleted(run.BeaconParts);
    EXPECT_FALSE(part->ActiveSelf());
    EXPECT_FALSE(experience->ActiveSelf()) << "the beacon is whole: the bar stays away";

    PartOut();
    UI::GameplayUI::In(Manager())->StartNewGame();
    EXPECT_FALSE(part->ActiveSelf()) << "a new game starts without a part's countdown";
}

// A beacon run's cards tell how many upgrades the beacon still owes.
TEST_F(BeaconDisplay, TheCardsOfABeaconRunCountTheUpgradesLeft) {
    GameManager& manager = Manager();
    manager.SetMaxBeaconModeUpgrades(5);
    manager.SetBeaconModeRewardCount(2);
    auto* data = manager.PlayerData();
    ASSERT_NE(data, nullptr);
    data->AddExp(data->Threshold(data->Level()) - data->Exp());
    eng::Popup* shown = nullptr;
    for (int i = 0; i < 120 && !shown; ++i) {
        Runtime::Step();
        shown = UI::UpgradeScreenPopup::Shown(Manager());
    }
    ASSERT_NE(shown, nullptr);
    SceneObject* remaining = shown->Object().Find("Panel/Remaining");
    ASSERT_NE(remaining, nullptr);
    EXPECT_TRUE(remaining->ActiveSelf());
    EXPECT_EQ(remaining->Get<eng::Text>()->text, "Upgrades left: 3");
}

// Every gauge a mode or a moment brings reads on its own: none lies on the
// row of the kills and the way to the boss, on the experience bar, or on
// another such gauge.
TEST_F(BeaconDisplay, TheModesGaugesAndWarningsKeepClearOfEachOtherAndOfTheDisplaysRows) {
    const char* paths[] = {"HUD/ExperienceBar", "HUD/Kills",      "HUD/LevelProgress", "HUD/Harvest",
                           "HUD/BeaconPart",    "HUD/BeaconLife", "HUD/Alarm",         "HUD/MechBattery"};
    // The tutorial map's battery warning, laid over the display as it is there.
    Instantiate(Templates::Get("ui/run/mech_battery"), Runtime::Active().Find("HUD")).SetName("MechBattery");
    Runtime::Step();
    std::vector<std::pair<std::string, eng::Rect>> rects;
    for (const char* path : paths) {
        SceneObject* object = Runtime::Active().Find(path);
        ASSERT_NE(object, nullptr) << path;
        rects.emplace_back(path, eng::RectOf(*object).WorldRect());
    }
    const auto overlap = [](const eng::Rect& a, const eng::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            // The harvest counter and the beacon's gauges never show in one run, nor the mech's battery in a beacon.
            const bool apart = (rects[i].first == "HUD/Harvest" && rects[j].first.starts_with("HUD/Beacon")) ||
                               (rects[i].first.starts_with("HUD/Beacon") && rects[j].first == "HUD/MechBattery") ||
                               (rects[i].first == "HUD/Harvest" && rects[j].first == "HUD/MechBattery");
            if (apart) continue;
            EXPECT_FALSE(overlap(rects[i].second, rects[j].second)) << rects[i].first << " on " << rects[j].first;
        }
}

TEST(RunDisplayRaycast, ThePointerOverNoInterfaceElementHitsNothing) {
    Runtime::ResetActive();
    EXPECT_TRUE(UI::GameplayUI::GetEventSystemRaycastResults().empty());
}

}  // namespace
}  // namespace Drovenix::Gameplay
