/*
 * Checks loot tables, power-ups, chests and pickups at two levels: objects assembled by hand in an
 * empty scene, and pickups and wheel requests in an opened run scene. The hand-built tests create
 * templates, wire them into tables or inventories and call methods directly, stepping the runtime
 * where a component needs a frame to act. The run tests work with the real player, manager and
 * clock. Both fixtures reset the active scene at the end, and subscriptions keyed by a local's
 * address are removed before that local goes.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "game/characters/character.h"
#include "game/loot/chest.h"
#include "game/loot/so_loot_drop.h"
#include "game/power_ups/factor_power_ups.h"
#include "game/power_ups/power_up.h"
#include "game/power_ups/stat_power_ups.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/run/tables/so_player_data.h"
#include "support/game_content.h"
#include "support/listener.h"

namespace Drovenix::Loot {
namespace {

using Brackenspire::PowerUpType;
using Gameplay::Stat;
using PowerUps::Pill;
using PowerUps::PowerUpInventory;

/// Loot built in code in an empty scene.
class LootInCode : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the random rolls repeat from run to run.
        Random::Seed(3);
        Runtime::ResetActive("Loot");
    }
    void TearDown() override { Runtime::ResetActive(); }

    static LootObject& PickupTemplate(const char* name) {
        return Runtime::Templates().CreateObject(name).Add<LootMagnet>();
    }

    // Replaces the table's entries with one per chance. Each entry gets a template object of its
    // own, so a test can tell by pointer which entry was rolled.
    static void Fill(SOLootDrop& table, std::initializer_list<float> chances, bool noRewardMulti, bool haveAlwaysLoot) {
        table.Items.clear();
        for (float chance : chances) table.Items.push_back({chance, &PickupTemplate("Pickup")});
        table.NoRewardMulti = noRewardMulti;
        table.HaveAlwaysLoot = haveAlwaysLoot;
    }

    Gameplay::Character& Unit(float maxLife) {
        SceneObject& object = Runtime::Active().CreateObject("Unit");
        auto& unit = object.Add<Gameplay::Character>();
        // The inventory is attached and the life stat is in place before Initialize, which
        // receives the finished unit. Life starts full, at its maximum.
        unit.PowerUpInventory = &object.Add<PowerUpInventory>();
        unit.Stats.emplace(Stat::StatType::life, Stat(Stat::StatType::life, maxLife, maxLife));
        unit.PowerUpInventory->Initialize(unit, {});
        return unit;
    }

    static Pill& PillTemplate(std::vector<float> rows) {
        // One table serves each pill made here and outlives the tests, so the pills' pointers to
        // it stay valid. A later call rewrites the rows under pills made earlier; a test that
        // holds two pills must pass the same rows for both.
        static PowerUps::SOPillProgression table;
        table.Stats.clear();
        for (float row : rows) table.Stats.push_back({row});
        Pill& pill = Runtime::Templates().CreateObject("Pill").Add<Pill>();
        pill.progression = &table;
        pill.Name = PowerUpType::PowerPill;
        return pill;
    }
};

TEST_F(LootInCode, RollsStopAtTheFirstTakeOrFallBackToTheFirstEntry) {
    struct Case {
        std::initializer_list<float> chances;
        bool noRewardMulti, haveAlwaysLoot;
        std::size_t expected;
    };
    // Chances of 0 and 1 make the outcome certain whatever the seed. Three sure entries give 1
    // item when noRewardMulti is set and 3 when it is not. Two impossible ones give 1 through
    // haveAlwaysLoot, and an empty table gives 0 even then, having no first entry to fall back on.
    for (const Case& c : {Case{{1, 1, 1}, true, false, 1}, Case{{1, 1, 1}, false, false, 3}, Case{{0}, false, true, 0},
                          Case{{0, 0}, false, true, 1}, Case{{}, false, true, 0}}) {
        SOLootDrop table;
        Fill(table, c.chances, c.noRewardMulti, c.haveAlwaysLoot);
        const auto loot = table.GetLoot(nullptr);
        EXPECT_EQ(loot.size(), c.expected) << c.chances.size() << " entries";
        if (!loot.empty()) {
            // Holds for both ways of getting loot: a sure first entry is taken first, and the
            // fallback is the first entry as well.
            EXPECT_EQ(loot.front(), table.Items.front().Item);
        }
        EXPECT_EQ(table.loot.size(), loot.size());
    }
}

TEST_F(LootInCode, ALevelIsClampedToTheTableAndATemplateAppliesNothing) {
    Gameplay::Character& unit = Unit(100);
    Pill& pill = PillTemplate({1.2f, 1.5f, 2, 2, 2});
    // Five rows allow levels 0 to 4, so 7 becomes 4 and -2 becomes 0. The pill is a template that
    // was never equipped, so the unit's life maximum stays at 100.
    pill.SetLevel(7);
    EXPECT_EQ(pill.Level(), 4);
    pill.SetLevel(-2);
    EXPECT_EQ(pill.Level(), 0);
    EXPECT_FLOAT_EQ(unit.GetStat(Stat::StatType::life)->MaxValue(), 100);
}

// A restored pill (one brought back by a resumed run) is tested with the resume snapshot.
TEST_F(LootInCode, APillGrowsTheLifeByItsFirstRowTwice) {
    Gameplay::Character& unit = Unit(100);
    PowerUps::PowerUp& held = *unit.PowerUpInventory->EquipPowerUp(PillTemplate({1.2f, 1.5f}));
    Runtime::Step();
    // The first row counts twice: 100 * 1.2 * 1.2 = 144. Level 1 then multiplies what is already
    // there by its own row, 144 * 1.5 = 216, rather than starting again from 100.
    EXPECT_NEAR(unit.GetStat(Stat::StatType::life)->MaxValue(), 144, 1e-3);
    held.SetLevel(1);
    EXPECT_NEAR(unit.GetStat(Stat::StatType::life)->MaxValue(), 216, 1e-3);
}

TEST_F(LootInCode, RemovingAPowerUpThatIsNotHeldSaysHowItWasAskedAndChangesNothing) {
    Gameplay::Character& unit = Unit(100);
    PowerUpInventory& inventory = *unit.PowerUpInventory;
    PowerUps::PowerUp& held = *inventory.EquipPowerUp(PillTemplate({1.2f}));
    std::vector<std::string> errors;
    Log::OnMessage.Add(&errors, [&errors](LogLevel level, std::string_view text) {
        // Other log levels are dropped, so the comparison below sees just the errors, in the order
        // they were raised.
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    inventory.UnequipPowerUpByType(ClassOf<PowerUps::Manual>());
    // This pill has the same type and name as the held one but is another object, so removal by
    // instance must fail. The message differs from the one for removal by type, which shows which
    // path was taken.
    inventory.UnequipPowerUp(PillTemplate({1.2f}));
    Log::OnMessage.RemoveAll(&errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"Unequip power up error, power up not found",
                                                "Unequip power up error, weapon not found"}));
    EXPECT_EQ(inventory.GetPowerUpByName(PowerUpType::PowerPill), &held);

    // Removal by type finds the held pill, and the three lookups below must agree that it is gone.
    inventory.UnequipPowerUpByType(ClassOf<Pill>());
    EXPECT_EQ(inventory.GetPowerUpByName(PowerUpType::PowerPill), nullptr);
    EXPECT_FALSE(inventory.IsPowerUpEquiped(PowerUpType::PowerPill));
    EXPECT_TRUE(inventory.PowerUps().empty());
}

TEST_F(LootInCode, AStopSignalScalesEveryChangeOfItsStatOnly) {
    PowerUps::StopSignal signal;
    signal.protectedStat = Stat::StatType::life;
    signal.ProtectionPercentage = 0.25f;
    float damage = -40, heal = 40, speed = 3;
    // The amount is changed in place to 1 - 0.25 of itself: -40 becomes -30 and 40 becomes 30, so
    // healing shrinks as well as damage. Speed is not the protected stat and keeps its 3.
    signal.FilterStatModification(Stat::StatType::life, damage);
    signal.FilterStatModification(Stat::StatType::life, heal);
    signal.FilterStatModification(Stat::StatType::speed, speed);
    EXPECT_FLOAT_EQ(damage, -30);
    EXPECT_FLOAT_EQ(heal, 30);
    EXPECT_FLOAT_EQ(speed, 3);
}

TEST_F(LootInCode, AChestLaysItsLootInARowAndDropsGold) {
    SOLootDrop table;
    Runtime::Templates().CreateObject("Gold").Add<LootGold>();
    table.Items = {{1, &PickupTemplate("A")},
                   {1, &Runtime::Templates().CreateObject("Gold").Add<LootGold>()},
                   {1, &PickupTemplate("B")}};
    SceneObject& object = Runtime::Active().CreateObject("Chest");
    // The row begins at the chest, x = 5, with one unit between pickups. Had the gold in the
    // middle kept its place, the second pickup would lie at 7 instead of 6.
    object.SetPosition(Vec3{5, 1, 0});
    object.Add<Chest>().Drop = &table;
    // Set before the step, so the chest opens without anyone touching it.
    object.Get<Chest>()->AutoOpen = true;
    Runtime::Step();
    std::vector<float> xs;
    for (LootMagnet* pickup : Runtime::Active().FindObjectsOfType<LootMagnet>())
        xs.push_back(pickup->Object().Position().x);
    EXPECT_EQ(xs, (std::vector<float>{5, 6})) << "gold was removed before the layout";
    EXPECT_TRUE(Runtime::Active().FindObjectsOfType<LootGold>().empty());
}

TEST_F(LootInCode, AWheelWaitingForTheReviveEndsWithTheRun) {
    WheelRequest::Ask(Runtime::Active(), std::nullopt);  // no player: it waits for the revive
    ASSERT_TRUE(Gameplay::GameManager::OnPlayerRevived.HasSubscribers());
    // The end of the run is announced by hand, and the step after it lets the waiting request act
    // on it. The revive raised next would reach the request if it were still subscribed.
    Gameplay::GameManager::OnGameEnded(Brackenspire::Data::EndGameData({}, Brackenspire::Data::GameMode::Normal,
                                                                       Brackenspire::Data::GameOutcome::Lost, 0, 0));
    Runtime::Step();
    Gameplay::GameManager::OnPlayerRevived();
    EXPECT_EQ(Log::ErrorCount(), 0) << "no wheel was asked for in a finished run";
    EXPECT_FALSE(Gameplay::GameManager::OnPlayerRevived.HasSubscribers());
}

TEST_F(LootInCode, BothWheelChestsOpenOnceAndAskForTheWheelWhenTheirOpeningIsOver) {
    Gameplay::Character& toucher = Unit(10);
    auto& touch = toucher.Object().Add<Gameplay::Body2D>();
    auto& wheel = Runtime::Active().CreateObject("Wheel").Add<ChestWheel>();
    auto& treasure = Runtime::Active().CreateObject("Treasure").Add<ChestTreasure>();
    int told = 0;
    // The two chests add 1 and 10, so the sum shows who fired and how often: 11 is once each,
    // while a wheel chest firing twice would make 12 and a treasure chest firing twice 21.
    ChestWheel::OnLootSpecialBox.Add(&told, [&told] { told += 1; });
    ChestTreasure::OnLootSpecialBox.Add(&told, [&told] { told += 10; });
    for (int touches = 0; touches < 2; ++touches) {
        wheel.ExecuteTriggerAction(touch, toucher);
        treasure.ExecuteTriggerAction(touch, toucher);
    }
    EXPECT_EQ(told, 11) << "each told once, by its own event";
    ChestWheel::OnLootSpecialBox.RemoveAll(&told);
    ChestTreasure::OnLootSpecialBox.RemoveAll(&told);

    Runtime::Step();
    Runtime::Step();  // no opening to play: the wheel is asked for at once
    // Two touches on each chest still leave one request per chest.
    EXPECT_EQ(Runtime::Active().FindObjectsOfType<WheelRequest>().size(), 2u);
    // Just over a second of steps, after which both chest objects must have removed themselves.
    Runtime::Advance(61);
    EXPECT_TRUE(Runtime::Active().FindObjectsOfType<ChestWheel>().empty());
    EXPECT_TRUE(Runtime::Active().FindObjectsOfType<ChestTreasure>().empty());
}

/// Pickups in the real run scene, caught by the real player.
class LootInTheRun : public ::testing::Test {
protected:
    void SetUp() override {
        test::OpenRunScene(5);
        // Gives the run half a second to get going before the manager is fetched and the tests ask
        // for its player.
        Runtime::Advance(30);
        manager = Gameplay::GameManager::Instance();
    }
    void TearDown() override { Runtime::ResetActive(); }

    LootExperience& ExperienceBesideThePlayer(int reward) {
        auto& pickup = Runtime::Active().CreateObject("Experience").Add<LootExperience>();
        pickup.ExpReward = reward;
        pickup.maxSpeed = 20;
        pickup.acceleration = 80;
        // Half a unit to the side puts the pickup within quick reach. The player is set last, once
        // the speeds and the position are in place.
        pickup.Object().SetPosition(manager->GetPlayer()->Object().Position() + Vec3{0.5f, 0, 0});
        pickup.SetPlayer(*manager->GetPlayer());
        return pickup;
    }

    Gameplay::GameManager* manager = nullptr;
};

TEST_F(LootInTheRun, AWheelAskedForAfterTheRunEndedNeverOpensOverTheResults) {
    ASSERT_TRUE(manager && manager->GetPlayer());
    // The run is over before the wheel is asked for, so the request must be dropped without
    // opening it and without logging an error.
    manager->EndGame(true);
    Runtime::Step();
    WheelRequest::Ask(Runtime::Active(), std::nullopt);
    Runtime::Advance(5);
    EXPECT_FALSE(Runtime::Active().Context<Gameplay::RunContext>()->WheelOpen);
    EXPECT_TRUE(Runtime::Active().FindObjectsOfType<WheelRequest>().empty());
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(LootInTheRun, ExperienceTakenDuringAPauseIsCreditedOnceWhenItEnds) {
    // Too little for a level-up, whose cards would hold the clock of their own.
    ASSERT_TRUE(manager && manager->GetPlayer() && manager->IsGameStarted());
    int credited = 0;
    test::Listener listener;
    LootExperience::OnLootExperience.Add(&listener, [&credited](int reward) { credited += reward; });
    Gameplay::GameTime& clock = *Gameplay::GameTime::Instance();
    ExperienceBesideThePlayer(1);
    Runtime::Advance(60);
    EXPECT_EQ(credited, 1) << "hopped, flew back and was taken";

    clock.Pause(Gameplay::GameTime::PauseApplicants::PausePopup);
    // Held by Ref because the object is destroyed in the next step; the Ref then reads as empty,
    // where a plain reference would dangle.
    Ref<LootExperience> paused = ExperienceBesideThePlayer(1);
    paused->feedbackTime = -1;  // no hop: taken at once, on the standing clock
    Runtime::Step();
    // The pickup is already gone while its reward is still owed, so the credit must be kept
    // somewhere other than in the pickup.
    ASSERT_FALSE(paused);
    Runtime::Advance(30);
    EXPECT_EQ(credited, 1) << "nothing while paused";
    clock.Unpause(Gameplay::GameTime::PauseApplicants::PausePopup);
    // A second pause and release shows that the owed reward was cleared when it was paid: the sum
    // stays at 1 + 1 = 2 and does not reach 3.
    clock.Pause(Gameplay::GameTime::PauseApplicants::PausePopup);
    clock.Unpause(Gameplay::GameTime::PauseApplicants::PausePopup);
    EXPECT_EQ(credited, 2) << "once, when the pause ended";
    EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace Drovenix::Loot
