/*
 * Plays the meadow's bosses and their shots in a run scene. The first half places Saufluura,
 * Beemee or a Gobb near the player, shortens or fixes its timings, steps the game clock and reads
 * the state machine, the objects shown and the weapons held. The second half works on single
 * shots, the twister and the meteors, inside a round arena it sets up itself. Contacts are mostly
 * made by calling the trigger handlers directly, so the damage intervals can be measured without
 * moving anyone. Several cases watch class-wide events, which reach every listener alive, so units
 * are cleared away between rounds.
 */
#include <glm/geometric.hpp>

#include <vector>

#include "engine/animation/rig_renderer.h"
#include "game/characters/input/character_input.h"
#include "game/characters/movement/body2d.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/bosses/beemee/beemee.h"
#include "game/enemies/bosses/beemee/beemee_shoots.h"
#include "game/enemies/bosses/beemee/beemee_twister.h"
#include "game/enemies/bosses/gobb/gobb.h"
#include "game/enemies/bosses/gobb/meteors_launcher.h"
#include "game/enemies/bosses/saufluura/saufluura.h"
#include "game/enemies/so_character_spawn_data.h"
#include "game/run/run_scene.h"
#include "game/weapons/item_shots/straight_to_area_bullet.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {
namespace {

using SaufluuraState = CIBoss_Saufluura::SaufluuraState;

// Gives the boss cases an unarmed player who cannot be hurt, so that neither side ends the fight
// before the test does. A case that needs damage on the player switches this off again.
class MeadowBossesTest : public RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        ThePlayer().WeaponsInventory->ClearForPooling();
        ThePlayer().SetGod(true);
    }
    // Points the map at a schedule, places the boss with the given index and then looks for it
    // below the aliens' container. The first unit that counts as a boss is returned, so a second
    // boss in the same scene could be mistaken for it.
    CharacterController& Place(const char* schedule, int index, Vec2 offset) {
        Map().bossData = &Assets::Load<SOBossSpawnData>(std::string("data/levels/waves/") + schedule);
        const Vec2 at = ThePlayer().Object().Position2D() + offset;
        Spawner().PlaceBoss(index, Vec3{at.x, at.y, 0});
        std::vector<CharacterController*> found;
        Manager().AliensContainer()->GetAllInChildren<CharacterController>(found);
        for (CharacterController* controller : found)
            if (controller->GetCharacter() && controller->GetCharacter()->IsBoss()) return *controller;
        ADD_FAILURE() << "no boss";
        return *found.front();
    }
    CIBoss_Saufluura& PlaceSaufluura() {
        CharacterController& boss = Place("chapter_22_bosses", 2, {6, 0});
        Runtime::Step();
        auto* saufluura = boss.Object().Get<CIBoss_Saufluura>();
        EXPECT_NE(saufluura, nullptr);
        // It idles on, so that nothing but the test puts its effects out.
        saufluura->stateTime = 1000;
        // The state has to start again after the longer time is set, so that it runs with the new
        // time and not with the one it was entered with.
        saufluura->Machine()->ResetCurrentState();
        return *saufluura;
    }
    // Builds the Gobb through the factory and not through a boss schedule. The parent is set
    // before the position, so the position is given to a unit already in its final place in the
    // scene.
    static CISemiboss_Gobb& SpawnGobb(Vec2 offset) {
        const auto* model = Templates::Get("templates/bosses/gobb").Get<CharacterController>();
        CharacterController* made = Factory().GetCharacter(Definition("gobb"), model, true, false, true, -1);
        EXPECT_NE(made, nullptr);
        made->Object().SetParent(Manager().AliensContainer(), false);
        const Vec2 at = ThePlayer().Object().Position2D() + offset;
        made->Object().SetPosition(Vec3{at.x, at.y, 0});
        Runtime::Step();
        return *made->Object().Get<CISemiboss_Gobb>();
    }
    // An empty reference counts as hidden, so an effect that has been destroyed passes the same
    // checks as one switched off.
    static bool Shown(const Ref<SceneObject>& object) { return object && object->ActiveSelf(); }
    static bool Has(const std::vector<SaufluuraState>& pool, SaufluuraState state) {
        return std::find(pool.begin(), pool.end(), state) != pool.end();
    }
    // Steps until game time has gone past the given span. The limit of 3600 frames ends the loop
    // when the game clock stands still, for example during a pause.
    static void StepFor(float seconds) {
        const float until = GameNow() + seconds;
        for (int frame = 0; frame < 60 * 60 && GameNow() <= until; ++frame) Runtime::Step();
    }
    /// The projectile template of the one weapon the unit holds besides its hide.
    static const Weapons::Projectile* HeldShot(Character& unit) {
        // Tells the weapons apart by the projectile they shoot, not by their own address, so an
        // equipped copy is still recognised. Null means that no such weapon is held.
        for (const Ref<Weapons::Weapon>& weapon : unit.WeaponsInventory->WeaponsList())
            if (weapon && weapon->Is<Weapons::BeemeeShoots>())
                return static_cast<Weapons::BeemeeShoots&>(*weapon).projectile.Get();
        return nullptr;
    }
};

