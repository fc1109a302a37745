#include <gtest/gtest.h>

#include "game/run/run_fixture.h"
#include "game/weapons/gatlin.h"
#include "game/weapons/straight_bullet.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Weapons {
namespace {

class GatlinTest : public Gameplay::testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Write("templates/round", R"({"layer": "Player", "components": {
            "Body2D": {"IsTrigger": true, "Radius": 0.2, "movableTrigger": true},
            "StraightBullet": {"trigger": ".", "damage": 5, "speed": 10, "maxDistance": 1000}}})");
        Write("templates/gatlin", R"({"layer": "Player", "components": {"Gatlin": {
            "Name": "Gatlin", "projectile": "templates/round", "burstTime": 0.1}}})");
        Build();
        const auto* model = Templates::Get("templates/gatlin").Get<Gatlin>();
        ThePlayer().WeaponsInventory->EquipWeapon(*model, false);
    }
    static std::size_t Rounds() { return Runtime::Active().FindObjectsOfType<StraightBullet>().size(); }
};

TEST_F(GatlinTest, OneRoundPerBurstTimeOfGameTimeAtMostOnePerFrameAndNoneWhilePaused) {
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
    dynamic_cast<Gatlin*>(gatlin)->burstTime = 0.001f;
    const std::size_t before = Rounds();
    Runtime::Advance(10);
    EXPECT_EQ(Rounds() - before, 10u);
}

}  // namespace
}  // namespace Drovenix::Weapons
