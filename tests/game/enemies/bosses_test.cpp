/*
 * Plays boss fights with the game's own level data, from placing a boss to its death, and checks
 * attack order, warnings, weapons and the arena's part in them. Most tests place a boss directly
 * through the spawner, then step the run in a bounded loop and record changes of state, so a boss
 * that never acts ends in a failed check rather than an endless loop. Two others look at the
 * schedules themselves: one reads the data of several maps, the other waits for a fight to arrive
 * on the clock. Loop limits written as 60 * n stand for n seconds of play.
 */
#include <glm/geometric.hpp>

#include <vector>

#include "engine/animation/rig_renderer.h"

#include "game/characters/animator_2d.h"
#include "game/characters/movement/body2d.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/bosses/boss1.h"
#include "game/enemies/bosses/boss2.h"
#include "game/enemies/bosses/kitafly.h"
#include "game/enemies/item_spawner.h"
#include "game/enemies/so_character_spawn_data.h"
#include "game/run/run_scene.h"
#include "game/run/tables/so_levels_data.h"
#include "game/weapons/enemy/collision_weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {
namespace {

using State = CharacterController::State;
using KitaflyState = CIBoss_Kitafly::KitaflyState;

// Clears the player's weapons and turns on god mode, so that long fights are neither cut short by
// the player's death nor ended by the player's own attacks. A boss then dies only when a test hits
// it.
class BossesTest : public RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        ThePlayer().WeaponsInventory->ClearForPooling();
        ThePlayer().SetGod(true);
    }
    /// Places the first boss of that schedule `offset` from the player, through the spawner.
    CharacterController& Place(const char* schedule, int index, Vec2 offset) {
        Map().bossData = &Assets::Load<SOBossSpawnData>(std::string("data/levels/waves/") + schedule);
        const Vec2 at = ThePlayer().Object().Position2D() + offset;
        // PlaceBoss looks its boss up in the map's schedule, so the map must already point to the
        // one loaded above. The index counts from zero: 1 takes the second entry.
        Spawner().PlaceBoss(index, Vec3{at.x, at.y, 0});
        std::vector<CharacterController*> found;
        Manager().AliensContainer()->GetAllInChildren<CharacterController>(found);
        for (CharacterController* controller : found)
            if (controller->GetCharacter() && controller->GetCharacter()->IsBoss()) return *controller;
        ADD_FAILURE() << "no boss";
        return *found.front();
    }
    template <class T>
    static T& On(CharacterController& boss) {
        T* found = boss.Object().Get<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // A child that does not exist counts as not shown. ActiveSelf looks at the child's own flag
    // only, not at whether its parents are active.
    static bool Shown(const char* path, const CharacterController& boss) {
        const SceneObject* child = boss.Object().Find(path);
        return child && child->ActiveSelf();
    }
};

TEST_F(BossesTest, TheBullToadWarnsBeforeEachBlowAndHoldsTheWeaponOfItsAttack) {
    CharacterController& boss = Place("chapter_01_bosses", 0, {5, 0});
    auto& ai = On<CIBoss1AI>(boss);
    // Asks for a factor of at least 2.5, since 2.5 * 12 = 30.
    EXPECT_GE(boss.GetBody()->DestroyDistanceFactor * 12, 30) << "a boss anywhere in the arena is never pulled in";
    int warned = 0, attacks = 0;
    State last = boss.CurrentState();
    for (int frame = 0; frame < 60 * 40 && attacks < 4; ++frame) {
        Runtime::Step();
        const State now = boss.CurrentState();
        // Counts the idle frames before a blow in which one of the two warning shapes is visible.
        // The count starts again after each attack, so a long warning cannot make up for a missing
        // one.
        if (now == State::idle && ai.IdleForAttack() && !ai.Attacking() &&
            (Shown("Lane", boss) || Shown("SlamZone", boss)))
            ++warned;
        // Comparing with the last state catches only the frame in which an attack begins, so an
        // attack lasting many frames is counted once. More than 30 warning frames means over half
        // a second of notice.
        if (now != last && (now == State::attackA || now == State::attackB)) {
            ++attacks;
            EXPECT_GT(warned, 30) << "the warning showed for the wind-up";
            warned = 0;
            EXPECT_FALSE(Shown("Lane", boss) || Shown("SlamZone", boss)) << "and went when the blow came";
            // One more frame passes before the attack's weapon is looked up under the body.
            Runtime::Step();
            const auto* body = boss.GetCharacter()->WeaponsInventory->WeaponUnder(*boss.GetBody());
            ASSERT_NE(body, nullptr) << "the attack's weapon sits under the boss's body";
        }
        // Only a change into run after at least one attack is checked, so a run before the first
        // attack is left out.
        if (now == State::run && last != State::run && attacks > 0) {
            auto* hide = Weapons::CollisionWeapon::Under(*boss.GetCharacter(), *boss.GetBody());
            ASSERT_NE(hide, nullptr) << "back to its hide after the attack";
        }
        last = now;
    }
    EXPECT_EQ(attacks, 4);
}

