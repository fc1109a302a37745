/*
 * Plays the real run scene of a freshly reset profile holding one claimed evolution ability, and
 * checks that the card popups this ability owes come one after another. Each test opens the scene,
 * then alternates between waiting for a popup to settle and closing it, because the next one can
 * be told apart only once the last has gone. The run clock, read along the way, tells whether the
 * popups hold the run or have let it go.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/ui/popup.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/so_user_data.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/ui/run/popups/upgrade_screen_popup.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::Data::Evolution::PasiveAbility;
using Gameplay::GameManager;
using Gameplay::GameTime;

/// The real run scene of a profile whose evolution track sold the cards
/// before a run and after a resurrection.
class OwedCards : public ::testing::Test {
protected:
    // The claim is made on the reset and reloaded profile, and before the scene opens, so that the
    // run starts with the ability already in place.
    void Open(PasiveAbility ability) {
        test::UseGameContent();
        auto& profile = Assets::Load<Brackenspire::Data::User::SOUserData>("data/user/profile");
        profile.Reset();
        profile.Load();
        profile.Evolution().PasiveElements().Claim(ability);
        test::OpenRunScene(5);
        Runtime::Step();
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->GetPlayer());
    }
    void TearDown() override {
        Runtime::ResetActive();
        Assets::UnloadAll();
    }
    /// Steps until the cards have sprung in; null when none come.
    Popup* ShownCards() {
        for (int i = 0; i < 120; ++i) {
            Popup* shown = UpgradeScreenPopup::Shown(*manager);
            if (shown && shown->IsShown() && !shown->Animating()) return shown;
            Runtime::Step();
        }
        return nullptr;
    }
    /// Closes the cards shown and steps until they are gone.
    void CloseCards(Popup& cards) {
        cards.Hide();
        // The loop ends early once the manager reports no popup; the extra step gives the run one
        // more frame to react to the closing.
        for (int i = 0; i < 60 && UpgradeScreenPopup::Shown(*manager); ++i) Runtime::Step();
        Runtime::Step();
    }
    float Now() const { return GameTime::Instance()->CurrentTime(); }

    GameManager* manager = nullptr;
};

TEST_F(OwedCards, TheCardsOwedBeforeTheStartHoldTheClockUntilTheLastHasClosed) {
    Open(PasiveAbility::UpgradesBeforeGameStart);
    const int owed = manager->GameStats()->UpgradesBeforeGameStart;
    ASSERT_GE(owed, 1);
    // Counting begins after Open, so the announcement made while the scene started is not included
    // and the expected 1 is the later one.
    int starts = 0;
    GameManager::OnPlayerSpawned.Add(this, [&starts](Gameplay::Player&) { ++starts; });
    for (int shown = 0; shown < owed; ++shown) {
        Popup* cards = ShownCards();
        ASSERT_NE(cards, nullptr) << "card popup " << shown + 1 << " of " << owed;
        EXPECT_EQ(Now(), 0) << "the clock waits for the cards";
        CloseCards(*cards);
    }
    Runtime::Advance(1);
    EXPECT_GT(Now(), 0) << "the last card releases the clock";
    EXPECT_EQ(starts, 1) << "the start is told again once the cards are done";
    EXPECT_EQ(UpgradeScreenPopup::Shown(*manager), nullptr);
    // The handler writes to a local of this test, so it has to go before the test returns.
    GameManager::OnPlayerSpawned.RemoveAll(this);
}

TEST_F(OwedCards, TheCardsOwedAfterResurrectionsAreCountedOverTheWholeRun) {
    Open(PasiveAbility::UpgradesAfterResurrection);
    ASSERT_EQ(manager->GameStats()->UpgradesAfterResurrection, 1);
    // The chained assignment raises the stat from 1 to 2 and gives owed the same 2.
    const int owed = manager->GameStats()->UpgradesAfterResurrection = 2;
    Runtime::Advance(2);
    for (int shown = 0; shown < owed; ++shown) {
        // One revival pays for both popups: the second has to follow from closing the first.
        if (shown == 0) manager->RevivePlayer();
        Popup* cards = ShownCards();
        ASSERT_NE(cards, nullptr) << "card popup " << shown + 1 << " of " << owed;
        CloseCards(*cards);
    }
    EXPECT_EQ(UpgradeScreenPopup::Shown(*manager), nullptr);
    const float before = Now();
    Runtime::Advance(1);
    EXPECT_GT(Now(), before);

    // The stat still says 2, yet this revival brings a single popup, because the earlier ones
    // already count towards the run.
    manager->RevivePlayer();
    Popup* again = ShownCards();
    ASSERT_NE(again, nullptr) << "a later resurrection still shows one";
    CloseCards(*again);
    Runtime::Advance(1);
    EXPECT_EQ(UpgradeScreenPopup::Shown(*manager), nullptr) << "and only one: the count goes on from the first";
}

}  // namespace
}  // namespace Drovenix::UI
