/*
 * Runs the beacon and harvest modes inside a live run scene and checks their rules through zone
 * state, static events, arrows and the run's outcome. ModeScene picks the chapter and empties the
 * spawn schedule, and BeaconTest and HarvestTest build on it to find their zone and drop parts or
 * crates by hand. A test places the player or an enemy, advances frames, then reads the result, so
 * nothing changes between a placement and the next step but what the test sets itself. Objects
 * that may vanish are watched through a Ref taken beforehand, because a plain reference or pointer
 * would dangle. Handlers on static events are keyed by the fixture and must be removed before the
 * fixture or captured locals go.
 */
#include <unistd.h>

#include "engine/storage/device_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/characters/character_remover.h"
#include "game/characters/movement/body2d.h"
#include "game/enemies/ci_follow_target_ai.h"
#include "game/enemies/ci_keep_distance.h"
#include "game/enemies/ci_ping_pong_to_player.h"
#include "game/enemies/item_spawner.h"
#include "game/enemies/modes/beacon_part.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/enemies/modes/drop_zone.h"
#include "game/enemies/modes/harvest_droppable.h"
#include "game/run/run_context.h"
#include "game/run/run_scene.h"
#include "game/run/tables/so_resume_gameplay_data.h"
#include "game/ui/run/hud/item_signal.h"
#include "game/ui/run/hud/item_spawn_signal.h"
#include "game/ui/run/hud/mode_bars.h"
#include "game/weapons/weapon_inventory.h"
#include "support/game_content.h"

namespace Drovenix::Gameplay {
namespace {

/// A contact bite that counts its strikes on stats outside any unit.
class TestBite final : public Weapons::Weapon {
public:
    static void Describe(Schema<TestBite>& schema) { schema.Base<Weapons::Weapon>(); }
    // Takes a fixed 50 from whatever stat it is handed, so damage is easy to see, and returns true
    // without looking at who owns the stat.
    bool ApplyToStat(Stat& stat) override {
        stat.SetValue(stat.Value() - 50);
        return true;
    }
};
// Initialised at namespace scope, so the class is registered before a test adds TestBite to a
// template.
const bool registered = RegisterClasses<TestBite>();

/// A run scene on a chapter of the given mode, its waves and its own
/// schedule of parts or crates taken off.
template <Brackenspire::Chapters chapter>
class ModeScene : public RunScene {
protected:
    // The chapter is chosen before RunScene::SetUp so the run is built on it. The spawners exist
    // only after that call, which is why their schedule is taken away last.
    void SetUp() override {
        test::UseGameContent();
        Assets::Load<SOLevelsData>("data/levels/levels").SetMap(chapter);
        RunScene::SetUp();
        for (ItemSpawner* spawner : Runtime::Active().FindObjectsOfType<ItemSpawner>()) {
            Map().itemSpawnData = nullptr;
            // Restarting the spawner after clearing the data makes it run with no schedule, so the
            // parts and crates a test counts are the ones it dropped itself.
            spawner->StartRun(false);
        }
    }
    // Sets the position outright instead of walking, so a player can jump over a radius without
    // passing through its rim. Zone and pickup checks see the move on the next step.
    static void PlaceThePlayer(Vec2 at) { ThePlayer().Object().SetPosition(Vec3{at.x, at.y, 0}); }
    // Counts 60 frames to the second and cuts off the fraction: 0.5 gives 30 frames, and anything
    // below a sixtieth gives none.
    static void Seconds(float seconds) { Runtime::Advance(static_cast<int>(seconds * 60)); }

