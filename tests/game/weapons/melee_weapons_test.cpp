/*
 * Exercises the close-range weapons: the lever with its sweeping slashes, the sword with its combo
 * of sliding cuts, and the region weapon that strikes or slows whatever stands in its circle.
 * SetUp only writes templates and tables; a test calls Build itself, as some need altered stats or
 * several runs. Equip or the inventory then creates the weapon from its template, and frames are
 * advanced until an attack can be seen in the slashes, in life or in a stat. Enemies are handed
 * over with AddObjective or DoDamage where contact is beside the point.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/run/run_fixture.h"
#include "game/run/tables/so_player_data.h"
#include "game/weapons/lever.h"
#include "game/weapons/melee_weapons.h"
#include "game/weapons/shots/slash_projectile.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Weapons {
namespace {

using Brackenspire::Data::Rarity;

/// The run fixture with a lever, a sword and a region weapon to hand.
class MeleeTest : public Gameplay::testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        std::string slashes;
        // Builds four sibling objects S0 to S3 as JSON text, with a comma before all but the
        // first. In each, "../.." climbs from the slash past Slashes to the lever itself, so the
        // nesting here has to match the lever template below.
        for (int i = 0; i < 4; ++i)
            slashes += (i ? "," : "") + std::string(R"("S)") + std::to_string(i) +
                       R"(": {"components": {"LeverSlash": {"lever": "../..", "trigger": "./Hit"}},
                "children": {"Hit": {"layer": "Player", "components": {"Body2D": {"IsTrigger": true, "Radius": 0.5}}}}})";
        Write("data/lever", R"({"class": "SOLeverProgression", "Stats": [
            {"Damage": 10, "AttackTime": 1, "RegionRadius": 0.5, "RegionDistance": 1.5}]})");
        // The first slash's hit area is the main trigger and the other three are extra triggers,
        // so a change of reach has to touch all four.
        Write("templates/lever", std::string(R"({"layer": "Player", "components": {"Lever": {
            "Name": "Lever", "trigger": "./Slashes/S0/Hit", "extraTriggers": ["./Slashes/S1/Hit", "./Slashes/S2/Hit", "./Slashes/S3/Hit"],
            "playerData": "data/run/player", "progression": "data/lever", "attackDelay": 0.05, "attackTime": 1,
            "slashesContainer": "./Slashes", "slashes": ["./Slashes/S0", "./Slashes/S1", "./Slashes/S2", "./Slashes/S3"]}},
            "children": {"Slashes": {"children": {)") +
                                     slashes + "}}}}");
        Write("templates/cut", R"({"layer": "Player", "components": {
            "Body2D": {"IsTrigger": true, "Radius": 0.5, "movableTrigger": true},
            "SlashProjectile": {"speed": 1, "duration": 0.2}}})");
        // An attackTime of 5 leaves room for a single combo within the frames the test watches.
        Write("templates/sword", R"({"layer": "Player", "components": {"SwordWeapon": {
            "Name": "Sword", "trigger": "./Area", "slashTemplate": "templates/cut", "slashes": 3, "attackTime": 5}},
            "children": {"Area": {"layer": "Player", "position": [1, 0], "components": {"Body2D": {"IsTrigger": true, "Radius": 1}}}}})");
        Write("templates/region", R"({"layer": "Player", "components": {"RegionMeleeWeapon": {
            "Name": "Lever", "trigger": "./Area", "damage": 10, "attackTime": 0.5, "hasSlash": false}},
            "children": {"Area": {"layer": "Player", "components": {"Body2D": {"IsTrigger": true, "Radius": 2}}}}})");
        // The next scream is 5 s away while the slowing lasts 1 s, so the effect runs out without
        // being renewed.
        Write("templates/scream", R"({"layer": "Enemies", "components": {"RegionMeleeWeapon": {
            "Name": "Lever", "trigger": "./Area", "statType": "speed", "damage": 2, "speedEffectDuration": 1,
            "attackTime": 5, "hasSlash": false}},
            "children": {"Area": {"layer": "Enemies", "components": {"Body2D": {"IsTrigger": true, "Radius": 2}}}}})");
    }

    // Setting the level applies the progression row, which the lever needs for its radius and
    // distance. The sword and region templates name no progression, so their tests pass false.
    template <class T>
    T& Equip(const char* path, bool setLevel = true) {
        const auto* model = Templates::Get(path).Get<T>();
        return *dynamic_cast<T*>(ThePlayer().WeaponsInventory->EquipWeapon(*model, setLevel));
    }
    // Replaces the weapon list in the shared player table, the same one the lever template names
    // as playerData. Call it before equipping, so that the lever meets the rarity on its first
    // attack.
    void MainWeapon(Rarity rarity) {
        Assets::Load<Brackenspire::Data::Gameplay::SOPlayerData>("data/run/player").Weapons() = {
            {WeaponType::Lever, rarity, 0}};
    }
    // Truncation could cut the wait short by a frame, so one is added: 0.05 s gives 4 frames.
    static void Wait(float seconds) { Runtime::Advance(static_cast<int>(seconds * 60) + 1); }
    // A slash that is not sweeping has its object switched off, so this gives the slashes in
    // motion at this moment. Empty references are skipped.
    static int Active(const Lever& lever) {
        return static_cast<int>(std::count_if(lever.Slashes().begin(), lever.Slashes().end(),
                                              [](const auto& s) { return s && s->Object().ActiveSelf(); }));
    }
};

TEST_F(MeleeTest, TheLeverSweepsOneTwoOrFourSlashesByItsFormAndTheMainWeaponsRarity) {
    struct Case {
        Rarity rarity;
        bool prestige;
        int slashes;
    };
    // Prestige and Mythic each double the count and combine: 1, 2, 2 and 1 x 2 x 2 = 4.
    for (const Case c : {Case{Rarity::Common, false, 1}, Case{Rarity::Common, true, 2}, Case{Rarity::Mythic, false, 2},
                         Case{Rarity::Mythic, true, 4}}) {
        Build();
        MainWeapon(c.rarity);
        auto& model = *Templates::Get("templates/lever").Get<Lever>();
        // Written into the template itself before equipping, so the instance is created with it.
        // The template may keep the last case's value, which is why each case sets it, false
        // included.
        model.prestige = c.prestige;
        Lever& lever = *dynamic_cast<Lever*>(ThePlayer().WeaponsInventory->EquipWeapon(model, true));
        // Just past the attackTime of 1 s: the slashes have started and none has finished yet.
        Wait(1.05f);
        EXPECT_EQ(Active(lever), c.slashes) << "rarity " << NameOf(c.rarity) << ", prestige " << c.prestige;
        // Ends this case's runtime, so the next Build does not find the previous lever and its
        // slashes.
        Runtime::ResetActive();
    }
}

TEST_F(MeleeTest, TheFrontSlashStartsRightOfTheSurvivorAndSweepsAQuarterTurnRoundIt) {
    Build();
    Lever& lever = Equip<Lever>("templates/lever");
    // Stops shortly after the attack at 1 s, so the samples that follow catch the sweep near its
    // start, past its middle and after its end.
    Wait(1.02f);
    LeverSlash& front = *lever.Slashes()[0];
    const Vec2 centre = lever.Object().Position2D();
    Runtime::Step();
    // At 1.5 units and 45 degrees the offset starts near y = 1.06 and ends near -1.06, so the sign
    // of y tells which half of the sweep has been reached.
    const Vec2 early = front.trigger->Position2D() - centre;
    EXPECT_NEAR(glm::length(early), 1.5f, 1e-3f) << "RegionDistance away";
    EXPECT_GT(early.y, 0) << "moving +1 the sweep starts 45 degrees above the heading";
    Wait(0.1f);
    const Vec2 late = front.trigger->Position2D() - centre;
    EXPECT_LT(late.y, 0) << "and ends below it";
    Wait(0.1f);
    EXPECT_FALSE(front.Object().ActiveSelf()) << "a sweep lasts slashTime";
}

TEST_F(MeleeTest, ALeverStrikeTakesTheFlatBonusOffTheMultipliedDamageAfterItsDelay) {
    Build([](Gameplay::GameplayStats& stats) { stats.PlayerDamage.bonus = 2; });
    Lever& lever = Equip<Lever>("templates/lever");
    // Placed far outside the lever's reach, so the direct call is the only source of damage.
    Character& enemy = SpawnEnemy({20, 20});
    lever.DoDamage(enemy);
    EXPECT_FLOAT_EQ(enemy.Life(), 20) << "the damage waits attackDelay real seconds";
    // Long enough for the 0.05 s delay, yet well before the lever's first attack at 1 s. The loss
    // is 10 x 1 - 2 = 8, which leaves 12 of 20.
    Wait(0.1f);
    EXPECT_FLOAT_EQ(enemy.Life(), 12) << "-(10 x 1 - 2): the bonus is subtracted, as the lever always has";
}

TEST_F(MeleeTest, AReachBonusAndItsCancellingBringTheLeverBackToItsReach) {
    Build();
    Lever& lever = Equip<Lever>("templates/lever");
    lever.IncreaseAttackDistance(1.5f);
    EXPECT_FLOAT_EQ(lever.Trigger()->Radius, 0.75f);
    // 0.5 x 1.5 = 0.75, and the reciprocal brings it back to 0.5. The guns differ: their radius
    // doubles on each call.
    lever.IncreaseAttackDistance(1 / 1.5f);
    EXPECT_FLOAT_EQ(lever.DistanceFactor(), 1);
    EXPECT_FLOAT_EQ(lever.Trigger()->Radius, 0.5f);
    for (const auto& extra : lever.extraTriggers) EXPECT_FLOAT_EQ(extra->Radius, 0.5f);
}

TEST_F(MeleeTest, ASwordComboFansItsCutsFarthestFirstAndSwingsWithNothingNear) {
    Build();
    Equip<SwordWeapon>("templates/sword", false);
    Runtime::Step();
    std::vector<Vec2> placed;
    std::vector<ObjectId> seen;
    // Looks at each frame and notes a cut when it first appears, because cuts slide and last 0.2
    // s, so they need not all exist at once. The limit of 40 frames ends the search when fewer
    // than three come.
    for (int i = 0; i < 40 && placed.size() < 3; ++i) {
        for (SlashProjectile* cut : Runtime::Active().FindObjectsOfType<SlashProjectile>()) {
            // Ids are compared, not pointers, as an earlier cut may already be destroyed when a
            // later one is found.
            if (std::find(seen.begin(), seen.end(), cut->Id()) != seen.end()) continue;
            seen.push_back(cut->Id());
            placed.push_back(cut->Object().Position2D() - ThePlayer().Object().Position2D());
        }
        Runtime::Step();
    }
    // Has to stop the test on failure, because the loop below indexes three entries.
    ASSERT_EQ(placed.size(), 3u);
    const float distances[] = {2.25f, 1.5f, 0.75f};
    const float angles[] = {0, 20, -20};
    for (int i = 0; i < 3; ++i) {
        // At speed 1 a cut slides about 0.017 units in a frame, which the tolerance of 0.03
        // absorbs.
        EXPECT_NEAR(glm::length(placed[i]), distances[i], 0.03f) << "cut " << i;
        EXPECT_NEAR(std::atan2(placed[i].y, placed[i].x) * 57.29578f, angles[i], 1) << "cut " << i;
    }
}

// A sword's row is the region weapon's columns and the combo's length; what a row leaves out keeps the sword's
// harder and faster blow, not the region weapon's.
TEST_F(MeleeTest, ASwordRowReadsTheRegionColumnsAndKeepsTheSwordsOwnBlowByDefault) {
    Write("data/sword", R"({"class": "SOSwordWeaponProgression", "Stats": [
        {"Damage": 70, "RegionRadius": 2, "RegionPosition": [1, 0.5], "PushTime": 0.4, "Slashes": 3}, {}]})");
    const auto& table = Assets::Load<SOSwordWeaponProgression>("data/sword");
    ASSERT_EQ(table.Stats.size(), 2u);
    // The JSON columns are flat, but region and push values land in the nested areaAndPush part of
    // the row.
    const SwordRow& read = table.Stats[0];
    EXPECT_EQ(read.Damage, 70);
    EXPECT_EQ(read.areaAndPush.regionRadius, 2);
    EXPECT_EQ(read.areaAndPush.regionPosition, Vec2(1, 0.5f));
    EXPECT_FLOAT_EQ(read.areaAndPush.pushTime, 0.4f);
    EXPECT_EQ(read.Slashes, 3);
    const SwordRow& blank = table.Stats[1];
    EXPECT_EQ(blank.Damage, 50);
    EXPECT_FLOAT_EQ(blank.AttackTime, 0.5f);
    EXPECT_EQ(blank.areaAndPush.regionRadius, 1);
    EXPECT_EQ(blank.Slashes, 1);
    // Guards against the sword's 50 being put into the shared region row, which would change the
    // region weapon too.
    EXPECT_EQ(RegionMeleeRow{}.Damage, 10) << "the region weapon keeps its own";
}

TEST_F(MeleeTest, ACutSlidesWithItsInertiaOnTheGameClockAndStandsWhileItIsPaused) {
    Build();
    SlashProjectile& cut = Instantiate(*Templates::Get("templates/cut").Get<SlashProjectile>(), nullptr);
    cut.Object().SetPosition(Vec2{30, 0});
    cut.Setup(nullptr, 10, 3, false);
    Gameplay::GameTime::Instance()->Pause(Gameplay::GameTime::PauseApplicants::PausePopup);
    // A full second is five times the cut's duration of 0.2 s, so a cut on real time would be over
    // by now.
    Runtime::Advance(60);
    EXPECT_EQ(cut.State(), SlashProjectile::DestroyState::None) << "no time passes for it while paused";
    EXPECT_NEAR(cut.Object().Position().x, 30, 1e-4f);
    Gameplay::GameTime::Instance()->Unpause(Gameplay::GameTime::PauseApplicants::PausePopup);
    // Seven frames advance but six move the cut: 4 x 6 / 60 = 0.4 units. The tolerance of 0.02 is
    // below one frame's 0.067, so a frame more or less would fail.
    Runtime::Advance(7);
    EXPECT_NEAR(cut.Object().Position().x, 30 + 4 * 6 / 60.0f, 0.02f) << "inertia 3 plus speed 1: 4 units a second";
}

TEST_F(MeleeTest, TheRegionWeaponStrikesTheObjectivesWithinItsRadiusAfterItsDelay) {
    Build();
    auto& region = Equip<RegionMeleeWeapon>("templates/region", false);
    Character& near = SpawnEnemy({1.5f, 0});
    Character& far = SpawnEnemy({3.5f, 0});
    for (Character* c : {&near, &far}) {
        // Without the offset the body's centre is the object's position, so the distances are
        // exactly 1.5 and 3.5.
        c->Body()->Offset = {0, 0};
        // The far enemy is made an objective too, so the strike has to measure the distance itself
        // and drop it.
        region.AddObjective(*c);
    }
    int shots = 0;
    region.OnMainWeaponShoot.Add(this, [&shots](float) { ++shots; });
    Runtime::Step();
    // Covers the delay of the blow but stays far below the attackTime of 0.5 s, hence one shot.
    Wait(0.05f);
    EXPECT_LT(near.Life(), 20) << "1.5 units from the centre of a radius of 2";
    EXPECT_FLOAT_EQ(far.Life(), 20) << "3.5 units is outside it";
    EXPECT_EQ(shots, 1);
    EXPECT_FALSE(region.Objetives().Contains(far)) << "only those struck stay objectives";
}

// A scream slows the survivor for its time; its speed comes back then even
// when the screaming weapon is gone before.
TEST_F(MeleeTest, AScreamGivesTheSpeedBackAlsoWhenItsWeaponIsGone) {
    for (const bool removed : {false, true}) {
        Build();
        auto& scream = Equip<RegionMeleeWeapon>("templates/scream", false);
        Character& survivor = ThePlayer();
        survivor.Body()->Offset = {0, 0};
        const float full = survivor.GetStat(Gameplay::Stat::StatType::speed)->MaxValue();
        // The survivor is made the target of the weapon it carries; its inventory merely gives the
        // weapon a place in the run.
        scream.AddObjective(survivor);
        Runtime::Step();
        Runtime::Step();
        EXPECT_LT(survivor.GetStat(Gameplay::Stat::StatType::speed)->Value(), full) << "slowed";
        // Destroyed while the slowing still lasts, so giving the speed back cannot depend on the
        // weapon being alive.
        if (removed) eng::Destroy(scream.Object());
        Wait(1.1f);
        EXPECT_FLOAT_EQ(survivor.GetStat(Gameplay::Stat::StatType::speed)->Value(), full)
            << (removed ? "weapon removed first" : "weapon still held");
        Runtime::ResetActive();
    }
}

}  // namespace
}  // namespace Drovenix::Weapons