// The roots and the spores outlive their states, so while either is out a
// refill of the pool leaves its state out; once retracted it comes back.
TEST_F(MeadowBossesTest, SaufluurasLastingEffectsStayOutOfThePoolWhileTheyAreOut) {
    CIBoss_Saufluura& boss = PlaceSaufluura();
    // Equal ends fix the drawn times: two seconds for the roots and five for the spores. The roots
    // therefore go first, and the moment in between shows that each effect is judged by itself.
    boss.fourRooosEnabledTime = {2, 2};
    boss.sporesEnabledTime = {5, 5};
    boss.EnableFourRoots();
    boss.EnableSpores();
    // Refilled by hand while both are out. A state left in the pool here could be drawn again and
    // start an effect that is still running.
    boss.ResetNextStatePool();
    EXPECT_FALSE(Has(boss.NextStatePool(), SaufluuraState::FourRoots));
    EXPECT_FALSE(Has(boss.NextStatePool(), SaufluuraState::Spores));
    EXPECT_FLOAT_EQ(boss.SporesTime(), 5) << "the spores keep their own range";
    // The roots' time counts from the end of their sign, so the wait is the sign plus 2 seconds
    // and a little more. The spores' 5 seconds are not over by then.
    StepFor(boss.fourRootsSignalTime + 2.2f);
    EXPECT_FALSE(boss.FourRootsEnabled());
    boss.ResetNextStatePool();
    EXPECT_TRUE(Has(boss.NextStatePool(), SaufluuraState::FourRoots)) << "retracted";
    EXPECT_FALSE(Has(boss.NextStatePool(), SaufluuraState::Spores)) << "still out";
    // Brings the total past the spores' 5 seconds.
    StepFor(3);
    EXPECT_FALSE(Shown(boss.Spores));
    boss.ResetNextStatePool();
    EXPECT_TRUE(Has(boss.NextStatePool(), SaufluuraState::Spores));
}

TEST_F(MeadowBossesTest, TheRootsGrowAfterTheirSignRingByRingAndAreHiddenAfterTheirTime) {
    CIBoss_Saufluura& boss = PlaceSaufluura();
    boss.fourRooosEnabledTime = {3, 3};
    boss.EnableFourRoots();
    EXPECT_TRUE(Shown(boss.FourRootsSignal));
    EXPECT_FALSE(Shown(boss.FourRoots));
    StepFor(boss.fourRootsSignalTime + 0.05f);
    EXPECT_FALSE(Shown(boss.FourRootsSignal));
    EXPECT_TRUE(Shown(boss.FourRoots));
    // Each corner has its own list of bodies, ordered from the centre outwards: index 0 grows
    // first and the last one is the outer ring.
    const std::size_t rings = boss.TopLeftRootBodies.size();
    ASSERT_GE(rings, 2u);
    EXPECT_TRUE(Shown(boss.TopLeftRootBodies[0]) && Shown(boss.BotRightRootBodies[0]));
    EXPECT_FALSE(Shown(boss.TopLeftRootBodies[rings - 1])) << "the outer ring is still to come";
    // One ring appears every `bodyEnableTime`, so this many intervals bring out all of them; with
    // four rings, for example, that is four intervals.
    StepFor(boss.bodyEnableTime * static_cast<float>(rings) + 0.1f);
    for (const auto* bodies :
         {&boss.TopLeftRootBodies, &boss.TopRightRootBodies, &boss.BotLeftRootBodies, &boss.BotRightRootBodies})
        EXPECT_TRUE(Shown(bodies->back()));
    // Added to the time spent growing, this passes the 3 seconds but stops while the pull-back is
    // still playing. Retracting has two steps: the bodies that hurt go first, the drawn roots
    // after `fourRootsDisableTime`.
    StepFor(2.5f);
    EXPECT_FALSE(boss.FourRootsEnabled());
    EXPECT_FALSE(Shown(boss.TopRightRootBodies[0])) << "the bodies go at once";
    EXPECT_TRUE(Shown(boss.FourRoots)) << "the roots pull back first";
    StepFor(boss.fourRootsDisableTime + 0.1f);
    EXPECT_FALSE(Shown(boss.FourRoots));
}