    /// The run display's arrow at `target`, if there is one.
    static UI::ItemSignal* ArrowAt(const SceneObject& target) {
        // Matches by the target's address, so two crates with the same template keep separate
        // arrows. The first match wins.
        for (UI::ItemSignal* arrow : Runtime::Active().FindObjectsOfType<UI::ItemSignal>(true))
            if (arrow->Target() == &target) return arrow;
        return nullptr;
    }
    // A null arrow counts as not showing. An EXPECT_FALSE on this therefore passes both for a
    // hidden arrow and for one that was not made; tests that care about the difference assert the
    // pointer first.
    static bool Showing(const UI::ItemSignal* arrow) {
        return arrow && arrow->Object().ActiveInHierarchy() && arrow->visuals->ActiveSelf();
    }
};

// A later beacon chapter: the first one opens with its introduction.
class BeaconTest : public ModeScene<Brackenspire::Chapters::_12_BeaconAndCommunication> {
protected:
    void SetUp() override {
        ModeScene::SetUp();
        beacon = BeaconZone::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the beacon
        // without checking it again.
        ASSERT_NE(beacon, nullptr);
        home = beacon->Object().Position2D();
        // The event is static and outlives the fixture, while the handler writes to a member.
        // TearDown has to remove it, or a later test's beacon would call into a dead fixture.
        BeaconZone::OnBeaconPartProgress.Add(this, [this](int part) { charges.push_back(part); });
    }
    void TearDown() override {
        BeaconZone::OnBeaconPartProgress.RemoveAll(this);
        RunScene::TearDown();
    }
    // The lifetime and position are set before the step, so the part's first frame already sees
    // them. Once the beacon is complete a new part removes itself, so the returned reference must
    // not be used then.
    BeaconPart& DropPart(Vec2 at, float lifeTime = 60) {
        auto& part = Instantiate(*Templates::Get("templates/modes/beacon_part_battery").Get<BeaconPart>(), nullptr);
        part.LifeTime = lifeTime;
        part.Object().SetPosition(Vec3{at.x, at.y, 0});
        Runtime::Step();
        return part;
    }
    // Skips the hunt for parts by giving the player the last part's number and charging for the
    // full progressTime, with 0.2 seconds to spare. It leaves the player one unit from the beacon,
    // so callers that need distance must move the player afterwards.
    void Complete() {
        ThePlayer().CarriedBeaconPart = BeaconZone::MaxParts(*beacon);
        PlaceThePlayer(home + Vec2{1, 0});
        Seconds(beacon->progressTime + 0.2f);
        ASSERT_TRUE(beacon->Completed());
    }

