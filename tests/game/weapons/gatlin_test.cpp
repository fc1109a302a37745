/*
 * Checks how a Gatlin paces its fire and how the reach of the Gatlin and the machine gun is
 * stretched. SetUp writes small JSON templates, builds the run and equips a Gatlin, which then
 * fires by itself as the tests advance frames. Shots are counted as the live StraightBullet
 * objects of the active runtime, so the effect of a pause or of a long frame is read from that
 * count.
 */
#include <gtest/gtest.h>

#include "game/characters/movement/body2d.h"
#include "game/run/run_fixture.h"
#include "game/weapons/gatlin.h"
#include "game/weapons/machine_gun.h"
#include "game/weapons/shots/straight_bullet.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Weapons {
namespace {

class GatlinTest : public Gameplay::testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // A maxDistance of 1000 outlasts the tests: at speed 10 a round covers about 10 units in a
        // second, so the live count equals the rounds fired.
        Write("templates/round", R"({"layer": "Player", "components": {
            "Body2D": {"IsTrigger": true, "Radius": 0.2, "movableTrigger": true},
            "StraightBullet": {"trigger": ".", "damage": 5, "speed": 10, "maxDistance": 1000}}})");
        Write("templates/gatlin", R"({"layer": "Player", "components": {"Gatlin": {
            "Name": "Gatlin", "projectile": "templates/round", "burstTime": 0.1}}})");
        for (const char* gun : {"Gatlin", "MachineGun"})
            Write(std::string("templates/reach_") + gun,
                  std::string(R"({"components": {")") + gun + R"(": {"trigger": "./Area"}},
                "children": {"Area": {"position": [2, 0], "components": {"Body2D": {"IsTrigger": true, "Radius": 1}}}}})");
        Build();
        const auto* model = Templates::Get("templates/gatlin").Get<Gatlin>();
        ThePlayer().WeaponsInventory->EquipWeapon(*model, false);
    }
    static std::size_t Rounds() { return Runtime::Active().FindObjectsOfType<StraightBullet>().size(); }
};

TEST_F(GatlinTest, OneRoundPerBurstTimeOfGameTimeAtMostOnePerFrameAndNoneWhilePaused) {
    // At 60 frames a second 0.1 s is six frames, and summed frame times may land just under or
    // over it, hence bounds instead of one number.
    Runtime::Advance(61);
    const std::size_t second = Rounds();
    EXPECT_GE(second, 9u);
    EXPECT_LE(second, 10u) << "a round only when strictly more than 0.1 s has passed";

    Gameplay::GameTime::Instance()->Pause(Gameplay::GameTime::PauseApplicants::PausePopup);
    Runtime::Advance(60);
    EXPECT_EQ(Rounds(), second);
}

TEST_F(GatlinTest, EveryFrameLongerThanTheBurstTimeFiresOnce) {
    auto* gatlin = ThePlayer().WeaponsInventory->WeaponsList().front().Get();
    // About sixteen such intervals fit into one frame, so ten rounds in ten frames show that
    // leftover time buys no extra shots.
    dynamic_cast<Gatlin*>(gatlin)->burstTime = 0.001f;
    const std::size_t before = Rounds();
    Runtime::Advance(10);
    EXPECT_EQ(Rounds() - before, 10u);
}

// The attack-distance ability stretches these guns' targeting area ahead of
// them by its factor and back by the reciprocal; the radius doubles each time.
TEST_F(GatlinTest, TheGunsReachStretchesTheAreaAheadAndDoublesItsRadiusEveryTime) {
    for (const char* gun : {"Gatlin", "MachineGun"}) {
        SCOPED_TRACE(gun);
        Weapon& weapon = Instantiate(*Templates::Get(std::string("templates/reach_") + gun).Get<Weapon>(), nullptr);
        Body2D& area = *weapon.Trigger();
        weapon.IncreaseAttackDistance(1.5f);
        EXPECT_FLOAT_EQ(area.Object().LocalPosition().x, 3);
        EXPECT_FLOAT_EQ(area.Radius, 2);
        // The position goes 2, 3, 2 while the radius goes 1, 2, 4, so a factor and its reciprocal
        // cancel for the position only.
        weapon.IncreaseAttackDistance(1 / 1.5f);
        EXPECT_FLOAT_EQ(area.Object().LocalPosition().x, 2);
        EXPECT_FLOAT_EQ(area.Radius, 4);
    }
}

}  // namespace
}  // namespace Drovenix::Weapons