TEST_F(MeadowBossesTest, ARootHurtsAtOnceThenOncePerIntervalForEveryoneOnIt) {
    CIBoss_Saufluura& boss = PlaceSaufluura();
    SceneObject& stretch = *boss.TopLeftRootBodies[0];
    // The parent is switched on as well, because a stretch under an inactive parent would not run.
    boss.FourRoots->SetActive(true);
    stretch.SetActive(true);
    Runtime::Step();
    auto& damage = *stretch.Get<SaufluuraRootBodyDamage>();
    ThePlayer().SetGod(false);
    // Puts the last moment of protection far into the past, so the survivor can be hurt from the
    // first contact on.
    ThePlayer().lastGodmodeTime = -1000;
    Character& other = *SpawnEnemy("blob", {20, 20}).GetCharacter();
    Body2D& body = *stretch.Get<Body2D>();
    const float life = ThePlayer().Life();
    damage.ExecuteTriggerAction(body, ThePlayer());
    const float first = ThePlayer().Life();
    EXPECT_LT(first, life) << "the first contact hurts at once";
    const float otherLife = other.Life();
    damage.ExecuteTriggerAction(body, other);
    // The interval is kept by the root and not by each victim: the player's hit has just used it
    // up, so the enemy standing on the same stretch loses nothing.
    EXPECT_EQ(other.Life(), otherLife) << "one interval serves all on it";
    StepFor(damage.damageTime * 0.5f);
    damage.ExecuteTriggerAction(body, ThePlayer());
    EXPECT_EQ(ThePlayer().Life(), first);
    // Half an interval plus 0.6 makes 1.1 intervals since the first hit. The refused contact in
    // the middle must not restart the wait, or 0.6 would be too little.
    StepFor(damage.damageTime * 0.6f);
    damage.ExecuteTriggerAction(body, ThePlayer());
    EXPECT_LT(ThePlayer().Life(), first);
}

TEST_F(MeadowBossesTest, TheSporesSlowWhoeverIsInsideAndLeavingGivesFullSpeed) {
    CIBoss_Saufluura& boss = PlaceSaufluura();
    auto& spores = *boss.Spores->Get<SaufluuraSporesArea>();
    Body2D& body = *boss.Spores->Get<Body2D>();
    CharacterInput& input = *ThePlayer().Input();
    // An odd starting value shows that the factor is set and not multiplied: inside it equals the
    // spores' own factor, and leaving gives 1, not the 0.8 from before.
    input.SpeedFactor = 0.8f;
    spores.ExecuteEnterTriggerAction(body, ThePlayer());
    EXPECT_FLOAT_EQ(input.SpeedFactor, spores.speedFactor);
    spores.ExecuteExitTriggerAction(body, ThePlayer());
    EXPECT_FLOAT_EQ(input.SpeedFactor, 1);
}

// A passive ability's one-hit kill calls the boss's `Kill` directly: the boss
// dies once, its bar empties, its figure falls and the fight ends once, as
// after a lethal blow; a blow after that changes nothing.
TEST_F(MeadowBossesTest, ABossKilledOutrightDiesOnceAsABeatenOneDoes) {
    CIBoss_Saufluura& boss = PlaceSaufluura();
    Character& unit = *boss.Object().Get<Character>();
    // Taken before the kill, so the figure can be asked for its clip without going through the
    // boss afterwards.
    Ref<eng::RigRenderer> figure = boss.skeletonAnimation;
    int deaths = 0, fights = 0;
    // Adds 1 when the dead character is this boss and 0 for anyone else, so other deaths in the
    // scene do not disturb the count.
    Character::OnCharacterDied.Add(&ThePlayer(), [&](Character& dead) { deaths += &dead == &unit; });
    AlienSpawner::OnBossDie.Add(&ThePlayer(), [&] { ++fights; });
    // The first call reports that it killed. The later one must answer false, and neither it nor
    // the blow in between may raise the two events a second time.
    EXPECT_TRUE(unit.Kill(true));
    EXPECT_LE(unit.Life(), 0) << "its bar empties";
    ApplyHit(unit, Hit::Of(-1e6f));
    EXPECT_FALSE(unit.Kill(true));
    Runtime::Advance(3);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(fights, 1);
    ASSERT_TRUE(figure);
    // The falling clip must have been started by the direct kill too, not just by a lethal hit.
    EXPECT_EQ(figure->CurrentClip(), "DIE");
}

