#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "game/items/gadgets/blackway_item.h"
#include "game/items/gadgets/falling_fist_item.h"
#include "game/items/gadgets/geiser_item.h"
#include "game/items/gadgets/mrs_healing.h"
#include "game/items/items_fixture.h"
#include "game/items/launchers/portals_pistol.h"
#include "game/items/launchers/turret_launcher.h"

namespace Drovenix::Items {
namespace {

using Weapons::Capsule;
using Weapons::CrossDirection;
using Weapons::MrsHealingProjectile;
using Weapons::PortalsMonkey;
using Weapons::TurretMissile;

class Summons : public ItemsInView {
protected:
    /// The test alone moves the clock, frame steps included.
    void SetUp() override {
        ItemsInView::SetUp();
        clock->SetEnabled(false);
    }

    template <class T>
    static std::vector<T*> Out() {
        return Runtime::Active().FindObjectsOfType<T>();
    }

    static TurretRow Row(float frequency, float health = 5) {
        TurretRow row;
        row.CapsuleFrequency = frequency;
        row.CapsuleDistance = 3;
        row.TurretHealth = health;
        row.TurretLiveTime = 10;
        row.TurretRadius = 4;
        row.MissileFrequency = 1;
        row.MissileDamage = 7;
        return row;
    }

    /// A turret launcher template of four levels, throws every 10, 12, 14, 16 s.
    TurretLauncher& TurretTemplate(int exits = 1) {
        turretTable.Stats.clear();
        for (float frequency : {10.f, 12.f, 14.f, 16.f}) turretTable.Stats.push_back(Row(frequency));
        TurretLauncher& model = Template<TurretLauncher>("Turret");
        model.Name = ItemType::Turret;
        model.progression = &turretTable;
        model.capsule = &Template<Capsule>("Capsule");
        model.capsule->speed = 6;
        Turret& turret = Template<Turret>("TurretBody");
        turret.trigger = &turret.Object().Add<Body2D>();
        SceneObject& solid = Runtime::Templates().CreateObject("Body");
        solid.SetParent(&turret.Object());
        turret.body = &solid.Add<Body2D>();
        turret.requiredHeight = 0;
        for (int i = 0; i < exits; ++i) {
            SceneObject& exit = Runtime::Templates().CreateObject("Exit");
            exit.SetParent(&turret.Object());
            turret.exitPoints.emplace_back(&exit);
        }
        turret.missile = &Template<TurretMissile>("Missile");
        turret.missile->SetTrigger(&turret.missile->Object().Add<Body2D>());
        turret.missile->speed = 5;
        model.turret = &turret;
        return model;
    }

