/*
 * Places pickups and chests from the game's templates around the player, advances the engine so
 * that contact, flight and timers take effect, then reads damage, loot, shield or gold. Damage is
 * gathered per character through an event hooked in SetUp, and the other events feed locals of the
 * test that listens. Those subscriptions use the fixture's `listener` as their key, which is also
 * what RemoveAll takes to drop them.
 */
#include <glm/geometric.hpp>

#include <map>

#include "game/enemies/item_spawner.h"
#include "game/items/gadgets/shield_item.h"
#include "game/items/item_inventory.h"
#include "game/loot/chest.h"
#include "game/loot/loot_bomb.h"
#include "game/loot/loot_treasure_map.h"
#include "game/loot/so_loot_drop.h"
#include "game/run/run_scene.h"
#include "support/listener.h"

namespace Drovenix::Loot {
namespace {

using Gameplay::Character;
using Gameplay::Stat;

/// The game's own chests, props, bombs and maps, in the real run scene.
class ChestsInTheRun : public Gameplay::RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        // Keeps the player's critical hits out of the amounts that the tests compare exactly.
        ThePlayer().criticProb = 0;
        // Changes are summed with their sign, so a loss is negative and a repeated hit shows up as
        // a doubled total. Reading a unit that was never hit inserts it with 0, which lets the
        // tests compare it directly.
        Character::OnCharacterDamaged.Add(
            &listener, [this](Character& unit, float change, int, auto) { damage[&unit] += change; });
    }

    template <class T>
    static T& Place(const char* path, Vec2 at) {
        SceneObject& made = Instantiate(Templates::Get(path), nullptr);
        made.SetPosition(Vec3{at.x, at.y, 0});
        return *made.Get<T>();
    }
    /// An ordinary enemy that stands still and survives any blast, `off` from the player.
    Character& Sturdy(Vec2 off) {
        // The life maximum is raised before the life itself, so the new value already fits under
        // it. Speed 0 keeps the unit at the offset it was given, on which the distance to a bomb
        // depends.
        Character& unit = *SpawnEnemy("blob", ThePlayer().Object().Position2D() + off).GetCharacter();
        unit.GetStat(Stat::StatType::life)->SetMaxValue(1e6f);
        unit.GetStat(Stat::StatType::life)->SetValue(1e6f);
        unit.GetStat(Stat::StatType::speed)->SetValue(0);
        return unit;
    }
    /// What a crate can hold, lying on the map.
    static std::size_t Pickups() {
        // Sums six pickup types and leaves gold out. The scene may hold pickups from elsewhere, so
        // the result is useful as a difference between two calls.
        Scene& scene = Runtime::Active();
        return scene.FindObjectsOfType<LootItemStat>().size() + scene.FindObjectsOfType<LootItemShield>().size() +
               scene.FindObjectsOfType<LootMagnet>().size() + scene.FindObjectsOfType<LootExperience>().size() +
               scene.FindObjectsOfType<LootBomb>().size() + scene.FindObjectsOfType<LootTreasureMap>().size();
    }
    void Hold(SceneObject& object, Vec2 at) { object.SetPosition(Vec3{at.x, at.y, 0}); }

    test::Listener listener;
    std::map<const Character*, float> damage;
};

TEST_F(ChestsInTheRun, ABombBurnsOnEngineTimeThenHurtsWhomItGatheredOnce) {
    // The two settings multiply: 50 * 2 gives the loss of 100 expected for each unit that is hurt.
    Map().BombDamage = 50;
    Manager().GameStats()->BombDamageFactor = 2;
    const Vec2 me = ThePlayer().Object().Position2D();
    // With the bomb at x + 4, the units at (6, 2) and (6, -2) are about 2.8 from it and the one at
    // (2, 3) about 3.6. The player is 4 away and is not among the three gathered.
    auto& bomb = Place<LootBomb>("templates/pickups/bomb", me + Vec2{4, 0});
    Character& stays = Sturdy({6, 2});
    Character& leaves = Sturdy({6, -2});
    Character& pooled = Sturdy({2, 3});
    Runtime::Advance(3);
    ASSERT_EQ(bomb.Gathered(), 3u);
    Hold(leaves.Object(), me + Vec2{4, -17});  // out of the circle, still in the run
    // Switched off after being gathered, so the bomb must look at the unit's state again when it
    // bursts.
    pooled.Object().SetActive(false);
    int blasts = 0;
    LootBomb::OnBombExplode.Add(&listener, [&blasts] { ++blasts; });

    Clock().Pause(Gameplay::GameTime::PauseApplicants::PausePopup);
    // Lit twice in a row: a second fuse would raise `blasts` to 2 and double the damage to -200.
    bomb.StartExplosion();
    bomb.StartExplosion();
    Runtime::Advance(75);  // 1.25 s
    EXPECT_EQ(blasts, 0);
    EXPECT_EQ(damage[&stays], 0);
    Runtime::Advance(6);  // 1.35 s, the clock still held
    EXPECT_EQ(blasts, 1);
    EXPECT_FLOAT_EQ(damage[&stays], -100);
    EXPECT_FLOAT_EQ(damage[&leaves], -100) << "gathered once, hurt though it left";
    EXPECT_EQ(damage[&pooled], 0) << "back in the pool";
    // The clock runs again for two more seconds, time enough for a second burst to show and for
    // the bomb object to go, which empties the Ref.
    Clock().Unpause(Gameplay::GameTime::PauseApplicants::PausePopup);
    Ref<LootBomb> gone = bomb;
    Runtime::Advance(120);
    EXPECT_EQ(blasts, 1) << "lit twice, burst once";
    EXPECT_FALSE(gone);
}