TEST_F(MeadowBossesTest, BeemeeAlternatesChaseAndOneDrawnWeapon) {
    CharacterController& boss = Place("chapter_22_bosses", 0, {6, 0});
    Runtime::Step();
    auto& beemee = *boss.Object().Get<CIBoss_Beemee>();
    Character& unit = *boss.GetCharacter();
    // The shots of the two weapons are read from the boss's own fields and compared later with
    // what it holds.
    const Weapons::Projectile* twister = beemee.twistersWeapon->Object().Get<Weapons::BeemeeShoots>()->projectile.Get();
    const Weapons::Projectile* sting = beemee.stingWeapon->Object().Get<Weapons::BeemeeShoots>()->projectile.Get();
    for (const float probability : {0.0f, 1.0f}) {
        // The ends of the range take the chance out of the draw: 0 gives the twisters and 1 the
        // sting.
        beemee.stingWeaponProbability = probability;
        // A second round shows that the cycle repeats, which fails if a flag or a weapon is left
        // over from the first.
        for (int round = 0; round < 2; ++round) {
            // Raising the flag by hand ends the chase without waiting for its drawn time.
            beemee.finishChase = true;
            Runtime::Step();
            ASSERT_EQ(beemee.Machine()->CurrentState(), beemee.AttackState());
            EXPECT_EQ(HeldShot(unit), probability < 1 ? twister : sting);
            beemee.finishAttack = true;
            Runtime::Step();
            ASSERT_EQ(beemee.Machine()->CurrentState(), beemee.ChaseState());
            EXPECT_FALSE(beemee.finishAttack) << "each way out fires once";
            EXPECT_EQ(HeldShot(unit), nullptr) << "the weapon goes with the attack";
        }
    }
    // The upper end of the range is the longest chase that can be drawn, so a little more than
    // that is enough whatever the draw was.
    StepFor(beemee.chaseTimes.y + 0.1f);
    EXPECT_EQ(beemee.Machine()->CurrentState(), beemee.AttackState()) << "a chase ends after its drawn time";
}

TEST_F(MeadowBossesTest, AGobbIdlesUntilTheSurvivorIsNearThenChasesAndStrikes) {
    CISemiboss_Gobb& gobb = SpawnGobb({20, 0});
    // Waits out the least idle time first, so distance is the one thing left that keeps the Gobb
    // asleep at 20 away.
    StepFor(gobb.idleMinTime + 0.2f);
    EXPECT_EQ(gobb.Machine()->CurrentState(), gobb.StateAt(0)) << "too far to wake";
    // Two units inside the waking distance. In this machine state 0 idles, 1 chases and 2 strikes.
    gobb.Object().SetPosition(ThePlayer().Object().Position() + Vec3{gobb.idleToWalkDistance - 2, 0, 0});
    StepFor(0.2f);
    EXPECT_EQ(gobb.Machine()->CurrentState(), gobb.StateAt(1));
    // Half the striking distance, well within reach. The mark shows first, and the blow falls
    // after `timeBeforeMelee`.
    gobb.Object().SetPosition(ThePlayer().Object().Position() + Vec3{gobb.distanceToMelee * 0.5f, 0, 0});
    StepFor(0.2f);
    EXPECT_EQ(gobb.Machine()->CurrentState(), gobb.StateAt(2));
    EXPECT_TRUE(Shown(gobb.meleeZone)) << "the blow is marked";
    StepFor(gobb.timeBeforeMelee + 0.1f);
    EXPECT_FALSE(Shown(gobb.meleeZone)) << "and struck";
}