    SOTurretProgression turretTable;
};

// Equipping enables the copy before it has its level: the first throw is
// still timed by the level's own row (16 s at the last level), not by
// whatever the copy held when it woke.
TEST_F(Summons, TheFirstThrowIsTimedByTheLevelGivenAtEquipping) {
    Character& owner = Unit(100);
    TurretLauncher& model = TurretTemplate();
    model.SetLevel(3);
    auto& launcher = static_cast<TurretLauncher&>(*owner.ItemsInventory->EquipItem(model));
    EXPECT_FLOAT_EQ(launcher.CapsuleFrequency(), 16);
    At(0.01f);
    EXPECT_EQ(Out<Capsule>().size(), 1u);
    launcher.AttackTimeFactor = 0.5f;
    At(7.9f);
    EXPECT_EQ(Out<Capsule>().size(), 1u);
    At(8.1f);
    EXPECT_EQ(Out<Capsule>().size(), 2u);
}

// A capsule lands CapsuleDistance from the owner and opens into a turret with
// the launcher's row, drawn just behind it. Should a recipe consume the
// launcher while the capsule flies, the turret still opens, with the row of
// the throw, under the launcher's type and with no launcher's factors.
TEST_F(Summons, ACapsuleOpensIntoATurretAlsoWhenItsLauncherWasConsumed) {
    for (bool consumed : {false, true}) {
        Runtime::ResetActive("Items");
        SetUp();
        Character& owner = Unit(100, {1, 2});
        TurretLauncher& model = TurretTemplate();
        auto& launcher = static_cast<TurretLauncher&>(*owner.ItemsInventory->EquipItem(model));
        At(0.01f);
        ASSERT_EQ(Out<Capsule>().size(), 1u);
        if (consumed) {
            owner.ItemsInventory->UnEquipItem(launcher);
            Runtime::Step();
        }
        for (int i = 1; i <= 40; ++i) At(0.01f + static_cast<float>(i) / 60, 1.f / 60);
        std::vector<Turret*> turrets = Out<Turret>();
        ASSERT_EQ(turrets.size(), 1u) << consumed;
        const Turret& turret = *turrets[0];
        EXPECT_NEAR(glm::length(turret.Object().Position2D() - Vec2{1, 2}), 3, 0.2f);
        EXPECT_FLOAT_EQ(turret.Life().MaxValue(), 5);
        EXPECT_FLOAT_EQ(turret.Radius(), 4);
        EXPECT_FLOAT_EQ(turret.MissileDamage(), 7);
        EXPECT_EQ(turret.Kind(), ItemType::Turret);
        EXPECT_EQ(static_cast<bool>(turret.Launcher), !consumed);
        EXPECT_EQ(eng::Log::ErrorCount(), 0);
    }
}

// Three exit points and two units in range: the first two missiles take the
// nearest unit each, the third has none and comes down at the range's radius.
TEST_F(Summons, AVolleyGivesEachExitItsNearestFreeUnit) {
    Character& owner = Unit(100);
    TurretLauncher& model = TurretTemplate(3);
    auto& launcher = static_cast<TurretLauncher&>(*owner.ItemsInventory->EquipItem(model));
    Turret& turret = Instantiate(*model.turret, nullptr);
    turret.Setup(launcher, 10);
    turret.exitPoints[0]->SetPosition(Vec3{-1, 0, 0});
    turret.exitPoints[1]->SetPosition(Vec3{1, 0, 0});
    turret.exitPoints[2]->SetPosition(Vec3{0, 0, 0});
    Character& left = Unit(100, {-2, 0});
    Character& right = Unit(100, {2, 0});
    turret.ExecuteEnterTriggerAction(Probe(), right);
    turret.ExecuteEnterTriggerAction(Probe(), left);
    turret.Shoot();
    std::vector<TurretMissile*> missiles = Out<TurretMissile>();
    ASSERT_EQ(missiles.size(), 3u);
    std::vector<SceneObject*> targets;
    for (TurretMissile* missile : missiles) targets.push_back(missile->Target());
    EXPECT_NE(std::find(targets.begin(), targets.end(), &left.Object()), targets.end());
    EXPECT_NE(std::find(targets.begin(), targets.end(), &right.Object()), targets.end());
    EXPECT_NE(std::find(targets.begin(), targets.end(), nullptr), targets.end());
    for (TurretMissile* missile : missiles) {
        if (missile->Target() == &left.Object()) {
            EXPECT_NEAR(missile->Object().Position().x, -1, 1e-4f);
        }
        if (missile->Target() == &right.Object()) {
            EXPECT_NEAR(missile->Object().Position().x, 1, 1e-4f);
        }
    }
}

// One enemy pressing on the turret costs it a point at first contact and one
// more each second of game time while the contact lasts; the turret's own
// layer never hurts it, and one of no health cannot be hurt.
TEST_F(Summons, EachEnemyBodyWearsTheTurretAPointASecond) {
    Character& owner = Unit(100);
    TurretLauncher& model = TurretTemplate();
    auto& launcher = static_cast<TurretLauncher&>(*owner.ItemsInventory->EquipItem(model));
    Turret& turret = Instantiate(*model.turret, nullptr);
    turret.Object().SetLayer(1);
    turret.body->Object().SetLayer(1);
    At(1);
    turret.Setup(launcher, 0);
    SceneObject& enemy = Runtime::Active().CreateObject("Enemy");
    enemy.SetLayer(2);
    Body2D& pressing = enemy.Add<Body2D>();
    SceneObject& friendObject = Runtime::Active().CreateObject("Friend");
    friendObject.SetLayer(1);
    Body2D& mate = friendObject.Add<Body2D>();
    float now = 1;
    for (int frame = 0; frame < 150; ++frame) {
        now += 1.f / 60;
        turret.body->OnBodyCollision(pressing);
        turret.body->OnBodyCollision(mate);
        At(now, 1.f / 60);
    }
    // Contacts at 1, about 2 and about 3 seconds: three points of five.
    EXPECT_FLOAT_EQ(turret.Life().Value(), 2);

    Turret& sturdy = Instantiate(*model.turret, nullptr);
    sturdy.Setup(Row(2, 0), ItemType::Turret, 0);
    sturdy.body->OnBodyCollision(pressing);
    EXPECT_TRUE(sturdy.IsAlive());
    EXPECT_FALSE(sturdy.CanBeDestroyed());
}

// A missile with no target climbs to its exit point, marks a point exactly
// at the turret's range from there, and bursts by it; its blast hurts each
// unit inside once, with the item's factors, also after its launcher is gone.
TEST_F(Summons, AMissileWithoutTargetComesDownAtTheRangeAndHurtsOnce) {
    Character& owner = Unit(100);
    TurretLauncher& model = TurretTemplate();
    auto& launcher = static_cast<TurretLauncher&>(*owner.ItemsInventory->EquipItem(model));
    Turret& turret = Instantiate(*model.turret, nullptr);
    turret.Setup(launcher, 0);
    TurretMissile& missile = Instantiate(*model.turret->missile, nullptr);
    SceneObject& marker = Runtime::Active().CreateObject("Marker");
    marker.SetParent(&missile.Object());
    missile.targetPoint = &marker;
    missile.Setup(turret, nullptr, Vec3{0, 1, 0});
    owner.ItemsInventory->UnEquipItem(launcher);
    Character& inside = Unit(100, {5, 5});
    missile.ExecuteEnterTriggerAction(Probe(), inside);
    missile.ExecuteEnterTriggerAction(Probe(), inside);
    // Without an animation it bursts, strikes and goes within one step.
    const Ref<TurretMissile> flying(&missile);
    Vec2 reached{0, 0};
    float now = 0;
    for (int frame = 0; frame < 600 && flying && !flying->HasExploded(); ++frame) {
        now += 1.f / 60;
        const bool before = flying->HasReachExit();
        // What the trigger pass does with a moving trigger.
        if (Body2D* body = flying->Trigger())
            flying->Object().SetPosition(flying->Object().Position2D() + body->Velocity());
        At(now, 1.f / 60);
        if (flying && !before && flying->HasReachExit()) {
            reached = flying->Object().Position2D();
            EXPECT_NEAR(glm::length(reached - Vec2{0, 1}), 0, 2 * 5.f / 60 + 0.01f);
            EXPECT_TRUE(marker.ActiveSelf());
            EXPECT_NEAR(glm::length(marker.Position2D() - reached), 4, 0.02f);
        }
    }
    EXPECT_NE(reached, (Vec2{0, 0})) << "it climbed to its exit";
    Runtime::Advance(5);
    EXPECT_FALSE(flying);
    EXPECT_FLOAT_EQ(inside.Life(), 93);
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}

// A fist falls on the game clock, strikes a fifth into its landing every unit
// that touched it, each once, and takes 11 from a 10-damage blow with the
// damage bonus of 1 (the bonus is added, not multiplied). A unit gone since
// it touched the impact is skipped.
TEST_F(Summons, AFistStrikesWhatTouchedItOnceAddingTheBonus) {
    FallingFist& model = Template<FallingFist>("Fist");
    model.body = &model.Object().Add<Body2D>();
    model.speed = 6;
    model.damage = 10;
    FallingFist& fist = Instantiate(model, nullptr);
    fist.Object().SetPosition(Vec3{0, 1, 0});
    fist.Setup(1);
    Character& twice = Unit(100);
    Character& gone = Unit(100);
    fist.ExecuteEnterTriggerAction(Probe(), twice);
    fist.ExecuteEnterTriggerAction(Probe(), twice);
    fist.ExecuteEnterTriggerAction(Probe(), gone);
    eng::Destroy(gone.Object());
    At(0.1f, 0.1f);
    EXPECT_NEAR(fist.Object().Position().y, 0.4f, 1e-4f);
    At(0.1f, 0);  // a paused clock holds it up
    EXPECT_FALSE(fist.Ending());
    At(0.3f, 0.1f);
    At(0.4f, 0.1f);
    ASSERT_TRUE(fist.Ending());
    // Without an animation it strikes as it lands and goes the step after.
    const Ref<FallingFist> landed(&fist);
    EXPECT_TRUE(fist.Struck());
    EXPECT_FLOAT_EQ(twice.Life(), 100 - 10 - 1);
    Character& late = Unit(100);
    fist.ExecuteEnterTriggerAction(Probe(), late);
    Runtime::Advance(2);
    EXPECT_FALSE(landed);
    EXPECT_FLOAT_EQ(late.Life(), 100);
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}

// A volley has the item's count plus added projectiles, none below one, and
// the cooldown restarts either way; a level reaches the fist template.
TEST_F(Summons, AVolleyDropsItsCountOfFistsInItsRectangle) {
    Character& owner = Unit(100, {5, 5});
    SOFallingFistProgression table;
    const auto row = [](float damage, float areaRadius, int fists) {
        FallingFistRow row;
        row.Damage = damage;
        row.SpawnRatio = 2;
        row.AreaRadius = areaRadius;
        row.FistCount = fists;
        return row;
    };
    table.Stats = {row(10, 1.5f, 0), row(20, 2.5f, 3)};
    FallingFistItem& model = Template<FallingFistItem>("Fists");
    model.progression = &table;
    model.fist = &Template<FallingFist>("Fist");
    model.fist->body = &model.fist->Object().Add<Body2D>();
    model.spawnAreaLimits = {1, 2};
    model.height = 4;
    auto& item = static_cast<FallingFistItem&>(*owner.ItemsInventory->EquipItem(model));
    At(2.1f);
    EXPECT_TRUE(Out<FallingFist>().empty());
    item.SetLevel(1);
    EXPECT_FLOAT_EQ(item.Damage(), 20);
    EXPECT_FLOAT_EQ(item.AreaRadius(), 2.5f);
    At(3);
    EXPECT_TRUE(Out<FallingFist>().empty());  // the cooldown restarted at 2.1
    At(4.2f);
    std::vector<FallingFist*> fists = Out<FallingFist>();
    ASSERT_EQ(fists.size(), 3u);
    for (FallingFist* fist : fists) {
        const Vec3 at = fist->Object().Position();
        EXPECT_LE(std::abs(at.x - 5), 1.f);
        EXPECT_LE(std::abs(at.y - 4 - 5), 2.f);
    }
}

// With no spread every geyser opens under the item, owned by it, with the
// level's damage and duration; the black hole item opens its hole likewise.
TEST_F(Summons, AreaItemsOpenTheirAreaOnEachCooldown) {
    Character& owner = Unit(100, {3, -2});
    SOGeiserProgression table;
    table.Stats = {{4, 2, 3}, {9, 2, 5}};
    GeiserItem& model = Template<GeiserItem>("Geiser");
    model.progression = &table;
    model.area = &Template<Gameplay::DamageArea>("Geyser");
    model.spawnAreaLimits = {0, 0};
    model.SetLevel(1);
    auto& geiser = static_cast<GeiserItem&>(*owner.ItemsInventory->EquipItem(model));
    At(1.9f);
    EXPECT_TRUE(Out<Gameplay::DamageArea>().empty());
    At(2.1f);
    std::vector<Gameplay::DamageArea*> areas = Out<Gameplay::DamageArea>();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->Object().Position2D(), (Vec2{3, -2}));
    EXPECT_EQ(areas[0]->item.Get(), &geiser);
    EXPECT_FLOAT_EQ(areas[0]->damage, 9);
    EXPECT_FLOAT_EQ(areas[0]->duration, 5);