    BeaconZone* beacon = nullptr;
    Vec2 home{0, 0};
    // Part numbers in the order the beacon announced charging. An entry of 0 means charging
    // without a part, which is how mending shows up.
    std::vector<int> charges;
};

TEST_F(BeaconTest, TheBarChargesStrictlyInsideTheRadiusAndDrainsAwayFromIt) {
    ThePlayer().CarriedBeaconPart = 1;
    // Exactly areaRadius away, so a comparison that counted the rim as inside would start charging
    // here and fail the exact zero below.
    PlaceThePlayer(home + Vec2{beacon->areaRadius, 0});
    Seconds(1);
    EXPECT_EQ(beacon->Progress(), 0) << "the rim itself is outside";
    EXPECT_TRUE(charges.empty());

    PlaceThePlayer(home + Vec2{1, 0});
    Seconds(2);
    const float reached = beacon->Progress();
    // Progress is a fraction of progressTime: with a progressTime of 8, two seconds would give
    // 0.25.
    EXPECT_NEAR(reached, 2 / beacon->progressTime, 0.02f);
    PlaceThePlayer(home + Vec2{10, 0});
    Seconds(0.5f);
    // Away from the beacon the bar falls by unprogressSpeed per second instead of dropping to
    // zero, so half a second costs half that speed.
    EXPECT_NEAR(beacon->Progress(), reached - 0.5f * beacon->unprogressSpeed, 0.02f);
    PlaceThePlayer(home + Vec2{1, 0});
    Runtime::Step();
    // Two entries for two arrivals: the 120 frames spent charging on the first visit announced the
    // part once, not once per frame.
    EXPECT_EQ(charges, (std::vector<int>{1, 1})) << "re-entering resumes and says so again";
    EXPECT_FALSE(beacon->Completed());
}

TEST_F(BeaconTest, APartIsTakenOnTheEdgeOfItsReachCarriedHomeAndCompletesTheBeacon) {
    std::vector<std::string> seen;
    // The handler holds a reference to a local, and TearDown clears just the progress event, so
    // this one is removed inside the test before the local goes.
    BeaconZone::OnBeaconCompleted.Add(this, [&seen] { seen.push_back("completed"); });
    BeaconPart& part = DropPart(home + Vec2{8, 0});
    part.takeDistance = 1.5f;
    Ref<SceneObject> partObject(&part.Object());
    // The player stands 9.5 from home, exactly 1.5 from the part. This edge counts as within
    // reach, unlike the beacon's rim.
    PlaceThePlayer(home + Vec2{8 + part.takeDistance, 0});
    Seconds(part.takeTime + 0.1f);
    EXPECT_EQ(part.CurrentState(), BeaconPart::State::Carried);
    EXPECT_EQ(ThePlayer().CarriedBeaconPart, part.PartIndex);
    EXPECT_EQ(part.Object().Parent(), &ThePlayer().Object());

    PlaceThePlayer(home + Vec2{1, 0});
    Seconds(beacon->progressTime + 0.2f);
    EXPECT_TRUE(beacon->Completed());
    EXPECT_TRUE(beacon->Ready());
    EXPECT_EQ(ThePlayer().CarriedBeaconPart, 0);
    EXPECT_EQ(seen, std::vector<std::string>{"completed"});
    EXPECT_FALSE(partObject) << "the fitted part goes";
    EXPECT_TRUE(beacon->Body()->Enabled());
    BeaconZone::OnBeaconCompleted.RemoveAll(this);

    const auto parts = [] { return Runtime::Active().FindObjectsOfType<BeaconPart>().size(); };
    // Parts are counted because the new one may already be gone when DropPart returns.
    const std::size_t before = parts();
    DropPart(home + Vec2{5, 0});
    Runtime::Step();
    EXPECT_EQ(parts(), before) << "a part after completion removes itself";
}

TEST_F(BeaconTest, OnlyThePartThatReachesTheLimitLosesTheRunWhenItExpires) {
    // Far from both the part and the beacon, so the part is neither picked up nor fitted and can
    // only run out of time.
    PlaceThePlayer(home + Vec2{15, 15});
    for (int i = 1; i <= 3; ++i) {
        BeaconPart& part = DropPart(home + Vec2{-8, 0}, 2);
        Ref<SceneObject> partObject(&part.Object());
        // Set again in each round, so the zero expected below shows that this expiry cleared it.
        ThePlayer().CarriedBeaconPart = 1;
        Seconds(2.2f);
        EXPECT_FALSE(partObject) << "part " << i;
        EXPECT_EQ(ThePlayer().CarriedBeaconPart, 0) << "part " << i;
        // Interrupted is what the outcome reads while nothing has ended the run. The first two
        // expiries leave it so, and the third turns it to Lost.
        EXPECT_EQ(Manager().Outcome(),
                  i < 3 ? Brackenspire::Data::GameOutcome::Interrupted : Brackenspire::Data::GameOutcome::Lost)
            << "part " << i;
    }
}

TEST_F(BeaconTest, OnlyContactWeaponsBiteABeaconThatNoBossShieldsAndItIsMendedByCharging) {
    Complete();
    ThePlayer().CarriedBeaconPart = 0;
    // The survivor holds fire: a level gained would stop the clock behind its cards.
    for (const Ref<Weapons::Weapon>& gun : ThePlayer().WeaponsInventory->WeaponsList()) gun->Object().SetActive(false);
    // Near enough that the enemies stay out of their pool, beyond the charging radius.
    PlaceThePlayer(home + Vec2{6, 0});
    // TestBite overrides ApplyToStat and the plain Weapon does not, so the two enemies differ in
    // the kind of weapon they bring to the beacon.
    auto& biteTemplate = Runtime::Templates().CreateObject("Bite").Add<TestBite>();
    auto& gunTemplate = Runtime::Templates().CreateObject("Gun").Add<Weapons::Weapon>();
    CharacterController& shooter = SpawnEnemy("blob", home);
    CharacterController& biter = SpawnEnemy("blob", home + Vec2{0, -5});
    // Each holds only the weapon under test, not its kind's own bite.
    shooter.GetCharacter()->ClearWeaponsForPooling();
    biter.GetCharacter()->ClearWeaponsForPooling();
    shooter.GetCharacter()->WeaponsInventory->EquipWeapon(gunTemplate, false);
    biter.GetCharacter()->WeaponsInventory->EquipWeapon(biteTemplate, false);
    const float full = beacon->Life.MaxValue();
    for (int i = 0; i < 30; ++i) {
        // Put back on the beacon every frame, since its own movement would otherwise carry it away
        // during the half second.
        shooter.Object().SetPosition(Vec3{home.x, home.y, 0});
        Runtime::Step();
    }
    EXPECT_EQ(beacon->Life.Value(), full) << "a gun is no mouth";
    // Moved off the beacon, so the life lost in the later phases comes from the biter.
    shooter.Object().SetPosition(Vec3{home.x - 5, home.y, 0});

    // Raises the boss event by hand for an ordinary blob. The shield follows the event, not the
    // kind of enemy.
    AlienSpawner::OnBossSpawned(biter, "Boss1");
    for (int i = 0; i < 30; ++i) {
        biter.Object().SetPosition(Vec3{home.x, home.y, 0});
        Runtime::Step();
    }
    EXPECT_TRUE(beacon->Shielded());
    EXPECT_EQ(beacon->Life.Value(), full) << "a boss shields the beacon";

    AlienSpawner::OnBossDie();
    // At most two seconds of biting. The loop stops on the frame the beacon falls, so the ready
    // time read below is taken right after the smash.
    for (int i = 0; i < 120 && !beacon->Destroyed(); ++i) {
        biter.Object().SetPosition(Vec3{home.x, home.y, 0});
        Runtime::Step();
    }
    ASSERT_TRUE(beacon->Destroyed());
    EXPECT_FALSE(beacon->Ready());
    const float ready = beacon->ReadyTime();
    Seconds(1);
    EXPECT_EQ(beacon->ReadyTime(), ready) << "a smashed beacon gathers no ready time";

    // Both enemies go before the mending starts, because a biter still at the beacon could take
    // life off while it is being charged.
    CharacterRemover::DestroyPooledObject(biter);
    CharacterRemover::DestroyPooledObject(shooter);
    // Complete has already logged its own charge, so the list is emptied to make front() the first
    // entry of the mending.
    charges.clear();
    PlaceThePlayer(home + Vec2{1, 0});
    // Mending takes the same progressTime as fitting a part, and it restores the whole life at
    // once, as the last check shows.
    Seconds(beacon->progressTime + 0.2f);
    EXPECT_EQ(charges.front(), 0) << "mending is charging without a part";
    EXPECT_FALSE(beacon->Destroyed());
    EXPECT_EQ(beacon->Life.Value(), full);
}

// The chasers, the sweepers and the keepers of distance on the map all turn to
// the beacon as it takes its last part; a follower of the player does not.
// A chaser goes back to the player while the beacon lies smashed, and bites it
// on its own once it calls again.
TEST_F(BeaconTest, ACompletedBeaconDrawsTheEnemiesOnTheMapAndTheirBitesBringItDown) {
    for (const Ref<Weapons::Weapon>& gun : ThePlayer().WeaponsInventory->WeaponsList()) gun->Object().SetActive(false);
    PlaceThePlayer(home + Vec2{12, 0});
    const auto input = [](CharacterController& enemy) { return enemy.GetCharacterInput(); };
    auto* chaser = dynamic_cast<CIFollowTargetAI*>(input(SpawnEnemy("blob", home + Vec2{12, 6})));
    auto* follower = dynamic_cast<CIFollowTargetAI*>(input(SpawnEnemy("slug", home + Vec2{12, -6})));
    auto* sweeper = dynamic_cast<CIPingPongToPlayer*>(input(SpawnEnemy("wasp", home + Vec2{6, 6})));
    auto* keeper = dynamic_cast<CIKeepDistance*>(input(SpawnEnemy("spitter", home + Vec2{6, -6})));
    // A cast gives null if a kind is driven by another input class. The blob and the slug both
    // pass as CIFollowTargetAI, so only the target checks below tell the chaser from the plain
    // follower.
    ASSERT_TRUE(chaser && follower && sweeper && keeper);
    Runtime::Step();
    SceneObject* player = &ThePlayer().Object();
    EXPECT_EQ(chaser->Target(), player);

    Complete();
    SceneObject* calling = &beacon->Object();
    EXPECT_EQ(chaser->Target(), calling);
    EXPECT_EQ(sweeper->Target(), calling);
    EXPECT_EQ(keeper->Target(), calling);
    EXPECT_EQ(follower->Target(), player) << "it just follows the player";
    EXPECT_TRUE(RunContext::Of(*beacon)->BeaconActive);
    auto* late = dynamic_cast<CIFollowTargetAI*>(input(SpawnEnemy("blob", home + Vec2{-8, 0})));
    Runtime::Step();
    EXPECT_EQ(late->Target(), calling) << "one that comes later goes for it too";

    // Sets the smashed state directly, so the change of target is tested apart from any biting.
    // One step is enough for the chaser to choose again.
    beacon->SetDestroyed(true);
    Runtime::Step();
    EXPECT_EQ(chaser->Target(), player) << "a smashed beacon is left alone";
    beacon->SetDestroyed(false);
    Runtime::Step();
    EXPECT_EQ(chaser->Target(), calling);

    // Near enough that the enemies stay out of their pool.
    PlaceThePlayer(home + Vec2{10, 0});
    const float full = beacon->Life.MaxValue();
    // Allows up to 20 seconds for the walk and stops early if the beacon falls. Any loss of life
    // passes, so the test does not depend on how hard each kind bites.
    for (int i = 0; i < 60 * 20 && !beacon->Destroyed(); ++i) Runtime::Step();
    EXPECT_LT(beacon->Life.Value(), full) << "the enemies walked up and bit it";
}

TEST_F(BeaconTest, TheSnapshotKeepsTheBeaconsProgressAndItsLifeWhole) {
    Complete();
    // Below full life but above the snapshot's earlier maximum. If the value were copied before
    // the maximum it would be clamped: against an old maximum of 100, for instance, 120 would come
    // back as 100.
    beacon->Life.SetValue(120);
    SOResumeGameplayData& saved = *Manager().resumeData;
    saved.SaveModeProgress(Brackenspire::Data::GameMode::Beacon);
    EXPECT_TRUE(saved.BeaconCompleted);
    EXPECT_FALSE(saved.BeaconDestroyed);
    EXPECT_EQ(saved.BeaconSpawnedParts, beacon->SpawnedParts());
    EXPECT_FLOAT_EQ(saved.BeaconReadyTime, beacon->ReadyTime());
    EXPECT_EQ(saved.BeaconLife.MaxValue(), beacon->Life.MaxValue());
    EXPECT_EQ(saved.BeaconLife.Value(), 120) << "not cut to the snapshot's old maximum";
}

TEST_F(BeaconTest, ARunLeftWithAWorkingBeaconComesBackWithItWorkingAndItsLifeAsItWas) {
    // The process id keeps test processes running side by side from opening the same database.
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("bracken-beacon-" + std::to_string(::getpid()) + ".sqlite");
    DeviceStore::Install(KeyValueStore::Open(store.string()));
    Complete();
    beacon->Life.SetValue(120);
    const float ready = beacon->ReadyTime();
    // Losing focus is what gets the run saved here, so the store has to be installed and the
    // beacon's state set before this call.
    Runtime::NotifyFocus(false);

    std::vector<int> fitted;
    // Subscribed before the scene is rebuilt, because the restored beacon announces its parts
    // while the run resumes.
    BeaconZone::OnBeaconPartCompleted.Add(this, [&fitted](int part) { fitted.push_back(part); });
    test::BuildRunScene();
    // Waits up to 600 frames for the resumed run to start and have its player, and goes on as soon
    // as both are there.
    for (int i = 0; i < 600 && !(Manager().IsGameStarted() && Manager().GetPlayer()); ++i) Runtime::Step();
    Runtime::Advance(2);
    // The fixture's pointer belongs to the scene that was just replaced, so the beacon is looked
    // up afresh.
    BeaconZone* again = BeaconZone::Instance();
    ASSERT_TRUE(Manager().Resumed());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Ready());
    EXPECT_EQ(again->Life.Value(), 120);
    // The restored time may already have grown, since a working beacon goes on counting during the
    // frames stepped above.
    EXPECT_GE(again->ReadyTime(), ready);
    EXPECT_TRUE(again->Body()->Enabled());
    // One announcement carrying the last part's number, not one for each part fitted before the
    // save.
    EXPECT_EQ(fitted, std::vector<int>{BeaconZone::MaxParts(*again)});
    BeaconZone::OnBeaconPartCompleted.RemoveAll(this);
    // The scene goes while the store is still installed, and the files are deleted after the store
    // has let go of them. SQLite's write-ahead mode can leave -wal and -shm files beside the
    // database, and removing one that does not exist is no error.
    Runtime::ResetActive();
    DeviceStore::Uninstall();
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(store.string() + end);
}

TEST_F(BeaconTest, ReadyTimeBringsTheEndOfTheRunCloser) {
    Complete();
    PlaceThePlayer(home + Vec2{10, 0});
    const float before = beacon->ReadyTime();
    Seconds(3);
    EXPECT_NEAR(beacon->ReadyTime() - before, 3, 0.05f);
    // Ready time is taken straight off the map's end: an end at 600 seconds with 30 seconds ready
    // becomes 570.
    EXPECT_NEAR(beacon->MapEndTime(), Manager().MapEndTime() - beacon->ReadyTime(), 1e-3);
    // The clock gains a second per second while the end moves a second closer, so the gap of 1
    // closes in about half a second. After 0.1 seconds some 0.8 remains and the run goes on; 1.5
    // seconds more carries it well past.
    Clock().SetCurrentTime(beacon->MapEndTime() - 1);
    Seconds(0.1f);
    EXPECT_EQ(Manager().Outcome(), Brackenspire::Data::GameOutcome::Interrupted);
    Seconds(1.5f);
    EXPECT_EQ(Manager().Outcome(), Brackenspire::Data::GameOutcome::Won)
        << "the clock met the end coming towards it halfway";
}

// A later harvest chapter: the first one opens with its introduction.
TEST_F(BeaconTest, ArrowsLeadToEachPartAndHomeToTheBeaconWithAPartOrOnceItIsSmashed) {
    PlaceThePlayer(home);
    BeaconPart& part = DropPart(home + Vec2{30, 0});
    // DropPart bypasses the spawner, so the spawn event that brings up the arrow is raised by
    // hand.
    ItemSpawner::OnItemSpawn(part);
    Seconds(0.5f);
    UI::ItemSignal* arrow = ArrowAt(part.Object());
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(Showing(arrow));
    EXPECT_EQ(arrow->signalIcon->sprite, part.spriteRenderer->GetSprite().Name()) << "the part's own picture";
    const Vec2 pixels = part.spriteRenderer->GetSprite().PixelSize();
    const Vec2 icon = arrow->iconTransform->sizeDelta;
    // Compares height over width for both, so the icon may be scaled but not stretched: a 40 by 60
    // picture needs a ratio of 1.5 at any size.
    EXPECT_NEAR(icon.y / icon.x, pixels.y / pixels.x, 1e-4) << "in its proportions";
    EXPECT_FALSE(Showing(ArrowAt(beacon->Object()))) << "no way home is needed yet";

    // Far from the beacon: with a part on the back, and with the beacon smashed.
    PlaceThePlayer(home + Vec2{40, 0});
    // Only the carried number is set, while the part itself still lies on the map. The arrow home
    // follows the number.
    ThePlayer().CarriedBeaconPart = 1;
    Seconds(0.5f);
    EXPECT_TRUE(Showing(ArrowAt(beacon->Object())));
    ThePlayer().CarriedBeaconPart = 0;
    Runtime::Step();
    EXPECT_FALSE(Showing(ArrowAt(beacon->Object())));
    beacon->SetDestroyed(true);
    Seconds(0.2f);
    EXPECT_TRUE(Showing(ArrowAt(beacon->Object())));

    // Taken while the arrow still lives, because the raw pointer cannot be asked once the arrow
    // has gone.
    Ref<SceneObject> partArrow(&arrow->Object());
    Destroy(part.Object());
    Runtime::Advance(2);
    EXPECT_FALSE(partArrow) << "the arrow goes with its part";
}

class HarvestTest : public ModeScene<Brackenspire::Chapters::_17_MoreBerriesForMe> {
protected:
    void SetUp() override {
        ModeScene::SetUp();
        zone = DropZone::Instance();
        ASSERT_NE(zone, nullptr);
        pad = zone->Object().Position2D();
    }
    // Unlike DropPart this does not step, so several crates can wake in the same frame. A crate
    // may be refused on that step, so take a Ref first if it might be.
    HarvestDroppable& Crate(Vec2 at) {
        auto& made = Instantiate(*Templates::Get("templates/modes/harvest_crate").Get<HarvestDroppable>(), nullptr);
        made.Object().SetPosition(Vec3{at.x, at.y, 0});
        return made;
    }
    // Gives an empty text when there is no counter, so a comparison fails with a message instead
    // of reading past an empty list.
    std::string CounterText() {
        std::vector<UI::DroppableCounter*> counters = Runtime::Active().FindObjectsOfType<UI::DroppableCounter>();
        return counters.empty() ? "" : counters.front()->counter->text;
    }