// The arena announces a boss: the Gobb walks straight out across the arena's
// long side and fires its meteors only once clear of it by the margin.
TEST_F(MeadowBossesTest, AnAnnouncedBossSendsTheGobbOutOfTheArenaToRainMeteors) {
    using Shape = BossZone::BossZoneShape;
    struct Case {
        Shape shape;
        Vec2 offset;
        Vec2 heading;
    };
    // A vertical arena is left sideways along x and a horizontal one along y. From a round one the
    // way out is the line from the centre: (3, 4) has length 5, which gives (0.6, 0.8).
    for (const Case& c : {Case{Shape::Vertical, {3, 3}, {1, 0}}, Case{Shape::Horizontal, {3, 3}, {0, 1}},
                          Case{Shape::Circular, {3, 4}, {0.6f, 0.8f}}}) {
        BossZone& zone = *BossZone::In(Manager());
        zone.SetPosition(ThePlayer().Object().Position());
        zone.SetSize(6);
        zone.SetZoneShape(c.shape);
        CISemiboss_Gobb& gobb = SpawnGobb(c.offset);
        // Raises the class-wide event as an arena would, so every living Gobb hears it; no real
        // boss is needed.
        BossZone::OnBossZoneEnabled(3);
        Runtime::Step();
        ASSERT_EQ(gobb.Machine()->CurrentState(), gobb.StateAt(3));
        // The state is entered in the first frame, and the velocity is read after a second one,
        // when the new state has moved the body.
        Runtime::Step();
        const Vec2 v = gobb.Body()->Velocity();
        EXPECT_NEAR(glm::dot(glm::normalize(v), c.heading), 1, 1e-3);
        bool clear = false;
        for (int frame = 0; frame < 60 * 30 && gobb.Machine()->CurrentState() == gobb.StateAt(3); ++frame) {
            const Vec3 offset = gobb.Object().Position() - zone.Position();
            // The margin is added to the square of the size: with 6 that is 36 + 80 = 116, a
            // distance of about 10.8 from the centre, and not 86.
            clear = glm::dot(offset, offset) > zone.Size() * zone.Size() + 80;
            EXPECT_FALSE(clear && glm::length(Vec2{offset}) < zone.Size() + 1) << "left by the squared margin";
            Runtime::Step();
        }
        EXPECT_EQ(gobb.Machine()->CurrentState(), gobb.StateAt(4));
        // Measured again after the state has changed, to show that the meteors began beyond the
        // margin and not on the way there.
        const Vec3 offset = gobb.Object().Position() - zone.Position();
        EXPECT_GT(glm::dot(offset, offset), zone.Size() * zone.Size() + 80);
        EXPECT_NE(gobb.WeaponInventory()->WeaponsList().size(), 0u);
        bool meteors = false;
        for (const Ref<Weapons::Weapon>& weapon : gobb.WeaponInventory()->WeaponsList())
            meteors = meteors || (weapon && weapon->Is<Weapons::MeteorsLauncher>());
        EXPECT_TRUE(meteors);
        // The end of the boss fight is announced by hand as well and must call the Gobb back from
        // its meteors.
        AlienSpawner::OnBossDie();
        Runtime::Step();
        EXPECT_EQ(gobb.Machine()->CurrentState(), gobb.StateAt(1)) << "back to the chase";
        // Removed before the next shape is tried, or this Gobb would answer the next arena's event
        // too.
        eng::Destroy(gobb.Object());
        Runtime::Step();
    }
}

// The Gobb listens to two class-wide events; a dying Gobb stops listening at
// once, and a destroyed one leaves no handler behind.
TEST_F(MeadowBossesTest, TheGobbsClassWideHandlersGoWithIt) {
    // The counts before any Gobb exists serve as the base, so listeners that belong to the run do
    // not matter.
    const std::size_t zone = BossZone::OnBossZoneEnabled.Count(), die = AlienSpawner::OnBossDie.Count();
    CISemiboss_Gobb& dying = SpawnGobb({20, 0});
    CISemiboss_Gobb& removed = SpawnGobb({-20, 0});
    EXPECT_EQ(BossZone::OnBossZoneEnabled.Count(), zone + 2);
    EXPECT_EQ(AlienSpawner::OnBossDie.Count(), die + 2);
    // One Gobb dies and the other is destroyed outright below: two ways out, and both must take
    // the handlers off.
    ApplyHit(*dying.Object().Get<Character>(), Hit::Of(-1e6f));
    Runtime::Step();
    EXPECT_EQ(BossZone::OnBossZoneEnabled.Count(), zone + 1) << "a dying Gobb walks nowhere";
    EXPECT_EQ(AlienSpawner::OnBossDie.Count(), die + 1);
    // Raised after the death to show that the dying Gobb is not reached, which the count by itself
    // would not prove.
    BossZone::OnBossZoneEnabled(3);
    EXPECT_FALSE(dying.BossEnabled());
    eng::Destroy(removed.Object());
    Runtime::Step();
    EXPECT_EQ(BossZone::OnBossZoneEnabled.Count(), zone);
    EXPECT_EQ(AlienSpawner::OnBossDie.Count(), die);
}

}  // namespace
}  // namespace Drovenix::Gameplay

