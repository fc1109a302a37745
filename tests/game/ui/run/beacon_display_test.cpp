#include <gtest/gtest.h>

#include "engine/ui/popup.h"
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
    const int parts = BeaconZone::MaxParts;
    BeaconZone::MaxParts = 3;
    PartOut();
    BeaconZone::OnBeaconPartCompleted(1);
    EXPECT_FALSE(part->ActiveSelf());
    EXPECT_TRUE(experience->ActiveSelf());

    PartOut();
    BeaconZone::OnBeaconPartCompleted(BeaconZone::MaxParts);
    EXPECT_FALSE(part->ActiveSelf());
    EXPECT_FALSE(experience->ActiveSelf()) << "the beacon is whole: the bar stays away";

    PartOut();
    UI::GameplayUI::Instance()->StartNewGame();
    EXPECT_FALSE(part->ActiveSelf()) << "a new game starts without a part's countdown";
    BeaconZone::MaxParts = parts;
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
        shown = UI::UpgradeScreenPopup::Popup();
    }
    ASSERT_NE(shown, nullptr);
    SceneObject* remaining = shown->Object().Find("Panel/Remaining");
    ASSERT_NE(remaining, nullptr);
    EXPECT_TRUE(remaining->ActiveSelf());
    EXPECT_EQ(remaining->Get<eng::Text>()->text, "Upgrades left: 3");
}

TEST(RunDisplayRaycast, ThePointerOverNoInterfaceElementHitsNothing) {
    Runtime::ResetActive();
    EXPECT_TRUE(UI::GameplayUI::GetEventSystemRaycastResults().empty());
}

}  // namespace
}  // namespace Drovenix::Gameplay
