/*
 * Checks that a beacon chapter's run keeps offering upgrade cards until its allowance is spent,
 * and tells the player's start after that. The test reports the first card as closed by hand, then
 * closes the second through the popup itself.
 */
#include <gtest/gtest.h>

#include "engine/ui/popup.h"
#include "game/run/run_scene.h"
#include "game/run/tables/so_levels_data.h"
#include "game/ui/run/popups/upgrade_screen_popup.h"
#include "support/game_content.h"

namespace Drovenix::Gameplay {
namespace {

/// A beacon chapter's run and its allowance of upgrades.
class BeaconUpgrades : public RunScene {
protected:
    void SetUp() override {
        test::UseGameContent();
        Assets::Load<SOLevelsData>("data/levels/levels").SetMap(Brackenspire::Chapters::_12_BeaconAndCommunication);
        RunScene::SetUp();
    }
    // Steps until the cards are up and still, for 120 steps at most. Null means none came in that
    // time, which the test's last check relies on.
    static Popup* ShownCards() {
        for (int i = 0; i < 120; ++i) {
            Popup* shown = UI::UpgradeScreenPopup::Shown(Manager());
            if (shown && shown->IsShown() && !shown->Animating()) return shown;
            Runtime::Step();
        }
        return nullptr;
    }
};

TEST_F(BeaconUpgrades, ANewRunOwesTheWholeAllowanceAndEachClosedCardCountsOneUntilItIsSpent) {
    GameManager& manager = Manager();
    EXPECT_EQ(manager.BeaconModeRewardCount(), 0);
    manager.SetMaxBeaconModeUpgrades(2);
    int starts = 0;
    GameManager::OnPlayerSpawned.Add(this, [&starts](Player&) { ++starts; });
    manager.OnBeaconModeUpgradePopupHide();
    EXPECT_EQ(manager.BeaconModeRewardCount(), 1);
    EXPECT_EQ(starts, 0);
    Popup* cards = ShownCards();
    ASSERT_NE(cards, nullptr) << "one more card is owed";
    cards->Hide();
    // Hiding takes some steps, and the count is read after the popup has gone.
    for (int i = 0; i < 60 && UI::UpgradeScreenPopup::Shown(Manager()); ++i) Runtime::Step();
    Runtime::Step();
    EXPECT_EQ(manager.BeaconModeRewardCount(), 2);
    EXPECT_EQ(starts, 1) << "the start is told once the allowance is spent";
    EXPECT_EQ(ShownCards(), nullptr);
    GameManager::OnPlayerSpawned.RemoveAll(this);
}

}  // namespace
}  // namespace Drovenix::Gameplay