namespace Drovenix::Weapons {
namespace {

// Sets up the shots' surroundings: a survivor without weapons who can be hurt, and a round arena
// of size 15 around the origin.
class MeadowShotsTest : public Gameplay::RunScene {
protected:
    void SetUp() override {
        RunScene::SetUp();
        ExposeUnarmedSurvivor();
        Gameplay::BossZone& zone = *Gameplay::BossZone::In(Manager());
        zone.SetPosition(Vec3{0, 0, 0});
        zone.SetSize(15);
        zone.SetZoneShape(Gameplay::BossZone::BossZoneShape::Circular);
    }
    // Sets the position before `SetupProjectile`, so the shot is set up where it will fly from. It
    // has no weapon behind it, so the first argument is null.
    static BeemeeTwister& Twister(Vec2 at, Vec2 heading) {
        const auto* model = Templates::Get("templates/shots/beemee_twister").Get<BeemeeTwister>();
        auto& twister = static_cast<BeemeeTwister&>(Instantiate(*model, nullptr));
        twister.Object().SetPosition(Vec3{at.x, at.y, 0});
        twister.SetupProjectile(nullptr, heading);
        return twister;
    }
    template <class T>
    static std::vector<T*> AllOf() {
        return Runtime::Active().FindObjectsOfType<T>();
    }
};

TEST_F(MeadowShotsTest, ATwisterTurnsByItsFractionAlongItsWobble) {
    struct Case {
        float lerp;
        bool turns;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        BeemeeTwister& twister = Twister({0, 0}, {1, 0});
        // The helper has already set the shot up with the template's fraction, so it is set up
        // again after the change for the new one to count.
        twister.defaultRotationLerp = c.lerp;
        twister.SetupProjectile(nullptr, Vec2{1, 0});
        // Set after the second setup, so that setup cannot replace it. With a fraction of 1 the
        // shot takes on the whole direction of the wobble, with 0 none of it.
        twister.sinVariationSpeed = 3;
        for (int frame = 0; frame < 20; ++frame) Runtime::Step();
        const Vec2 right = twister.Object().Right();
        if (c.turns)
            EXPECT_LT(right.x, 0.999f) << "it heads along the wobble";
        else
            EXPECT_NEAR(right.x, 1, 1e-5) << "it never turns";
        eng::Destroy(twister.Object());
        Runtime::Step();
    }
}

TEST_F(MeadowShotsTest, ATwisterStandingOutsideTheArenaHeadsBackAtOnce) {
    BeemeeTwister& twister = Twister({14, 0}, {1, 0});
    // Without speed it stays where it is, so the turn must come from its place alone. From (14, 0)
    // the centre lies along (-1, 0).
    twister.SetSpeed(0);
    Runtime::Step();
    EXPECT_EQ(twister.State(), BeemeeTwister::TwisterState::Redirection);
    EXPECT_NEAR(twister.TargetDirection().x, -1, 1e-4) << "towards the centre";
    // On the way back the turning fraction for the arena's edge replaces the usual one.
    EXPECT_FLOAT_EQ(twister.RotationAngle(), twister.bossZoneRotationLerp);
}

TEST_F(MeadowShotsTest, ATwisterHurtsAtOnceThenEveryIntervalAndFadesAfterItsTime) {
    // Far from the survivor, so that the direct calls below are the only contacts and none is
    // added by the body system.
    BeemeeTwister& twister = Twister({30, 30}, {1, 0});
    // The reference becomes empty when the shot is destroyed, which is how the end of the fade is
    // seen.
    Ref<BeemeeTwister> alive(&twister);
    Body2D& body = *twister.Trigger();
    const float life = ThePlayer().Life();
    twister.ExecuteTriggerAction(body, ThePlayer());
    const float first = ThePlayer().Life();
    EXPECT_LT(first, life);
    // A second contact in the same frame, well within the interval, must do nothing.
    twister.ExecuteTriggerAction(body, ThePlayer());
    EXPECT_EQ(ThePlayer().Life(), first);
    const float start = Gameplay::GameNow();
    while (Gameplay::GameNow() < start + twister.damageApplyTime + 0.02f) Runtime::Step();
    // The survivor has a short protection of its own after a hit. It is put out of the way here,
    // so that the twister's interval alone decides whether the second hit lands.
    ThePlayer().lastGodmodeTime = -1000;
    twister.ExecuteTriggerAction(body, ThePlayer());
    EXPECT_LT(ThePlayer().Life(), first);
    while (Gameplay::GameNow() < start + twister.duration + 0.1f) Runtime::Step();
    EXPECT_TRUE(twister.Fading());
    EXPECT_TRUE(alive) << "it fades for a second";
    // More than the second that the fade takes.
    Runtime::Advance(75);
    EXPECT_FALSE(alive);
}

// Whatever is near, every `shootTime` the launcher drops its volley onto the
// arena, each meteor over the mark where it will land.
TEST_F(MeadowShotsTest, MeteorsFallIntoTheArenaOnTheirMarksEveryCooldown) {
    ThePlayer().SetGod(true);
    Character& holder = *SpawnEnemy("blob", {3, 0}).GetCharacter();
    // Takes the enemy's own weapons away, so the launcher is the one thing that shoots.
    holder.WeaponsInventory->ClearForPooling();
    const auto* model = Templates::Get("templates/weapons/enemy/gobb_meteors").Get<MeteorsLauncher>();
    auto& launcher = static_cast<MeteorsLauncher&>(*holder.WeaponsInventory->EquipWeapon(*model, true));
    // Leaves out meteors already on their way to destruction, which can still be found in the
    // scene for a moment and would spoil the count.
    auto meteors = [] {
        std::vector<StraightToAreaBullet*> falling;
        for (StraightToAreaBullet* meteor : AllOf<StraightToAreaBullet>())
            if (!meteor->IsDestroying()) falling.push_back(meteor);
        return falling;
    };
    // Read right after the launcher is equipped, because its first cooldown runs from there.
    const float start = Gameplay::GameNow();
    while (Gameplay::GameNow() < start + launcher.ShootTime() - 0.1f) Runtime::Step();
    EXPECT_TRUE(meteors().empty()) << "the first volley waits its cooldown";
    std::size_t most = 0;
    int marks = 0;
    while (Gameplay::GameNow() < start + launcher.ShootTime() + 1) {
        Runtime::Step();
        const auto falling = meteors();
        // Keeps the largest number seen in the air at once. It must equal the launcher's count, so
        // the volley is complete and does not overlap with another.
        most = std::max(most, falling.size());
        for (StraightToAreaBullet* meteor : falling) {
            EXPECT_TRUE(meteor->MovesByDirection());
            SceneObject* mark = meteor->targetDot.Get();
            ASSERT_NE(mark, nullptr);
            // A mark that was a child of its meteor would fall along with it and show nothing
            // about the landing place.
            EXPECT_EQ(mark->Parent(), nullptr) << "the mark stays on the ground";
            const Vec2 at = mark->Position2D();
            EXPECT_LE(std::abs(at.x), launcher.spawnAreaLimits.x + 1e-3f) << "inside the arena";
            EXPECT_LE(std::abs(at.y), launcher.spawnAreaLimits.y + 1e-3f);
            // Counts once per meteor and frame, so the number itself means little; above zero it
            // proves that the checks in this loop ran at all.
            ++marks;
        }
    }
    EXPECT_EQ(most, static_cast<std::size_t>(launcher.ProjectileCount()));
    EXPECT_GE(marks, 1);
    while (Gameplay::GameNow() < start + 2 * launcher.ShootTime() + 0.5f) Runtime::Step();
    // Nothing has been called on the launcher since it was equipped, so a meteor at this point
    // shows that the cooldown starts again without help.
    EXPECT_GE(meteors().size(), 1u) << "the next volley comes by itself";
}

}  // namespace
}  // namespace Drovenix::Weapons
