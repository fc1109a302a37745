/*
 * Checks shields, heat auras, blade rings and bouncing balls, each equipped from a template built
 * in code. A test fills in the template first and then works on the copy that EquipItem returns.
 * At puts the game clock at an absolute second and runs one step, while Runtime::Advance runs many
 * steps for waits that do not follow that clock. Hits and trigger entries are called directly, so
 * lives can be compared with exact sums.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_remover.h"
#include "game/characters/input/character_input.h"
#include "game/characters/movement/body2d.h"
#include "game/items/gadgets/heat_shield_item.h"
#include "game/items/gadgets/mower_blade_item.h"
#include "game/items/gadgets/shield_item.h"
#include "game/items/item_inventory.h"
#include "game/items/items_fixture.h"
#include "game/items/launchers/rubber_ball_launcher.h"
#include "game/run/game_time.h"

namespace Drovenix::Items {
namespace {

TEST_F(ItemsInCode, ShieldTakesLossesAndHealsAndHidesOnceSpent) {
    // Here passed is the part of the change that reaches the owner's 50 life. The maximum caps a
    // heal: 3 + 5 would be 8, but the shield stops at 4 and the rest is dropped.
    struct Case {
        float shield, maximum, change;
        float shieldAfter, passed;
        bool shown;
    };
    const Case cases[] = {
        {10, 30, -15, 0, -5, false},  // the rest of the loss reaches the owner
        {20, 30, -15, 5, 0, true},
        {0, 30, -7, 0, -7, false},  // spent: the whole loss passes, the event still comes
        {3, 4, 5, 4, 0, true},      // a heal fills the shield and never reaches the owner
    };
    for (const Case& c : cases) {
        Character& owner = Unit(50);
        ShieldItem& shieldTemplate = Template<ShieldItem>("Shield");
        shieldTemplate.shieldStat = Stat(Stat::StatType::life, c.shield, c.maximum);
        // The renderer sits on a child object, so the dome can be switched off without touching
        // the shield's own object.
        SceneObject& dome = Runtime::Templates().CreateObject("Dome");
        dome.SetParent(&shieldTemplate.Object());
        shieldTemplate.renderer = &dome.Add<SpriteRenderer>();
        auto& shield = static_cast<ShieldItem&>(*owner.ItemsInventory->EquipItem(shieldTemplate));
        int updates = 0;
        // The handler holds a reference to this pass's counter, so the shield must not be hit
        // again once the pass is over.
        shield.OnShieldUpdated.Add(this, [&](ShieldItem&, Stat&) { ++updates; });

        Gameplay::ApplyHit(owner, Gameplay::Hit::Of(c.change));

        EXPECT_FLOAT_EQ(shield.shieldStat.Value(), c.shieldAfter) << c.shield << " " << c.change;
        EXPECT_FLOAT_EQ(LifeOf(owner), 50 + c.passed) << c.shield << " " << c.change;
        EXPECT_EQ(shield.renderer->Object().ActiveSelf(), c.shown) << c.shield << " " << c.change;
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(owner.ItemsInventory->GetItemByName(ItemType::HeatShield), nullptr);
    }
}

TEST_F(ItemsInCode, LevelIsClampedAndTheTemplatesLevelIsAppliedToItsCopy) {
    SOHeatShieldProgression table;
    // Two rows make 0 and 1 the valid levels. The first column becomes the damage and the second
    // the speed factor. The aura only points at this table, so the table has to outlive its use.
    table.Stats = {{4, 0.8f, 1}, {9, 0.5f, 2}};
    HeatShieldItem& aura = Template<HeatShieldItem>("Aura");
    aura.progression = &table;
    aura.damage = 1;

    aura.SetLevel(0);
    EXPECT_FLOAT_EQ(aura.damage, 1);  // a template only stores its level

    Character& owner = Unit(50);
    // Equipping applies the stored level 0, which replaces the template's damage of 1 with the
    // first row's 4.
    auto& copy = static_cast<HeatShieldItem&>(*owner.ItemsInventory->EquipItem(aura));
    EXPECT_FLOAT_EQ(copy.damage, 4);
    // Past the end is held at the last row, and the -3 below at the first.
    copy.SetLevel(7);
    EXPECT_EQ(copy.Level(), 1);
    EXPECT_FLOAT_EQ(copy.damage, 9);
    EXPECT_FLOAT_EQ(copy.speedFactor, 0.5f);
    copy.SetLevel(-3);
    EXPECT_EQ(copy.Level(), 0);
    EXPECT_FLOAT_EQ(copy.damage, 4);
}

class HeatAuras : public ItemsInCode {
protected:
    HeatShieldItem& Equip(Character& owner) {
        HeatShieldItem& aura = Template<HeatShieldItem>("Aura");
        aura.trigger = &aura.Object().Add<Body2D>();
        aura.damage = 3;
        aura.speedFactor = 0.5f;
        aura.damageApplyTime = 0.5f;
        return static_cast<HeatShieldItem&>(*owner.ItemsInventory->EquipItem(aura));
    }
    // The input is needed because the aura's slowing shows in its SpeedFactor.
    Character& Enemy(bool boss) {
        Character& unit = Unit(100, {1, 0});
        unit.SetIsBoss(boss);
        unit.SetInput(&unit.Object().Add<Gameplay::CharacterInput>());
        return unit;
    }
};

TEST_F(HeatAuras, BurnsOnEntryAndOnEveryTickAndSlowsAllButBosses) {
    Character& owner = Unit(100);
    HeatShieldItem& aura = Equip(owner);
    Character& blob = Enemy(false);
    Character& boss = Enemy(true);
    At(20);
    aura.ExecuteEnterTriggerAction(*aura.trigger, blob);
    aura.ExecuteEnterTriggerAction(*aura.trigger, boss);
    // Read before any further step, so these 3 points were taken by the enter call itself.
    EXPECT_FLOAT_EQ(blob.Life(), 97);
    At(20.1f);  // the first tick is overdue
    EXPECT_FLOAT_EQ(blob.Life(), 94);
    EXPECT_FLOAT_EQ(boss.Life(), 94);
    At(20.5f);  // exactly one tick later: not yet
    EXPECT_FLOAT_EQ(blob.Life(), 94);
    At(20.7f);
    EXPECT_FLOAT_EQ(blob.Life(), 91);
    EXPECT_FLOAT_EQ(blob.Input()->SpeedFactor, 0.5f);
    EXPECT_FLOAT_EQ(boss.Input()->SpeedFactor, 1);

    // From here only the boss is inside. The blob keeps its 91, while the boss goes from 91 to 88:
    // one step brings one tick, although 0.8 s is more than one tick time of 0.5 s.
    aura.ExecuteExitTriggerAction(*aura.trigger, blob);
    At(21.5f);
    EXPECT_FLOAT_EQ(blob.Life(), 91);
    EXPECT_FLOAT_EQ(boss.Life(), 88);
}

TEST_F(HeatAuras, TheHulaHawkBurnsFromTheNextTickOnly) {
    Character& owner = Unit(100);
    HulaHawk& hawkTemplate = Template<HulaHawk>("Hawk");
    hawkTemplate.trigger = &hawkTemplate.Object().Add<Body2D>();
    hawkTemplate.damage = 3;
    auto& hawk = static_cast<HulaHawk&>(*owner.ItemsInventory->EquipItem(hawkTemplate));
    Character& blob = Enemy(false);
    At(20);
    hawk.ExecuteEnterTriggerAction(*hawk.trigger, blob);
    // Unlike the plain aura, the enter call costs nothing here; the 3 points go in the step at
    // 20.1.
    EXPECT_FLOAT_EQ(blob.Life(), 100);
    At(20.1f);
    EXPECT_FLOAT_EQ(blob.Life(), 97);
}

TEST_F(HeatAuras, AUnitHandedBackToItsPoolIsNoLongerBurnt) {
    Character& owner = Unit(100);
    HeatShieldItem& aura = Equip(owner);
    Character& blob = Enemy(false);
    // The removal event carries a controller, so the unit needs one that leads back to it.
    auto& controller = blob.Object().Add<Gameplay::CharacterController>();
    controller.SetCharacter(&blob);
    At(1);
    aura.ExecuteEnterTriggerAction(*aura.trigger, blob);

    // Raised by hand: the unit stays alive and in the scene, so this event is the aura's only sign
    // that it is gone. The step at 2 is well past a tick time, and the life must stay at the 97
    // left by the entry burn.
    Gameplay::CharacterRemover::OnCharacterRemoved(controller);
    At(2);

    EXPECT_TRUE(aura.Objetives().empty());
    EXPECT_FLOAT_EQ(blob.Life(), 97);
}

TEST_F(ItemsInCode, BladesAreSpacedEvenlyAndGrowWithTheTransistor) {
    Character& owner = Unit(100);
    BladeRing* ring = nullptr;
    {
        ThresherItem& thresher = Template<ThresherItem>("Thresher");
        thresher.blade = &Template<MowerBlade>("Blade");
        thresher.blade->body = &thresher.blade->Object().Add<Body2D>();
        thresher.count = 4;
        thresher.spinRadius = 3;
        thresher.transistorScaleFactor = 2;
        thresher.sizeFactor = 1;
        thresher.TransistorScale = 1.5f;
        ring = static_cast<BladeRing*>(owner.ItemsInventory->EquipItem(thresher));
    }
    // Adding none keeps the count at four but skips the wait for the first blades.
    ring->SetProjectilesAdded(0);  // builds at once
    ASSERT_EQ(ring->Blades().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const MowerBlade& blade = *ring->Blades()[static_cast<std::size_t>(i)];
        // Four blades share a turn, so they start at 0, 90, 180 and 270 degrees, here in radians.
        EXPECT_NEAR(blade.FirstAngle(), 1.5707964f * static_cast<float>(i), 1e-5f);
        // The Transistor widens the spin radius from 3 to 4 and multiplies the body's radius by
        // 1.5. The owner stands at the origin, so a blade's distance from there is its radius.
        EXPECT_FLOAT_EQ(blade.radius, 4);
        EXPECT_NEAR(glm::length(blade.Object().Position2D()), 4, 1e-4f);
        EXPECT_FLOAT_EQ(blade.body->Radius, 0.7f * 1.5f);
    }

    // A Ref can still be asked once the blade is destroyed, where a plain pointer would dangle.
    Ref<MowerBlade> first = ring->Blades()[0];
    owner.ItemsInventory->UnEquipItem(*ring);
    At(1);
    At(2);
    EXPECT_FALSE(first);  // the blades go with their item
}

TEST_F(ItemsInCode, ThreshersFirstBladesWaitASecondAndNeverComeForADeadOwner) {
    for (bool ownerDies : {false, true}) {
        Character& owner = Unit(100);
        ThresherItem& thresher = Template<ThresherItem>("Thresher");
        thresher.blade = &Template<MowerBlade>("Blade");
        thresher.count = 2;
        auto& ring = static_cast<BladeRing&>(*owner.ItemsInventory->EquipItem(thresher));
        Runtime::Step();
        EXPECT_TRUE(ring.Blades().empty());
        // The owner dies with the wait already running, so it is not enough to look at its life
        // when the wait begins.
        if (ownerDies) owner.SetLife(0);
        Runtime::Advance(72);  // 1.2 s of steps
        EXPECT_EQ(ring.Blades().size(), ownerDies ? 0u : 2u);
    }
}

class Balls : public ItemsInCode {
protected:
    // The balls turn at the edges of the view, so a camera has to be in the scene before they
    // move.
    void SetUp() override {
        ItemsInCode::SetUp();
        Runtime::Active().CreateObject("Camera").Add<Camera>();
    }
    RubberBallLauncher& Launcher(Character& owner) {
        RubberBallLauncher& launcher = Template<RubberBallLauncher>("Launcher");
        launcher.Name = ItemType::Rubberball;
        launcher.projectile = &Template<RubberBall>("Ball");
        launcher.projectile->SetTrigger(&launcher.projectile->Object().Add<Body2D>());
        launcher.projectile->damage = 10;
        launcher.projectile->lifeTime = 100;
        launcher.count = 2;
        launcher.ratio = 5;
        return static_cast<RubberBallLauncher&>(*owner.ItemsInventory->EquipItem(launcher));
    }
};

TEST_F(Balls, BallsBounceOnlyOffTheEdgeTheyAreHeadingThrough) {
    Character& owner = Unit(100);
    Launcher(owner);
    At(1);
    auto balls = Runtime::Active().FindObjectsOfType<RubberBall>();
    ASSERT_EQ(balls.size(), 2u);
    const float right = Camera::Main()->HalfWidth() + 0.5f;
    struct Case {
        Vec2 at, heading, after;
    };
    // No row flips more than one component. In the corner both point outwards, yet this step turns
    // only x, from 0.6 to -0.6, and y keeps its 0.8.
    const Case cases[] = {
        {{right, 0}, {0.6f, 0.8f}, {-0.6f, 0.8f}},
        {{right, 0}, {-0.6f, 0.8f}, {-0.6f, 0.8f}},  // past the edge but coming back
        {{right, 13}, {0.6f, 0.8f}, {-0.6f, 0.8f}},  // a corner: the side edge first
        {{0, -13}, {0.6f, -0.8f}, {0.6f, 0.8f}},
    };
    for (const Case& c : cases) {
        RubberBall& ball = *balls[0];
        ball.Object().SetPosition(c.at);
        ball.SetDirection(c.heading);
        // The same clock time and a delta time of 0 in each pass, so no game time goes by between
        // rows.
        At(1.1f);
        EXPECT_NEAR(ball.Direction().x, c.after.x, 1e-5f);
        EXPECT_NEAR(ball.Direction().y, c.after.y, 1e-5f);
    }
}

TEST_F(Balls, BallsOutliveTheirLauncherAndStillReportUnderItsName) {
    Character& owner = Unit(100);
    RubberBallLauncher& launcher = Launcher(owner);
    // Set before the step that fires, so the balls get 100 * 2 = 200 s.
    launcher.LifeTimeFactor = 2;
    At(1);
    auto balls = Runtime::Active().FindObjectsOfType<RubberBall>();
    ASSERT_EQ(balls.size(), 2u);
    Ref<RubberBall> ball = balls[0];
    owner.ItemsInventory->UnEquipItem(launcher);
    At(2);

    Character& blob = Unit(100, {3, 3});
    // Starts as another item's name, so the check below can pass only if the event came.
    ItemType reported = ItemType::HeatShield;
    float value = 0;
    Item::OnItemDamage.Add(this, [&](ItemType item, float change) {
        reported = item;
        value = change;
    });
    ball->ExecuteEnterTriggerAction(*ball->Trigger(), blob);
    // The event is shared by all items and the handler refers to locals, so it must be gone before
    // they are.
    Item::OnItemDamage.RemoveAll(this);
    EXPECT_EQ(reported, ItemType::Rubberball);
    EXPECT_FLOAT_EQ(value, -10);
    EXPECT_FLOAT_EQ(blob.Life(), 90);

    // Fired at 1 with 200 s to live, the ball is due at 201. On its own 100 s it would be gone by
    // now. The last step gives the removal time to finish before the Ref is read.
    At(150);  // its launcher's last life factor still holds
    EXPECT_TRUE(ball);
    At(202);
    At(203);
    EXPECT_FALSE(ball);
}

}  // namespace
}  // namespace Drovenix::Items