    DropZone* zone = nullptr;
    Vec2 pad{0, 0};
};

TEST_F(HarvestTest, TheZoneLetsOnlyItsShareOfCratesOntoTheMap) {
    // The cap is lowered before any crate wakes, since crates are checked against it as they wake.
    zone->MaxDroppables = 2;
    Ref<SceneObject> a(&Crate(pad + Vec2{8, 0}).Object());
    Ref<SceneObject> b(&Crate(pad + Vec2{-8, 0}).Object());
    Ref<SceneObject> refused(&Crate(pad + Vec2{0, -8}).Object());
    Runtime::Step();
    EXPECT_TRUE(a && b);
    EXPECT_FALSE(refused) << "a third crate goes in the frame it woke";
    EXPECT_EQ(zone->CurrentDroppables(), 2);

    PlaceThePlayer(pad + Vec2{8, 0});
    Seconds(0.2f);
    ASSERT_EQ(zone->CurrentCarriedDroppable(), a->Get<HarvestDroppable>());
    PlaceThePlayer(pad);
    Seconds(0.2f);
    EXPECT_EQ(zone->CompletedDroppables(), 1);
    // One of the two crates has been delivered, so one is left against a cap of 2 and this one
    // fits.
    Ref<SceneObject> next(&Crate(pad + Vec2{0, -8}).Object());
    Runtime::Step();
    EXPECT_TRUE(next) << "a delivery makes room";
}

TEST_F(HarvestTest, OneCrateIsCarriedAtATimeAndEachIsCountedOnce) {
    HarvestDroppable& first = Crate(pad + Vec2{8, 0});
    HarvestDroppable& second = Crate(pad + Vec2{9, 0});
    Runtime::Step();
    // Half a unit from both crates, so either may be taken first. The checks accept either one but
    // not both.
    PlaceThePlayer(pad + Vec2{8.5f, 0});
    Seconds(0.3f);
    EXPECT_TRUE(zone->CurrentCarriedDroppable() == &first || zone->CurrentCarriedDroppable() == &second);
    EXPECT_NE(first.Carried(), second.Carried()) << "the other crate waits where it is";

    PlaceThePlayer(pad);
    // One frame in, one out, then in again: the second arrival comes while the delivered crate is
    // still flying to the zone, when it could be counted twice.
    Runtime::Step();
    PlaceThePlayer(pad + Vec2{5, 0});
    Runtime::Step();
    PlaceThePlayer(pad);
    Seconds(0.3f);
    EXPECT_EQ(zone->CompletedDroppables(), 1) << "walking in again during the crate's flight counts nothing";
    EXPECT_EQ(CounterText(), "1/" + std::to_string(zone->DroppablesToGet));
}

TEST_F(HarvestTest, AtTheEndTheRunIsWonOnlyWithTheGoalDeliveredAndTheCountStopsThere) {
    // A goal of one lets a single delivery meet it, after which further crates are refused even
    // with room under the cap.
    zone->DroppablesToGet = 1;
    HarvestDroppable& crate = Crate(pad + Vec2{8, 0});
    Runtime::Step();
    PlaceThePlayer(pad + Vec2{8, 0});
    Seconds(0.2f);
    ASSERT_TRUE(crate.Carried());
    PlaceThePlayer(pad);
    Seconds(0.2f);
    EXPECT_TRUE(zone->GoalReached());
    Ref<SceneObject> late(&Crate(pad + Vec2{3, 0}).Object());
    Runtime::Step();
    EXPECT_FALSE(late) << "no crate is needed once the goal is met";
    std::vector<UI::DroppableCounter*> counters = Runtime::Active().FindObjectsOfType<UI::DroppableCounter>();
    ASSERT_FALSE(counters.empty());
    EXPECT_EQ(counters.front()->counter->text, "1/1");
    EXPECT_EQ(counters.front()->counter->color, (Color{0, 1, 0, 1}));

    // Jumps half a second past the end, so one step is enough to settle the outcome by the goal.
    Clock().SetCurrentTime(Manager().MapEndTime() + 0.5f);
    Runtime::Step();
    EXPECT_EQ(Manager().Outcome(), Brackenspire::Data::GameOutcome::Won);
}

TEST_F(HarvestTest, TheClockRunningOutShortOfTheGoalLosesTheRun) {
    // The same jump as in the winning case, but with nothing delivered, so the goal alone makes
    // the difference.
    Clock().SetCurrentTime(Manager().MapEndTime() + 0.5f);
    Runtime::Step();
    EXPECT_EQ(Manager().Outcome(), Brackenspire::Data::GameOutcome::Lost);
}

TEST_F(HarvestTest, CarryingACrateTurnsTheCratesArrowsIntoOneToTheZoneAndDeliveringTurnsThemBack) {
    PlaceThePlayer(pad);
    // Both crates lie 30 from the pad on opposite sides, so fetching one never brings the player
    // near the other. The one called near is simply fetched first.
    HarvestDroppable& near = Crate(pad + Vec2{30, 0});
    HarvestDroppable& far = Crate(pad + Vec2{-30, 0});
    Seconds(0.5f);
    ASSERT_NE(ArrowAt(near.Object()), nullptr);
    UI::ItemSignal* farArrow = ArrowAt(far.Object());
    ASSERT_NE(farArrow, nullptr);
    EXPECT_TRUE(farArrow->HideWhenCarryDroppable);
    EXPECT_TRUE(Showing(farArrow));
    EXPECT_EQ(farArrow->signalIcon->sprite, far.DroppableSprite().Name());

    PlaceThePlayer(pad + Vec2{30, 0});
    Seconds(0.5f);
    ASSERT_EQ(zone->CurrentCarriedDroppable(), &near);
    // The pointer is still read here, so the far crate's arrow is hidden while another is carried,
    // not destroyed.
    EXPECT_FALSE(Showing(farArrow)) << "one crate at a time";
    UI::ItemSignal* zoneArrow = ArrowAt(zone->Object());
    ASSERT_NE(zoneArrow, nullptr);
    EXPECT_TRUE(Showing(zoneArrow));
    EXPECT_EQ(zoneArrow->signalIcon->sprite, zone->DropZoneIcon.Name());

    PlaceThePlayer(pad);
    Seconds(0.5f);
    ASSERT_EQ(zone->CompletedDroppables(), 1);
    EXPECT_FALSE(Showing(zoneArrow));
    EXPECT_TRUE(Showing(farArrow));

    PlaceThePlayer(pad + Vec2{-30, 0});
    Seconds(0.5f);
    ASSERT_EQ(zone->CurrentCarriedDroppable(), &far);
    // After the first delivery the zone's arrow was hidden and kept; the second pickup shows the
    // same object again, so arrows do not pile up with each trip.
    EXPECT_EQ(ArrowAt(zone->Object()), zoneArrow) << "the zone's arrow is made once";
    EXPECT_TRUE(Showing(zoneArrow));
}

}  // namespace
}  // namespace Drovenix::Gameplay