TEST_F(ChestsInTheRun, ThePlayerLightsABombAndIsNotHurtByIt) {
    const Vec2 me = ThePlayer().Object().Position2D();
    auto& bomb = Place<LootBomb>("templates/pickups/bomb", me + Vec2{4, 0});
    Runtime::Advance(3);
    EXPECT_FALSE(bomb.WaitingToExplode());
    // Moving the player onto the bomb is the one change between the two WaitingToExplode checks,
    // so the contact is what lights it. The 120 steps that follow are two seconds, longer than the
    // fuse.
    Hold(ThePlayer().Object(), me + Vec2{4, 0});
    Runtime::Advance(3);
    EXPECT_TRUE(bomb.WaitingToExplode());
    Runtime::Advance(120);
    EXPECT_EQ(damage[&ThePlayer()], 0);
}

TEST_F(ChestsInTheRun, ATreasureMapPutsAGuardedChestAtItsDistanceInsideTheMap) {
    struct Case {
        Vec2 player;
        bool endless;
    };
    // The chapter's map is 30 each way, the top margin 5.
    for (const Case& c : {Case{{0, 0}, false}, Case{{27, 22}, false}, Case{{-27, -27}, false}, Case{{27, 22}, true}}) {
        Map().InfiniteHorizontalMap = Map().InfiniteVerticalMap = c.endless;
        Hold(ThePlayer().Object(), c.player);
        Ref<ChestTreasure> placed;
        // The callback writes to `placed`, a local of this pass, so it is removed below before the
        // pass ends. Left in place, it would write to a dead variable on the next map.
        LootTreasureMap::OnTreasureMapTake.Add(&listener, [&placed](ChestTreasure& chest) { placed = &chest; });
        auto& map = Place<LootTreasureMap>("templates/pickups/treasure_map", c.player + Vec2{2, 0});
        map.SetPlayer(ThePlayer());
        // The map is taken up, and goes, on its way to the player.
        const float distance = map.chestDistance;
        Runtime::Advance(90);
        LootTreasureMap::OnTreasureMapTake.RemoveAll(&listener);
        ASSERT_TRUE(placed) << c.player.x;
        const Vec2 at = placed->Object().Position2D();
        if (c.endless) {
            // An endless map has no edge to pull the chest back, so the full distance must be
            // kept.
            EXPECT_NEAR(glm::distance(at, c.player), distance, 1e-3);
        } else {
            EXPECT_TRUE(at.x >= -25 && at.x <= 25 && at.y >= -25 && at.y <= 20) << at.x << "," << at.y;
        }
        const Character* guardian = placed->Guardian() ? placed->Guardian()->GetCharacter() : nullptr;
        ASSERT_NE(guardian, nullptr);
        EXPECT_TRUE(guardian->IsSemiBoss() && guardian->IsEnemy() && !guardian->IsBoss());
        EXPECT_EQ(guardian->Object().Parent(), Manager().AliensContainer());
    }
}

TEST_F(ChestsInTheRun, ACrateOfTheScheduleBreaksAtTheFirstHitAndLaysOutItsLootOnce) {
    auto& schedule = Assets::Create<Gameplay::SOItemSpawnData>("test/crates");
    // A single entry, due at the current time, so the spawner brings out exactly one crate.
    schedule.Data = {{.Time = Gameplay::GameNow(),
                      .item = Templates::Get("templates/loot/crate").Get<Chest>(),
                      .itemData = &Assets::Load<SOLootDrop>("data/loot/crate_loot"),
                      .DistanceToPlayer = 20}};  // beyond the guns' reach
    Map().itemSpawnData = &schedule;
    // Started after the table is in place, so that the run begins with this schedule.
    Runtime::Active().FindObjectsOfType<Gameplay::ItemSpawner>().front()->StartRun(false);
    Runtime::Advance(2);
    std::vector<DestructibleLoot*> crates = Runtime::Active().FindObjectsOfType<DestructibleLoot>();
    ASSERT_EQ(crates.size(), 1u);
    DestructibleLoot& crate = *crates.front();
    Chest& chest = *crate.Object().Get<Chest>();
    ASSERT_FALSE(chest.Loot().empty()) << "never an empty crate";
    // Counted before the hits, since only the increase belongs to this crate.
    const std::size_t before = Pickups();
    Gameplay::ApplyHit(crate, Gameplay::Hit::Of(-10));
    // The second hit lands in the same frame on a crate that is already broken. If it laid out
    // loot again, the increase would be twice Loot().size().
    Gameplay::ApplyHit(crate, Gameplay::Hit::Of(-10));
    EXPECT_EQ(Pickups(), before + chest.Loot().size());
    Runtime::Step();
    // The body goes off within one step, while the object itself lasts longer and is gone after
    // three seconds.
    EXPECT_FALSE(crate.Body()->Enabled());
    Ref<DestructibleLoot> gone = crate;
    Runtime::Advance(180);
    EXPECT_FALSE(gone);
}

