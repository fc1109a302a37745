#include <gtest/gtest.h>

#include "engine/ui/popup.h"
#include "game/enemies/modes/beacon_part.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/run/run_scene.h"
#include "game/run/tables/so_levels_data.h"
#include "game/ui/run/gameplay_ui.h"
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

TEST(RunDisplayRaycast, ThePointerOverNoInterfaceElementHitsNothing) {
    Runtime::ResetActive();
    EXPECT_TRUE(UI::GameplayUI::GetEventSystemRaycastResults().empty());
}

}  // namespace
}  // namespace Drovenix::Gameplay
