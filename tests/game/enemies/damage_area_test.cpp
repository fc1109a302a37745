/*
 * Puts damage areas into a run scene and checks what they do to the life, the speed stat and the
 * input's speed factor of whoever stands in them. Most cases call the enter and exit trigger
 * handlers directly, so no physical overlap is needed, and then step the runtime to let ticks
 * pass. What ties the areas together is the per-kind `AreaCount` on the character: entering raises
 * it, leaving or switching the area off lowers it, and a tick's damage is shared out by it. The
 * last two cases use the game's own templates instead, one for the real trigger path and one for
 * the drawn size.
 */
#include "game/enemies/damage_area.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/content.h"
#include "engine/scene/templates.h"
#include "game/characters/animator_2d.h"
#include "game/characters/input/character_input.h"
#include "game/characters/movement/body2d.h"
#include "game/items/item.h"
#include "game/run/run_scene.h"

namespace Drovenix::Gameplay {
namespace {

class DamageAreaTest : public RunScene {
protected:
    using AreaType = DamageArea::AreaType;

    // Sets the fields before the first frame the area sees. The half-second interval and the 31
    // frames of `OneTick` belong together: change one and the other must follow, or the cases
    // count a wrong number of ticks.
    static DamageArea& MakeArea(AreaType type, float damage, Stat::StatType stat = Stat::StatType::life) {
        SceneObject& object = Runtime::Active().CreateObject("Area");
        auto& area = object.Add<DamageArea>();
        area.Type = type;
        area.damage = damage;
        area.statType = stat;
        area.damageApplyTime = 0.5f;
        return area;
    }
    // Hands over the character's own body as the one that touched, so where the area stands does
    // not matter.
    static void Enter(DamageArea& area, Character& character) {
        Body2D* body = character.Body();
        area.ExecuteEnterTriggerAction(*body, character);
    }
    static void Exit(DamageArea& area, Character& character) {
        Body2D* body = character.Body();
        area.ExecuteExitTriggerAction(*body, character);
    }
    /// Lets exactly one tick of every area pass.
    static void OneTick() { Runtime::Advance(31); }
};

TEST_F(DamageAreaTest, OverlappingAreasOfOneKindShareTheirDamage) {
    Character& enemy = *SpawnEnemy("mushroom", {0, 9}).GetCharacter();
    Runtime::Step();
    DamageArea& first = MakeArea(AreaType::Fire, 4);
    DamageArea& second = MakeArea(AreaType::Fire, 4);
    Enter(first, enemy);
    Enter(second, enemy);
    EXPECT_EQ(enemy.AreaCount[AreaType::Fire], 2);
    // Read after both entries, so the difference covers the ticks of the next frame. With a count
    // of 2 each area deals 4 / 2 = 2, and together they deal 4; unshared damage would come to 8.
    const float life = enemy.Life();
    Runtime::Step();
    EXPECT_NEAR(life - enemy.Life(), 4, 1e-3) << "each of two areas deals half on its first tick";
}

// An area that ends under the player is left again by the body system in a
// later frame; that second leaving must not count, or the next area's share
// of its damage becomes a division by zero.
TEST_F(DamageAreaTest, AnAreaThatEndsCountsItsLeavingOnceAndGivesSpeedBack) {
    Player& player = ThePlayer();
    Stat& speed = *player.GetStat(Stat::StatType::speed);
    const float fullSpeed = speed.MaxValue();
    // Both areas are of one kind but work on different stats: this one holds the speed down, the
    // other hurts life and is never entered, so the count stays at 1.
    DamageArea& slowing = MakeArea(AreaType::SpiderWeb, 2, Stat::StatType::speed);
    DamageArea& burning = MakeArea(AreaType::SpiderWeb, 3);
    Enter(slowing, player);
    Runtime::Step();
    EXPECT_LT(speed.Value(), fullSpeed);

    // Switching the area off has to count as leaving by itself: the count goes from 1 to 0 and the
    // speed returns without any exit call or further frame.
    slowing.Object().SetActive(false);
    EXPECT_EQ(player.AreaCount[AreaType::SpiderWeb], 0);
    EXPECT_EQ(speed.Value(), fullSpeed);
    // Stands in for the late exit from the body system. The count must stay at 0 here and not fall
    // to -1.
    Exit(slowing, player);
    EXPECT_EQ(player.AreaCount[AreaType::SpiderWeb], 0);
    eng::Destroy(slowing.Object());

    player.AreaCount[AreaType::SpiderWeb] = 0;
    const float life = player.Life();
    // Ticks the area by hand on a player it does not hold, which is how a count of 0 reaches the
    // division.
    burning.ApplyTick(player);
    // Damage to the player is scaled by two factors of the run, so the expected loss is 3 / 1
    // times both and does not assume that they are 1.
    EXPECT_NEAR(life - player.Life(), 3 * Manager().GameStats()->EnemiesDamage.factor * Manager().EnemyDamageFactor(),
                1e-3)
        << "a count below 1 still divides by 1";
}

TEST_F(DamageAreaTest, AnEnemyHandedBackToThePoolLeavesEveryArea) {
    // The controller is kept as well as the character, because a unit that goes back to the pool
    // is switched off and not destroyed, and the test switches the same object on again.
    CharacterController& controller = SpawnEnemy("blob", {0, 9});
    Character& enemy = *controller.GetCharacter();
    Runtime::Step();
    DamageArea& area = MakeArea(AreaType::Poison, 1);
    Enter(area, enemy);
    ApplyHit(enemy, Hit::Of(-1e6f));
    // Leaves time for the death to play out, since the unit is handed back some frames after the
    // lethal hit.
    Runtime::Advance(90);
    ASSERT_FALSE(controller.Object().ActiveSelf());
    EXPECT_FALSE(area.Holds(enemy));

    // Back in play elsewhere, as the pool would hand it out.
    controller.Object().SetActive(true);
    enemy.ResetForReuse();
    // Read after the reset, which changes life, so that a tick of the old area is the one thing
    // that could make the values differ.
    const float life = enemy.Life();
    OneTick();
    EXPECT_EQ(enemy.Life(), life) << "its new use far away is not hurt by the old area";
}

TEST_F(DamageAreaTest, SlowingAndStatAreasActOnlyWhileOneOfTheirKindHolds) {
    Character& enemy = *SpawnEnemy("blob", {0, 9}).GetCharacter();
    Runtime::Step();
    CharacterInput& input = *enemy.Input();
    // For this kind `damage` is a speed factor: 0.4 means four tenths of the usual speed, not a
    // loss of life.
    DamageArea& first = MakeArea(AreaType::SlowArea, 0.4f, Stat::StatType::speed);
    DamageArea& second = MakeArea(AreaType::SlowArea, 0.4f, Stat::StatType::speed);
    Enter(first, enemy);
    Enter(second, enemy);
    OneTick();
    EXPECT_EQ(input.SpeedFactor, 1) << "two areas of one kind";
    // Brings the count from 2 to 1. The remaining area then applies its factor on its next tick,
    // hence the wait before the check.
    Exit(second, enemy);
    OneTick();
    EXPECT_FLOAT_EQ(input.SpeedFactor, 0.4f);
    // No frame passes between this exit and the check, so the speed must be restored by the exit
    // itself and not by a later tick.
    Exit(first, enemy);
    EXPECT_EQ(input.SpeedFactor, 1) << "leaving the last one restores the speed";
}

TEST_F(DamageAreaTest, AnAreaWhoseItemIsGoneStillHurtsButReportsNothing) {
    Character& enemy = *SpawnEnemy("mushroom", {0, 9}).GetCharacter();
    Runtime::Step();
    SceneObject& holder = Runtime::Active().CreateObject("Item");
    auto& item = holder.Add<Items::Item>();
    int reports = 0;
    // The address of the local counter serves as the key of the subscription, so it can be taken
    // off again without touching other listeners.
    Items::Item::OnItemDamage.Add(&reports, [&reports](Items::ItemType, float) { ++reports; });
    DamageArea& area = MakeArea(AreaType::Fire, 2);
    area.Setup(item);
    Enter(area, enemy);
    Runtime::Step();
    EXPECT_EQ(reports, 1);
    // The item goes while the area still holds the enemy. The next tick has to notice that the
    // reference is empty, deal its damage and skip the report, so the count stays at 1.
    eng::Destroy(holder);
    const float life = enemy.Life();
    OneTick();
    EXPECT_LT(enemy.Life(), life);
    EXPECT_EQ(reports, 1);
    // The event belongs to the class and outlives this test, while the handler writes to a local
    // variable; left in place it would write to a dead stack frame.
    Items::Item::OnItemDamage.RemoveAll(&reports);
}

// The cave crab's web and the swamp horror's bog, as their templates lay them:
// the survivor who wades in drags along at the area's speed, and has its own
// back once it is out.
TEST_F(DamageAreaTest, TheCavernWebAndTheSwampBogHoldTheSurvivorToACrawlUntilItIsOut) {
    Player& player = ThePlayer();
    Stat& speed = *player.GetStat(Stat::StatType::speed);
    const float fullSpeed = speed.MaxValue();
    for (const char* path : {"templates/shots/crab_web", "templates/shots/culewamp_bog"}) {
        SCOPED_TRACE(path);
        // Built from the template and not by `MakeArea`, so the trigger, the stat and the value
        // are those the game uses, and the overlap is found by the body system.
        DamageArea& area = Instantiate(*Templates::Get(path).Get<DamageArea>(), nullptr);
        area.Object().SetPosition(player.Object().Position());
        Runtime::Advance(20);
        ASSERT_TRUE(area.Holds(player)) << "the survivor's side triggers it";
        EXPECT_EQ(area.statType, Stat::StatType::speed);
        EXPECT_LT(area.damage, fullSpeed);
        // On a speed area `damage` is the speed itself and not an amount taken off: an area with 2
        // makes the survivor move at 2, whatever its full speed was.
        EXPECT_FLOAT_EQ(speed.Value(), area.damage);
        // Moves the area and not the player; the exit must then be noticed from the bodies within
        // three frames.
        area.Object().SetPosition(player.Object().Position() + Vec3{8, 0, 0});
        Runtime::Advance(3);
        EXPECT_FALSE(area.Holds(player));
        EXPECT_FLOAT_EQ(speed.Value(), fullSpeed);
        // Cleared away, with a frame to settle, so the second template does not start with the
        // first one's hold on the player.
        eng::Destroy(area.Object());
        Runtime::Step();
    }
}

// What stings is what shows: every ground area is drawn as wide as its trigger
// reaches. The picture's size is its animator's scale factor, which overwrites
// any scale set on the picture itself.
TEST_F(DamageAreaTest, EveryGroundAreaIsDrawnAsWideAsItReaches) {
    std::vector<std::string> paths;
    // Gathers the names of all templates below one root whose text mentions the component.
    // Searching the text first avoids loading every template just to find the few with an area.
    auto collect = [&paths](const std::filesystem::path& root) {
        const std::filesystem::path folder = root / "templates";
        // A root may have no templates at all, and the recursive iterator throws on a folder that
        // does not exist.
        if (!std::filesystem::exists(folder)) return;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.find("\"DamageArea\"") == std::string::npos) continue;
            // Turns a file into the name `Templates::Get` takes: under the root,
            // templates/shots/crab_web.json becomes templates/shots/crab_web, with forward slashes
            // on every platform.
            paths.push_back(std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
        }
    };
    collect(Content::ContentDir());
    for (const std::filesystem::path& piece : Content::PieceRoots()) collect(piece);
    int checked = 0;
    for (const std::string& path : paths) {
        const DamageArea* area = Templates::Get(path).Get<DamageArea>();
        // Without an area, a trigger or a picture there are no two widths to compare, so such a
        // template is passed over and not counted.
        if (!area || !area->Trigger() || !area->Animator()) continue;
        SCOPED_TRACE(path);
        const float reach = area->Trigger()->Radius;
        // The tolerance grows with the area: a reach of 2 accepts a picture scale from 1.6 to 2.4.
        EXPECT_NEAR(area->Animator()->ScaleFactor(), reach, 0.2f * reach);
        ++checked;
    }
    // Keeps the test from passing on nothing: if the search found no files, the loop above would
    // check nothing and still succeed.
    EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace Drovenix::Gameplay