// The first shield pickup puts a shield round the survivor; the next tops it
// up to its maximum, and one taken after it was spent shows it again.
TEST_F(ChestsInTheRun, AShieldPickupGivesAShieldAndTopsUpTheOneHeld) {
    // Half a unit from the player and 90 steps, or 1.5 s, let the pickup be caught before the
    // lambda returns.
    const auto take = [this] {
        Place<LootItemShield>("templates/pickups/shield", ThePlayer().Object().Position2D() + Vec2{0.5f, 0});
        Runtime::Advance(90);
    };
    // Looks through the inventory by dynamic type and returns null when no shield is held.
    const auto held = [this]() -> Items::ShieldItem* {
        for (const auto& [kind, item] : ThePlayer().ItemsInventory->Items())
            if (auto* shield = dynamic_cast<Items::ShieldItem*>(item.Get())) return shield;
        return nullptr;
    };
    take();
    Items::ShieldItem* shield = held();
    ASSERT_NE(shield, nullptr);
    EXPECT_FLOAT_EQ(shield->shieldStat.Value(), 30);
    const float life = ThePlayer().Life();
    // Leaves 30 - 20 = 10 in the shield. The next pickup must bring it to 30, not to 10 + 30 = 40.
    Gameplay::ApplyHit(ThePlayer(), Gameplay::Hit::Of(-20));
    EXPECT_FLOAT_EQ(ThePlayer().Life(), life) << "the shield takes the blow";
    take();
    EXPECT_EQ(held(), shield) << "one shield at a time";
    EXPECT_FLOAT_EQ(shield->shieldStat.Value(), 30) << "topped up to its maximum";
    // A hit of 60 exceeds the 30 held, so the shield empties and its picture is hidden. The item
    // stays in the inventory, and the same pointer is checked again after the next pickup.
    Gameplay::ApplyHit(ThePlayer(), Gameplay::Hit::Of(-60));
    EXPECT_FALSE(shield->renderer->Object().ActiveSelf()) << "spent";
    take();
    EXPECT_FLOAT_EQ(shield->shieldStat.Value(), 30);
    EXPECT_TRUE(shield->renderer->Object().ActiveSelf()) << "shown again once it holds something";
}

TEST_F(ChestsInTheRun, AHornedBeetleEliteLeavesAWheelChestWithItsOwnOdds) {
    ChestWheel* dropped = nullptr;
    Gameplay::ItemSpawner::OnWheelChestSpawn.Add(&listener, [&dropped](ChestWheel& wheel) { dropped = &wheel; });
    Character& elite =
        *SpawnEnemy("horned_beetle_elite", ThePlayer().Object().Position2D() + Vec2{5, 0}).GetCharacter();
    Runtime::Step();
    // Far more than the elite's life, so one hit is enough to kill it and trigger the drop.
    Gameplay::ApplyHit(elite, Gameplay::Hit::Of(-1e7f));
    Runtime::Advance(60);
    Gameplay::ItemSpawner::OnWheelChestSpawn.RemoveAll(&listener);
    ASSERT_NE(dropped, nullptr);
    const SOLootDrop& table = Assets::Load<SOLootDrop>("data/loot/elite_loot");
    // The chest must carry the odds of the elite's own table. The last check keeps the two odds
    // different, so swapping them would be noticed.
    EXPECT_EQ(dropped->X3Prob, table.wheelX3Prob);
    EXPECT_EQ(dropped->X5Prob, table.wheelX5Prob);
    EXPECT_GT(table.wheelX3Prob, table.wheelX5Prob);
}

TEST_F(ChestsInTheRun, ABossesHeapOutOfReachIsPaidWhenTheRunIsWonAndNotWhenItIsLost) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        if (!won) {
            // The second pass needs a fresh run, so the fixture is closed and opened by hand. The
            // framework's own TearDown then closes this second run.
            TearDown();
            SetUp();
        }
        // 25 along both axes is about 35 units away, so neither pickup is collected in the two
        // steps before the run ends.
        const Vec2 far = ThePlayer().Object().Position2D() + Vec2{25, 25};
        Place<LootGold>("templates/pickups/gold_pile", far);
        Place<LootGold>("templates/pickups/gold", far);
        Runtime::Advance(2);
        ASSERT_EQ(Manager().GoldCount, 0) << "both lie out of the survivor's reach";
        Manager().EndGame(won);
        if (won) {
            EXPECT_GE(Manager().GoldCount, 85) << "the heap is paid";
            EXPECT_LE(Manager().GoldCount, 95) << "and the coin is not";
        } else {
            EXPECT_EQ(Manager().GoldCount, 0);
        }
    }
}

}  // namespace
}  // namespace Drovenix::Loot