TEST_F(BossesTest, AChargeThatMeetsTheEdgeSteeplyEndsAtTheArenasCentre) {
    BossZone& zone = *BossZone::In(Manager());
    zone.SetPosition(Vec3{0, 0, 0});
    zone.SetSize(15);
    const Vec3 corner{-12, 0, 0};
    // The player has to be moved before Place, which measures its offset from the player. From x =
    // -12 an offset of 8 puts the boss at x = -4, so its charge goes left towards the edge at -15.
    ThePlayer().Object().SetPosition(corner);
    CharacterController& boss = Place("chapter_01_bosses", 0, {8, 0});
    auto& ai = On<CIBoss1AI>(boss);
    bool charged = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // Out of the lane once the charge is on, so that only the edge stops it.
        ThePlayer().Object().SetPosition(charged ? Vec3{0, 10, 0} : corner);
        Runtime::Step();
        // The first attack frame pointing almost straight left marks the charge as begun. From the
        // next pass on the player stands at (0, 10), and the loop ends once Attack() is back at 0.
        if (boss.CurrentState() == State::attackA && ai.AttackDirection().x < -0.9f) charged = true;
        if (charged && ai.Attack() == 0) break;
    }
    ASSERT_TRUE(charged);
    Runtime::Advance(2);
    // The arena is centred on the origin, so the length of the position is the distance from its
    // centre. The margin of one unit leaves room for movement in the two frames after the charge.
    EXPECT_LT(glm::length(boss.Object().Position2D()), 1.0f) << "put back at the centre";
}

TEST_F(BossesTest, TheSlimeQueenTakesHerAttacksInTurnStartingWithPoison) {
    CharacterController& boss = Place("chapter_02_bosses", 0, {5, 0});
    auto& ai = On<CIBoss2AI>(boss);
    std::vector<State> attacks;
    State last = boss.CurrentState();
    for (int frame = 0; frame < 60 * 60 && attacks.size() < 3; ++frame) {
        Runtime::Step();
        // An attack is recorded when the state changes into it, and the loop stops in the frame
        // the third one begins. LastAttack is therefore read at that moment, not after the third
        // attack is over.
        if (boss.CurrentState() != last &&
            (boss.CurrentState() == State::attackA || boss.CurrentState() == State::attackB))
            attacks.push_back(boss.CurrentState());
        last = boss.CurrentState();
    }
    EXPECT_EQ(attacks, (std::vector<State>{State::attackA, State::attackB, State::attackA}));
    EXPECT_EQ(ai.LastAttack(), 2);
}

TEST_F(BossesTest, KitaflyOpensWithAChaseAndClosesEachCycleWithItsHighestState) {
    CharacterController& boss = Place("chapter_03_bosses", 1, {5, 0});
    auto& kitafly = On<CIBoss_Kitafly>(boss);
    Runtime::Step();
    // The first state is read by hand, because the listener is added after it has begun and hears
    // only later changes.
    std::vector<KitaflyState> order{kitafly.CurrentState()};
    kitafly.Machine()->OnStateChanged.Add(&kitafly, [&](IState&) { order.push_back(kitafly.CurrentState()); });
    for (int frame = 0; frame < 60 * 120 && order.size() < 12; ++frame) Runtime::Step();
    ASSERT_GE(order.size(), 7u);
    EXPECT_EQ(order.front(), KitaflyState::Chase);
    std::vector<KitaflyState> distinct;
    // Folds runs of the same state into one entry, so a state executed several times in a row
    // takes a single place. The cycle can then be checked by position: Chase at 0, four others,
    // and Invocation at 5.
    for (KitaflyState state : order)
        if (distinct.empty() || distinct.back() != state) distinct.push_back(state);
    ASSERT_GE(distinct.size(), 6u);
    EXPECT_EQ(distinct[5], KitaflyState::Invocation) << "the first cycle ends with the summons";
    for (std::size_t i = 1; i < 5; ++i) EXPECT_NE(distinct[i], KitaflyState::Invocation);
}