    BlackwayItem& holes = Template<BlackwayItem>("Blackway");
    holes.blackwayArea = &Template<Gameplay::BlackwayArea>("Hole");
    holes.spawnRatio = 1;
    holes.ProjectilesAdded();
    holes.SetProjectilesAdded(3);
    owner.ItemsInventory->EquipItem(holes);
    At(2.2f);
    EXPECT_EQ(Out<Gameplay::BlackwayArea>().size(), 1u);
}

// Each throw lands count plus added flasks, their arcs from the owner; a
// flask's area takes the companion's power and time as it lands, the level
// of that moment, or those of the throw once the companion is gone.
TEST_F(Summons, HealingFlasksLeaveAreasOfThePowerAtLanding) {
    Character& owner = Unit(100, {2, 0});
    SOMrsHealingProgression table;
    table.Stats = {{5, 2, 3, 1}, {5, 2, 4, 2}};
    MrsHealing& model = Template<MrsHealing>("MrsHealing");
    model.Name = ItemType::MrsHealing;
    model.progression = &table;
    model.projectile = &Template<MrsHealingProjectile>("Flask");
    model.projectile->speed = 4;
    model.projectile->damageArea = &Template<Gameplay::DamageArea>("HealingArea");
    model.projectileDistance = {2, 2};
    auto& healing = static_cast<MrsHealing&>(*owner.ItemsInventory->EquipItem(model));
    healing.SetProjectilesAdded(1);
    healing.Shoot();
    std::vector<MrsHealingProjectile*> flasks = Out<MrsHealingProjectile>();
    ASSERT_EQ(flasks.size(), 3u);
    healing.SetLevel(1);
    owner.ItemsInventory->UnEquipItem(healing);
    flasks[0]->Explode();  // still held: the new level
    Runtime::Step();       // the companion goes
    flasks[1]->Explode();  // gone: the throw's
    std::vector<Gameplay::DamageArea*> areas = Out<Gameplay::DamageArea>();
    ASSERT_EQ(areas.size(), 2u);
    float powers = 0;
    for (Gameplay::DamageArea* area : areas) powers += area->damage;
    EXPECT_FLOAT_EQ(powers, 2 + 1);
    // A flask flies its length from the owner, whatever the companion's place, and goes as it lands: where
    // it landed is where its area opens.
    const std::vector<Ref<Gameplay::DamageArea>> earlier(areas.begin(), areas.end());
    const Ref<MrsHealingProjectile> last(flasks[2]);
    float now = 0;
    while (last && !last->Exploding() && now < 2) At(now += 1.f / 60, 1.f / 60);
    Gameplay::DamageArea* landed = nullptr;
    for (Gameplay::DamageArea* area : Out<Gameplay::DamageArea>())
        if (std::find(earlier.begin(), earlier.end(), Ref<Gameplay::DamageArea>(area)) == earlier.end()) landed = area;
    ASSERT_NE(landed, nullptr);
    EXPECT_NEAR(glm::length(landed->Object().Position2D() - Vec2{2, 0}), 2, 0.1f);
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}

// A salvo of one runs a monkey to the right, from half a run left of the
// owner; of two, a second runs down a moment later. The exit portal opens
// `distanceToFade` before the end, and a unit across the path is hit and
// pushed once though the monkey takes frames to pass it.
TEST_F(Summons, PortalRunsCrossTheOwnerAndHitEachUnitOnce) {
    Character& owner = Unit(100, {0, 0});
    SOPortalsPistolProgression table;
    table.Stats = {{10, 100, 0.5f, 1}, {10, 100, 0.5f, 2}};
    PortalsPistol& model = Template<PortalsPistol>("Portals");
    model.Name = ItemType::PortalPistol;
    model.progression = &table;
    model.monkey = &Template<PortalsMonkey>("Monkey");
    model.monkey->SetTrigger(&model.monkey->Object().Add<Body2D>());
    model.monkey->speed = 6;
    model.monkey->distanceToFade = 1;
    model.portal = &Template<Gameplay::Animator2D>("Portal");
    model.distanceToPlayer = {0, 0};
    model.portalsDistance = 4;
    auto& pistol = static_cast<PortalsPistol&>(*owner.ItemsInventory->EquipItem(model));
    At(0.01f);
    At(0.02f);
    std::vector<PortalsMonkey*> monkeys = Out<PortalsMonkey>();
    ASSERT_EQ(monkeys.size(), 1u);
    EXPECT_EQ(monkeys[0]->Direction(), CrossDirection::Right);
    EXPECT_EQ(monkeys[0]->Object().Position2D(), (Vec2{-2, 0}));
    Gameplay::Animator2D* portal = pistol.CurrentPortal();
    ASSERT_NE(portal, nullptr);
    Character& across = Unit(100, {0, 0});
    monkeys[0]->ExecuteEnterTriggerAction(Probe(), across);
    EXPECT_FLOAT_EQ(across.Life(), 90);
    float now = 0.02f;
    while (!monkeys[0]->Fading()) At(now += 1.f / 60, 1.f / 60);
    EXPECT_NEAR(portal->Object().Position().x, 2, 1e-4f);
    EXPECT_GT(monkeys[0]->Distance(), 3);

    pistol.SetLevel(1);
    pistol.Shoot();
    At(now += 1.f / 60, 1.f / 60);
    At(now += 0.6f, 1.f / 60);
    bool down = false;
    for (PortalsMonkey* monkey : Out<PortalsMonkey>()) down = down || monkey->Direction() == CrossDirection::Down;
    EXPECT_TRUE(down);
    EXPECT_EQ(pistol.GetStartPosition(CrossDirection::Down), (Vec2{0, 2}));
    EXPECT_EQ(pistol.GetStartPosition(CrossDirection::Left), (Vec2{2, 0}));
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace Drovenix::Items
