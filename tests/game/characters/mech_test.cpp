/*
 * Plays the mech from its button to the end of the ride, along with its rocket pods. The fixture
 * writes templates for a player, pods, rocket, pistol and button. Pressing the button, or leaving
 * it alone, raises a request; the controller then swaps the survivor's gear for the pods, runs ten
 * seconds of game time and swaps back, leaving loot. Listeners record requests and timings, and
 * tests advance the clock with Wait. The pods and the rocket are also driven directly, without a
 * ride.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>
#include <vector>

#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "game/characters/mech_controller.h"
#include "game/loot/loot_object.h"
#include "game/run/run_fixture.h"
#include "game/ui/run/hud/mech_button.h"
#include "game/weapons/laser_pistol.h"
#include "game/weapons/mech_rocket_launcher.h"
#include "game/weapons/shots/mech_rocket.h"
#include "game/weapons/shots/straight_bullet.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {
namespace {

using UI::MechButton;
using Weapons::MechRocket;
using Weapons::MechRocketLauncher;

/// The fixture's run on the tutorial map, its player carrying the mech and
/// its pods, and the mech's button on a display.
class MechTest : public testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Built templates outlive a test's content, and with them the data they name: what names data is the test's
        // own.
        mechPath = std::string("ui/mech_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The map type is Tutorial because the button removes itself on a regular map. With
        // maxEnemies at 0, the units in a test are those it spawns.
        Write("data/levels", R"({"class": "SOLevelsData", "currentMap": {"type": "Tutorial"},
            "tutorial": {"Number": 1, "MapSize": [100, 100], "MapEndTime": 300, "maxEnemies": 0,
                "cameraSettings": {"OrthographicSize": 12, "Bounds": {"topRight": [100, 100], "topLeft": [-100, 100],
                    "bottomLeft": [-100, -100], "bottomRight": [100, -100]}}}})");
        Write("data/burst", R"({"class": "SOAnimator2DData", "frameTime": 0.05,
            "animations": [{"name": "Explosion", "startEndFrame": [0, 10]}]})");
        Write("templates/mech_test_loot", R"({"components": {"LootObject": {}}})");
        // The blast is an inactive child with a wider trigger, 1.5 against the rocket's 0.3, and
        // its contacts are passed up to the rocket by the reference component.
        Write("templates/mech_test_rocket", R"({"layer": "Player", "components": {
            "Body2D": {"IsTrigger": true, "Radius": 0.3, "movableTrigger": true},
            "MechRocket": {"projectileName": "MechRocket", "trigger": ".", "body": "./Blast", "speed": 12, "damage": 7}},
            "children": {"Blast": {"active": false, "layer": "Player", "components": {
                "Body2D": {"IsTrigger": true, "Radius": 1.5}, "ProjectileOnTriggerReference": {"projectile": ".."}}}}})");
        // The explosion is added in a template named after the test, because it refers to
        // animation data that belongs to this test's content.
        Write(mechPath + "_rocket",
              R"({"extends": "templates/mech_test_rocket", "components": {"MechRocket": {"explosion": "./Burst"}},
            "children": {"Burst": {"active": false, "components": {"SpriteRenderer": {},
                "Animator2D": {"spriteRenderer": ".", "animationData": "data/burst"}}}}})");
        // The mech and the pods start inactive, so whatever turns them on in a test is the ride or
        // the test itself. mechSpeed is 9 and differs from the survivor's own speed of 5, which
        // makes the swap visible.
        Write("templates/mech_test_player", R"({"components": {
            "Body2D": {"Radius": 0.5, "Collidable": false},
            "Player": {"spriteRenderer": "./Look", "body": ".", "controller": ".", "WeaponsInventory": ".", "ItemsInventory": ".",
                       "PowerUpInventory": "."},
            "PlayerController": {"body": "."},
            "WeaponInventory": {}, "ItemInventory": {}, "PowerUpInventory": {},
            "MechController": {"mech": "./Mech", "player": ".", "rocketLauncher": "./Pods", "mechLoot": "templates/mech_test_loot",
                               "mechSpeed": 9}},
            "children": {
                "Look": {"components": {"SpriteRenderer": {}}},
                "Mech": {"active": false},
                "Pods": {"active": false, "layer": "Player", "components": {"MechRocketLauncher": {
                    "trigger": "./Area", "playerAnchor": "..", "spawnPointFront": "./Front", "spawnPointBack": "./Back",
                    "projectile": "templates/mech_test_rocket", "shootTime": 1, "burstTime": 0.1, "projectileCount": 2}},
                    "children": {"Area": {"layer": "Player", "components": {"Body2D": {"IsTrigger": true, "Radius": 8},
                                          "WeaponOnTriggerReference": {"weapon": ".."}}},
                                 "Front": {"position": [0.3, 2]}, "Back": {"position": [-0.3, 2]}}}}})");
        Write("templates/mech_test_bolt", R"({"layer": "Player", "components": {
            "Body2D": {"IsTrigger": true, "Radius": 0.2, "movableTrigger": true},
            "StraightBullet": {"projectileName": "LaserPistol", "trigger": ".", "damage": 5, "speed": 10}}})");
        // One shot uses up the whole energy of 1, so the pistol goes into its 3 s recharge
        // straight after firing.
        Write("templates/mech_test_pistol", R"({"layer": "Player", "components": {"LaserPistol": {
            "Name": "LaserPistol", "projectile": "templates/mech_test_bolt", "totalEnergy": 1, "energyByShot": 1,
            "energyChargeTime": 3, "projectileCount": 1, "shootTime": 0.2}}})");
        Write(mechPath, R"({"components": {"RectTransform": {}, "Canvas": {},
            "MechButton": {"levelsData": "data/levels", "button": "./Button", "buttonImage": "./Button/Icon",
                           "buttonFrame": "./Button/Charge", "pressHint": "./Hint"}},
            "children": {"Hint": {}, "Button": {"components": {"RectTransform": {"sizeDelta": [200, 200]}, "Image": {}, "Button": {}},
                "children": {"Charge": {"components": {"RectTransform": {}, "Image": {"type": "Filled"}}},
                             "Icon": {"components": {"RectTransform": {}, "Image": {}}}}}}})");
    }

    void TearDown() override {
        // The events are static, and their listeners hold the fixture or a test's locals, so they
        // are removed before the run is torn down.
        MechButton::OnRequestMechActivation.RemoveAll(this);
        MechController::OnLastSeconds.RemoveAll(this);
        MechController::OnMechActivationUpdated.RemoveAll(this);
        RunFixture::TearDown();
    }

    /// The run with the mech's survivor in place of the fixture's.
    void Build() {
        // The callback puts the mech's player template in place while the run is being built,
        // before the player is made from it. This Build hides the fixture's own, so tests here get
        // the mech's survivor by calling it plainly.
        RunFixture::Build([](GameplayStats&) {
            GameManager::Instance()->playerTemplate =
                Templates::Get("templates/mech_test_player").Get<PlayerController>();
        });
    }

    void BuildWithButton() {
        Build();
        Instantiate(Templates::Get(mechPath), nullptr);
        // The button needs a step to set itself up before it is looked for. The search includes
        // inactive objects.
        Runtime::Step();
        button = Runtime::Active().FindObjectsOfType<MechButton>(true).front();
        // Keeps whether the request was manual and the game time at which it came, from which the
        // end of the ride is worked out.
        button->OnRequestMechActivation.Add(this, [this](bool manual) {
            requests.push_back(manual);
            activatedAt = GameNow();
        });
        // Stores the moment at which the charge will run out, not the time left, so it can be
        // compared with activatedAt + 10.
        MechController::OnLastSeconds.Add(this,
                                          [this](float duration) { lastSeconds.push_back(GameNow() + duration); });
    }

    MechController& Mech() { return *ThePlayer().Object().Get<MechController>(); }
    MechRocketLauncher& Pods() { return *ThePlayer().Object().GetInChildren<MechRocketLauncher>(true); }
    eng::Button& Press() { return *button->button; }
    // Rounds down and adds a frame, so a wait runs slightly over the time asked for: 0.5 s is 31
    // frames.
    static void Wait(float seconds) { Runtime::Advance(static_cast<int>(seconds * 60) + 1); }
    // Counts loot objects in the whole scene, including those a test creates itself.
    static std::size_t Loot() { return Runtime::Active().FindObjectsOfType<Loot::LootObject>().size(); }

    std::string mechPath;
    MechButton* button = nullptr;
    std::vector<bool> requests;
    float activatedAt = 0;
    std::vector<float> lastSeconds;
};

TEST_F(MechTest, UnpressedTheMechComesBySelfAndRunsItsTenSecondsOnTheGameClock) {
    BuildWithButton();
    EXPECT_FALSE(Press().Object().ActiveSelf()) << "hidden until the tutorial asks for it";
    EXPECT_FALSE(button->pressHint->ActiveSelf());
    button->StartAutoUse();
    EXPECT_TRUE(Press().Object().ActiveSelf());
    EXPECT_TRUE(button->pressHint->ActiveSelf()) << "a hand points at it";
    // Unpressed, the button acts after five seconds. This wait is 295 frames, about 4.92 s; the 13
    // frames of the next bring it to 5.13 s.
    Wait(4.9f);
    EXPECT_TRUE(requests.empty());
    Wait(0.2f);
    // False marks a request that the button made by itself.
    ASSERT_EQ(requests, std::vector<bool>{false});
    EXPECT_FALSE(button->pressHint->ActiveSelf());
    EXPECT_TRUE(MechController::EnabledIn(Mech()));
    EXPECT_TRUE(ThePlayer().God());
    EXPECT_FALSE(Press().Interactable());

    // Thirty seconds of frames go by with the game clock paused. If the ride ran on frame time, it
    // would be long over.
    GameTime::Instance()->Pause(GameTime::PauseApplicants::PausePopup);
    Wait(30);
    EXPECT_TRUE(lastSeconds.empty()) << "a held clock holds the charge";
    GameTime::Instance()->Unpause(GameTime::PauseApplicants::PausePopup);

    Wait(5.1f);
    ASSERT_EQ(lastSeconds.size(), 1u);
    EXPECT_NEAR(lastSeconds[0], activatedAt + 10, 0.05f) << "the last five seconds of ten";
    // Just over half of the ten seconds have gone, so the frame is a little under half full.
    EXPECT_NEAR(button->buttonFrame->FillAmount(), 0.5f, 0.05f);
    Wait(5);
    EXPECT_FALSE(MechController::EnabledIn(Mech()));
    EXPECT_FALSE(ThePlayer().God());
    EXPECT_FALSE(button->buttonImage->Object().ActiveSelf());
    EXPECT_FALSE(Press().Interactable()) << "the mech is given once";

    button->StartAutoUse();
    Wait(6);
    EXPECT_EQ(requests.size(), 1u) << "a used button does not use itself again";
}

TEST_F(MechTest, RidingSwapsTheSurvivorsGearForThePodsAndDropsTheLootAfter) {
    BuildWithButton();
    // The inventory makes its own weapon from the template, so the pistol to watch is fetched from
    // the inventory.
    ThePlayer().WeaponsInventory->EquipWeapon(*Templates::Get("templates/mech_test_pistol").Get<Weapons::LaserPistol>(),
                                              false);
    Weapons::Weapon& pistol = *ThePlayer().WeaponsInventory->Weapons().front().second;
    std::vector<bool> reports;
    MechController::OnMechActivationUpdated.Add(this, [&](bool on) { reports.push_back(on); });

    button->StartAutoUse();
    // Passing true marks the request as manual. The reports are checked before a frame has passed,
    // so the controller answers within this call.
    button->EnableMech(true);
    EXPECT_EQ(requests, std::vector<bool>{true});
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_TRUE(pistol.Object().ActiveSelf()) << "the survivor's gear goes at the end of the frame";
    Runtime::Step();
    EXPECT_FALSE(pistol.Object().ActiveSelf());
    EXPECT_EQ(Loot(), 0u);

    // The change of body, look and speed takes some time after activation; it is complete after
    // this wait.
    Wait(0.8f);
    EXPECT_TRUE(Mech().mech->ActiveSelf());
    EXPECT_FALSE(ThePlayer().spriteRenderer->Enabled());
    EXPECT_EQ(ThePlayer().GetStat(Stat::StatType::speed)->Value(), 9);
    EXPECT_TRUE(Pods().Object().ActiveSelf());

    // This pickup is made by the test and counts as one of the two loot objects found after the
    // ride; the other is the mech's.
    Loot::LootObject& pickup =
        *Instantiate(Templates::Get("templates/mech_test_loot"), nullptr).Get<Loot::LootObject>();
    pickup.ExecuteTriggerAction(*ThePlayer().Body(), ThePlayer());
    EXPECT_EQ(pickup.Target(), nullptr) << "a rider picks nothing up";
    ApplyHit(ThePlayer(), Hit::Of(-50));
    EXPECT_EQ(ThePlayer().Life(), 100) << "nothing hurts a rider";

    // With the 0.8 s before it this passes the ten-second mark. The report, the gear, the loot and
    // the pods are checked here, and the mech's body, the sprite and the speed after two more
    // seconds, which leave time for the mech to go.
    Wait(10);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_TRUE(pistol.Object().ActiveSelf());
    EXPECT_EQ(Loot(), 2u) << "the mech leaves its loot";
    pickup.ExecuteTriggerAction(*ThePlayer().Body(), ThePlayer());
    EXPECT_EQ(pickup.Target(), &ThePlayer());
    EXPECT_FALSE(Pods().Object().ActiveSelf());
    Wait(2);
    EXPECT_FALSE(Mech().mech->ActiveSelf());
    EXPECT_TRUE(ThePlayer().spriteRenderer->Enabled());
    EXPECT_EQ(ThePlayer().GetStat(Stat::StatType::speed)->Value(), 5) << "back to the survivor's own speed";
}

TEST_F(MechTest, ALaserPistolSwitchedOffByTheMechMidRechargeFiresAgainAfterTheRide) {
    BuildWithButton();
    // The pistol needs a target to fire at, or it would never use up its energy and start to
    // recharge.
    SpawnEnemy({3, 0});
    ThePlayer().WeaponsInventory->EquipWeapon(*Templates::Get("templates/mech_test_pistol").Get<Weapons::LaserPistol>(),
                                              false);
    auto& pistol = dynamic_cast<Weapons::LaserPistol&>(*ThePlayer().WeaponsInventory->Weapons().front().second);
    // Long enough for the one shot, and far short of the 3 s recharge, so the ride interrupts it
    // midway.
    Wait(0.5f);
    ASSERT_TRUE(pistol.Charging());
    button->EnableMech(true);
    // Outlasts the ten-second ride by about a second, by which time the pistol is active again.
    Wait(11);
    ASSERT_FALSE(MechController::EnabledIn(Mech()));
    ASSERT_TRUE(pistol.Object().ActiveSelf());
    int shots = 0;
    // Added only now, so the shot fired before the ride isn't counted.
    pistol.OnLaserShoot.Add(this, [&](int, int) { ++shots; });
    // Longer than the 3 s recharge, so even one that starts over has time to finish and let a shot
    // go.
    Wait(3.5f);
    EXPECT_GT(shots, 0) << "a fresh recharge ran after the ride";
}

TEST_F(MechTest, OffTheTutorialMapTheButtonGoes) {
    // Replaces the fixture's tutorial level, and must do so before Build reads it.
    Write("data/levels", R"({"class": "SOLevelsData", "currentMap": {"type": "Regular", "chapter": "_01_TheBigCrash"},
        "chapters": [{"Number": 1, "MapSize": [100, 100], "MapEndTime": 300, "maxEnemies": 0}]})");
    Build();
    Instantiate(Templates::Get(mechPath), nullptr);
    // After two frames the button is gone altogether; the search would also find it inactive.
    Runtime::Advance(2);
    EXPECT_TRUE(Runtime::Active().FindObjectsOfType<MechButton>(true).empty());
    EXPECT_FALSE(MechController::EnabledIn(Mech()));
}

TEST_F(MechTest, AButtonNotFullyChargedCannotBePressed) {
    // Extends this test's own button template and changes nothing but the starting charge. At 0.99
    // the frame shows almost full, yet the button stays locked and its icon hidden: nothing short
    // of a full charge will do.
    Write(mechPath + "_low",
          R"({"extends": ")" + mechPath + R"(", "components": {"MechButton": {"startChargeValue": 0.99}}})");
    Build();
    SceneObject& low = Instantiate(Templates::Get(mechPath + "_low"), nullptr);
    Runtime::Step();
    MechButton& spent = *low.Get<MechButton>();
    EXPECT_FALSE(spent.button->Interactable());
    EXPECT_FALSE(spent.buttonImage->Object().ActiveSelf());
    EXPECT_NEAR(spent.buttonFrame->FillAmount(), 0.99f, 1e-6);
}

TEST_F(MechTest, ThePodsTakeTurnsFromTheFrontAndSkipAUnitAlreadyDown) {
    Build();
    // No ride is under way, so the pods are switched on by hand.
    Pods().Object().SetActive(true);
    Body2D& area = *Pods().Trigger();
    std::vector<Character*> units;
    for (float x : {2.0f, 3.0f, 5.0f}) {
        Character& unit = SpawnEnemy({x, 0});
        // The distances match the order of entry, so a volley of two covers the units at 2 and 3
        // and leaves out the one at 5.
        unit.Body()->distanceToPlayer = x;
        Pods().ExecuteEnterTriggerAction(area, unit);
        // The repeated entry must not add the unit again, or the list would hold six.
        Pods().ExecuteEnterTriggerAction(area, unit);
        units.push_back(&unit);
    }
    ASSERT_EQ(Pods().Objetives().Size(), 3u) << "each unit once, whatever the survivor holds";
    Character& near = *units[0];
    Character& middle = *units[1];

    // Sets the life stat directly, so the unit is down while still on the pods' list.
    middle.GetStat(Stat::StatType::life)->SetValue(0);
    // Two targets are asked for, but one of them is down, so a single rocket leaves. The downed
    // unit uses up a place in the volley but not a turn of the spawn points: the last one is still
    // the front, and the next rocket goes from the back.
    Pods().UseWeapon(2);
    const auto rockets = Runtime::Active().FindObjectsOfType<MechRocket>();
    ASSERT_EQ(rockets.size(), 1u) << "the downed unit takes its place in the count";
    EXPECT_EQ(Pods().LastSpawnPoint(), Pods().spawnPointFront.Get());
    EXPECT_FALSE(Pods().Objetives().Contains(middle)) << "dropped after the volley";
    EXPECT_TRUE(Pods().Objetives().Contains(near));
    Pods().UseWeapon(1);
    EXPECT_EQ(Pods().LastSpawnPoint(), Pods().spawnPointBack.Get());

    // The last rocket left from the back, so the front would be next in turn anyway; switching off
    // and on is how a ride ends and another begins.
    Pods().Object().SetActive(false);
    Pods().Object().SetActive(true);
    Pods().UseWeapon(1);
    EXPECT_EQ(Pods().LastSpawnPoint(), Pods().spawnPointFront.Get()) << "each ride starts at the front";
}

TEST_F(MechTest, ARocketWaitsItsTurnThenCurlsOntoItsTargetAndHurtsWhatStandsInItsBlast) {
    Build();
    Character& target = SpawnEnemy({0, 6});
    Character& beside = SpawnEnemy({0.8f, 6});
    SceneObject& pod = Runtime::Active().CreateObject("Pod");
    pod.SetPosition(Vec3{0, 1, 0});
    MechRocket& rocket = Instantiate(*Templates::Get(mechPath + "_rocket").Get<MechRocket>(), nullptr);
    // The last argument is the delay in seconds before launch. Until then the rocket waits for its
    // turn.
    rocket.Setup(&target.Object(), &pod, &ThePlayer().Object(), 0.5f);
    Wait(0.4f);
    EXPECT_FALSE(rocket.Ready());
    // The wait above came to about 0.42 s of the 0.5; the bound of 30 frames keeps a rocket that
    // never gets ready from hanging the test.
    for (int i = 0; i < 30 && !rocket.Ready(); ++i) Runtime::Step();
    ASSERT_TRUE(rocket.Ready());
    // 0.7071 on both axes is a unit vector at 45 degrees, so the rocket does not set out straight
    // at its target, which is directly above the pod.
    EXPECT_NEAR(rocket.Object().Up().x, 0.7071f, 1e-3) << "up and to the right for a survivor facing right";
    EXPECT_NEAR(rocket.Object().Up().y, 0.7071f, 1e-3);
    EXPECT_EQ(rocket.Object().Position2D(), pod.Position2D());

    // Straight flight over the 5 units at speed 12 would take about 0.42 s; 240 frames, or 4 s,
    // leave ample room for the curve.
    for (int i = 0; i < 240 && !rocket.HasExploded(); ++i) Runtime::Step();
    ASSERT_TRUE(rocket.HasExploded());
    EXPECT_LT(glm::distance(rocket.Object().Position2D(), target.Object().Position2D()), 1.0f);
    Body2D& blast = *rocket.body;
    EXPECT_TRUE(blast.Object().ActiveSelf());
    // Contacts are handed over directly for both units. The wait that follows lets the scene raise
    // its own as well, and a unit must still lose the rocket's 7 just once: 20 - 7 = 13, not 6.
    for (Character* unit : {&target, &beside}) rocket.ExecuteEnterTriggerAction(blast, *unit);
    Wait(1);
    EXPECT_EQ(target.Life(), 13);
    EXPECT_EQ(beside.Life(), 13) << "the blast hurts once, with the rocket's own damage";
}

}  // namespace
}  // namespace Drovenix::Gameplay