TEST_F(BossesTest, KitaflyDrawsFromThePoolSoTheLastEntryAlwaysComesLast) {
    CharacterController& boss = Place("chapter_03_bosses", 1, {5, 0});
    auto& kitafly = On<CIBoss_Kitafly>(boss);
    Runtime::Step();
    kitafly.ResetNextStatePool();
    EXPECT_EQ(kitafly.NextStatePool().size(), 6u);
    // The count is a range, and {0, 0} means no runs at all. The pool is built from these counts
    // when it is reset, so the change shows only after the next reset: six entries become five.
    kitafly.StatesData[KitaflyState::Wind].ExecutionCount = {0, 0};
    kitafly.ResetNextStatePool();
    EXPECT_EQ(kitafly.NextStatePool().size(), 5u) << "a state that runs no times stays out";
}

// A pool boss's timings are keyed by state name: their order in the file
// does not matter, a state left out has no record, a misspelt one is an error.
TEST(PoolBossStates, TimingsAreKeyedByStateName) {
    using Table = StateTableOf<KitaflyState>;
    // Wind stands before Chase in this text, yet the table must begin with Chase when walked.
    // Charge is absent, so looking it up gives a null pointer rather than a default record.
    const JsonDocument text =
        JsonDocument::Parse(R"({"Wind": {"ExecutionCount": [0, 0]}, "Chase": {"PreStateTime": 0.5}})");
    Table table;
    LoadContext context;
    Codec<Table>::Read(text.Root(), table, context);
    ASSERT_NE(table.Find(KitaflyState::Wind), nullptr);
    EXPECT_EQ(table.Find(KitaflyState::Wind)->ExecutionCount.x, 0);
    EXPECT_EQ(table.Find(KitaflyState::Chase)->PreStateTime, 0.5f);
    EXPECT_EQ(table.Find(KitaflyState::Charge), nullptr);
    EXPECT_EQ(table.begin()->first, KitaflyState::Chase) << "walked in the enumeration's order";
    // The record itself is empty, so the unknown key alone has to cause the error.
    const JsonDocument misspelt = JsonDocument::Parse(R"({"Wnd": {}})");
    EXPECT_THROW(Codec<Table>::Read(misspelt.Root(), table, context), ContentError);
}

TEST_F(BossesTest, KitaflysWindPushesTheSurvivorAwayAndNoPushOutlivesIt) {
    CharacterController& boss = Place("chapter_03_bosses", 1, {3, 0});
    auto& kitafly = On<CIBoss_Kitafly>(boss);
    Runtime::Step();
    // Binding by reference changes the stored records; a copy would leave them as they were. With
    // the others at zero, Wind is the only state left to draw, and the reset must come before
    // NextState for that to hold.
    for (auto& [state, record] : kitafly.StatesData) record.ExecutionCount = {0, 0};
    kitafly.StatesData[KitaflyState::Wind].ExecutionCount = {1, 2};
    kitafly.ResetNextStatePool();
    kitafly.NextState();
    bool pushed = false;
    for (int frame = 0; frame < 60 * 20 && !pushed; ++frame) {
        Runtime::Step();
        // The wind acts on the player's input as an external force, so any length above zero shows
        // that the push has begun.
        pushed = glm::length(ThePlayer().Input()->ExternalForce()) > 0;
    }
    ASSERT_TRUE(pushed);
    // Removes the boss's behaviour in the middle of a push. One frame later the force must be
    // exactly zero, or the player would go on drifting with nothing left to stop it.
    eng::Destroy(kitafly);
    Runtime::Step();
    EXPECT_EQ(ThePlayer().Input()->ExternalForce(), (Vec2{0, 0}));
}

TEST_F(BossesTest, ABeatenBossEndsTheFightAndTheArenaCloses) {
    bool ended = false;
    AlienSpawner::OnBossDie.Add(&ThePlayer(), [&] { ended = true; });
    CharacterController& boss = Place("chapter_01_bosses", 0, {5, 0});
    // A single deadly hit has five frames to lead to the spawner's event and a closed arena.
    ApplyHit(*boss.GetCharacter(), Hit::Of(-1e6f));
    Runtime::Advance(5);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(BossZone::In(Manager())->Enabled);
}

TEST_F(BossesTest, KitaflyFallsInItsOwnClipAfterItsBodyHasGone) {
    CharacterController& boss = Place("chapter_03_bosses", 1, {5, 0});
    Runtime::Step();
    auto* figure = boss.Object().Find("Rig")->Get<eng::RigRenderer>();
    ASSERT_NE(figure, nullptr);
    // A Ref is needed because the renderer is destroyed during the test: it must still hold after
    // three frames, while the figure plays its fall, and be empty 120 frames later.
    Ref<eng::RigRenderer> falling = figure;
    ApplyHit(*boss.GetCharacter(), Hit::Of(-1e6f));
    Runtime::Advance(3);
    ASSERT_TRUE(falling);
    EXPECT_EQ(falling->CurrentClip(), "DIE");
    Runtime::Advance(120);
    EXPECT_FALSE(falling) << "and goes once it has fallen";
}

