/*
 * Drives a direction arrow through weapon changes and movement, and checks which look it takes,
 * when it is visible and where it points. SetUp writes JSON templates for the arrow and three
 * guns, builds the run, then hangs the arrow under the player. Tests equip a gun by name and push
 * the body for single frames, since the arrow's answer to movement is read after a step.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "game/characters/movement/body2d.h"
#include "game/run/run_fixture.h"
#include "game/ui/run/hud/direction_indicator.h"
#include "game/weapons/machine_gun.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::WeaponType;
using Mode = DirectionIndicator::IndicatorMode;

/// The arrow under the fixture's player, with a look per weapon family
/// told apart by name.
class DirectionIndicatorTest : public Gameplay::testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        std::string looks, fields;
        for (const char* look : {"Default", "NutLauncher", "Lever", "MachineGun", "Gatlin"}) {
            // Each pass adds an inactive child under Signal and a field pointing at it, so
            // NutLauncher yields "nutLauncher": "./Signal/NutLauncher". Default is the exception,
            // with its field named defaultSignal.
            looks += std::string(looks.empty() ? "" : ", ") + "\"" + look + R"(": {"active": false})";
            std::string field = look == std::string("Default") ? "defaultSignal" : look;
            field[0] = static_cast<char>(std::tolower(field[0]));
            // The leading comma is needed because these fields are appended after the signal
            // entry.
            fields += ", \"" + field + "\": \"./Signal/" + look + "\"";
        }
        Write("templates/arrow", R"({"components": {"DirectionIndicator": {"signal": "./Signal")" + fields +
                                     R"(}}, "children": {"Signal": {"children": {)" + looks + "}}}}");
        // All three guns use the same MachineGun component and differ only in Name, so the name
        // alone has to select the look.
        for (const char* name : {"NutLauncher", "MachineGun", "Lever"})
            Write(std::string("templates/gun_") + name,
                  std::string(R"({"components": {"MachineGun": {"Name": ")") + name + R"("}}})");
        Build();
        arrow = &Instantiate(*Templates::Get("templates/arrow").Get<DirectionIndicator>(), &ThePlayer().Object());
        Runtime::Step();
    }

    void Equip(const std::string& name) {
        auto* gun = Templates::Get("templates/gun_" + name).Get<Weapons::Weapon>();
        ThePlayer().WeaponsInventory->EquipWeapon(*gun, false);
    }
    /// One frame of the body moving so, with the joystick out of the way.
    void Move(Vec2 velocity) {
        ThePlayer().Input()->SetEnabled(false);
        ThePlayer().Body()->SetVelocity(velocity);
        Runtime::Step();
    }
    SceneObject& Signal() { return *arrow->signal; }

    DirectionIndicator* arrow = nullptr;
};

TEST_F(DirectionIndicatorTest, WithAGunTheArrowStaysAndKeepsPointingTheLastWayMoved) {
    Equip("MachineGun");
    EXPECT_EQ(arrow->CurrentSignal(), arrow->machineGun.Get());
    EXPECT_TRUE(arrow->machineGun->ActiveSelf());
    EXPECT_EQ(arrow->Mode(), Mode::SmallAlways);
    Move({0, 3});
    EXPECT_NEAR(arrow->Direction().y, 1, 1e-5);
    EXPECT_NEAR(Signal().Right().y, 1, 1e-5);
    Move({0, 0});
    EXPECT_TRUE(Signal().ActiveSelf());
    EXPECT_NEAR(Signal().Right().y, 1, 1e-5) << "still pointing up";

    // A mirrored survivor flips the arrow across the vertical: it is turned the other way to point right.
    ThePlayer().Object().SetLocalScale(Vec3{-1, 1, 1});
    // A velocity of (2, 2) normalises to (0.7071, 0.7071). The parent's x scale of -1 mirrors what
    // is drawn, so the signal's Right must read -0.7071 in x to appear pointing right.
    Move({2, 2});
    EXPECT_NEAR(Signal().Right().x, -0.7071f, 1e-3);
    EXPECT_NEAR(Signal().Right().y, 0.7071f, 1e-3);
}

TEST_F(DirectionIndicatorTest, WithTheNutLauncherTheArrowShowsOnlyWhileMovingAndAnotherWeaponSwitchesAtOnce) {
    Equip("NutLauncher");
    EXPECT_EQ(arrow->CurrentSignal(), arrow->nutLauncher.Get());
    EXPECT_EQ(arrow->Mode(), Mode::SmallJustMoving);
    Move({0, 0});
    EXPECT_FALSE(Signal().ActiveSelf());
    Move({-1, 0});
    EXPECT_TRUE(Signal().ActiveSelf());
    EXPECT_NEAR(arrow->Direction().x, -1, 1e-5);
    Move({0, 0});
    ASSERT_FALSE(Signal().ActiveSelf());

    ThePlayer().WeaponsInventory->UnEquipWeaponByName(WeaponType::NutLauncher);
    Equip("Lever");
    // No frame runs between equipping and this check, so the weapon change itself must show the
    // arrow, not the next movement update.
    EXPECT_TRUE(Signal().ActiveSelf()) << "an arrow hidden by the nut launcher comes back for good";
    EXPECT_EQ(arrow->CurrentSignal(), arrow->lever.Get());
    EXPECT_FALSE(arrow->nutLauncher->ActiveSelf());
    EXPECT_EQ(arrow->Mode(), Mode::SmallAlways);
}

}  // namespace
}  // namespace Drovenix::UI