TEST_F(BossesTest, TheTutorialTheDailyMapAndTheFirstChaptersEachHaveTheirFightsInTime) {
    auto& levels = Assets::Load<SOLevelsData>("data/levels/levels");
    std::vector<SOLevelsData::MapData*> maps{&levels.tutorial, &levels.dc};
    // The bound on i keeps a shorter level list from being read past its end. The size check after
    // it then fails, since 2 + 3 = 5 maps are expected.
    for (std::size_t i = 0; i < 3 && i < levels.Levels().size(); ++i) maps.push_back(&levels.Levels()[i]);
    ASSERT_EQ(maps.size(), 5u);
    ASSERT_NE(levels.dc.bossData, nullptr);
    EXPECT_EQ(levels.dc.bossData->SpawnData.size(), 3u) << "a fight for each of the day's three chests";
    ASSERT_NE(levels.dc.itemSpawnData, nullptr) << "the daily map has its crates and treasure chests";
    ASSERT_FALSE(levels.dc.itemSpawnData->Data.empty());
    float last = 0;
    for (const auto& entry : levels.dc.itemSpawnData->Data) {
        // Equal times are allowed; only an entry earlier than the one before it fails.
        EXPECT_GE(entry.Time, last) << "in the order they come";
        EXPECT_LT(entry.Time, levels.dc.MapEndTime);
        last = entry.Time;
    }
    // The fixture took the current map's fights away; they are the crash site's schedule.
    Map().bossData = &Assets::Load<SOBossSpawnData>("data/levels/waves/chapter_01_bosses");
    // Each map must have one to three fights, all starting before the map ends. Each fight needs
    // both its data and its prefab, and as many partners must be listed as there are fights.
    for (const SOLevelsData::MapData* map : maps) {
        ASSERT_NE(map->bossData, nullptr) << map->Number;
        ASSERT_FALSE(map->bossData->SpawnData.empty());
        EXPECT_LE(map->bossData->SpawnData.size(), 3u);
        for (const auto& entry : map->bossData->SpawnData) {
            EXPECT_LT(entry.Time, map->MapEndTime) << map->Number;
            ASSERT_TRUE(entry.BossData && entry.BossPrefab) << map->Number;
            EXPECT_EQ(entry.BossData->Input, CharacterInput::InputType::Boss);
        }
        EXPECT_EQ(map->bossData->ChallengeSpawnData.size(), map->bossData->SpawnData.size()) << "a partner for each";
    }
}

TEST_F(BossesTest, TheScheduledFightComesOnTheClockAfterTheWarning) {
    Map().bossData = &Assets::Load<SOBossSpawnData>("data/levels/waves/chapter_01_bosses");
    // Starts the run again after the schedule is set, so the spawner takes up its fights from the
    // first one.
    Spawner().StartRun(false, 0);
    std::string spawned;
    // Begins below any clock time, so the check against 240 also fails if the warning is never
    // raised.
    float warnedAt = -1;
    AlienSpawner::OnBossSpawned.Add(&ThePlayer(),
                                    [&](CharacterController&, const std::string& name) { spawned = name; });
    BossZone::OnBossZoneEnabled.Add(&ThePlayer(), [&](float) { warnedAt = GameNow(); });
    // Allows 260 seconds and stops in the frame the boss's name arrives, so GameNow() below is the
    // time of the spawn. That must lie more than the warning's length after warnedAt.
    for (int frame = 0; frame < 60 * 260 && spawned.empty(); ++frame) Runtime::Step();
    EXPECT_EQ(spawned, "Bull Toad");
    EXPECT_GT(warnedAt, 240);
    EXPECT_GT(GameNow(), warnedAt + BossZone::In(Manager())->signalTime);
}

TEST_F(BossesTest, AFarBossIsBroughtBackNotRemoved) {
    CharacterController& boss = Place("chapter_01_bosses", 0, {5, 0});
    Runtime::Step();
    const Vec2 far = ThePlayer().Object().Position2D() + Vec2{60, 0};
    boss.GetBody()->SetVelocity(far - boss.Object().Position2D());
    Runtime::Advance(3);
    // A boss handed back to the pool would be inactive, and a removed one would be marked as
    // destroying. Neither may happen, and the boss must be less than 40 units from the player.
    EXPECT_FALSE(boss.IsDestroying());
    EXPECT_TRUE(boss.Object().ActiveInHierarchy());
    EXPECT_LT(glm::distance(boss.Object().Position2D(), ThePlayer().Object().Position2D()), 40);
}

}  // namespace
}  // namespace Drovenix::Gameplay
