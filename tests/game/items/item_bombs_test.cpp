#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "game/items/items_fixture.h"
#include "game/items/launchers/mine_launcher.h"
#include "game/items/launchers/seekers_launcher.h"

namespace Drovenix::Items {
namespace {

using Weapons::Mine;
using Weapons::Seeker;

class ItemBombs : public ItemsInView {
protected:
    template <class T>
    static std::vector<T*> Out() {
        return Runtime::Active().FindObjectsOfType<T>();
    }
    static float Degrees(Vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

    MineLauncher& Mines(Character& owner, int count, float burst) {
        MineLauncher& model = Template<MineLauncher>("Mines");
        model.Name = ItemType::Mine;
        model.projectile = &Template<Mine>("Mine");
        model.projectile->SetTrigger(&model.projectile->Object().Add<Body2D>());
        model.launchTime = 4;
        model.Count = count;
        model.burstTime = burst;
        return static_cast<MineLauncher&>(*owner.ItemsInventory->EquipItem(model));
    }
};

// The first launch comes one launch time after the launcher's first frame,
// whatever the cooldown factors; the mines of a launch follow each other in
// real time, and one still due when its launcher is consumed is not laid.
TEST_F(ItemBombs, MinesComeOnTheirOwnClockAndAPendingOneDiesWithItsLauncher) {
    Character& owner = Unit(100);
    MineLauncher& launcher = Mines(owner, 3, 0.5f);
    launcher.AttackTimeFactor = 0.1f;
    At(10);  // the first frame
    At(13.9f);
    EXPECT_TRUE(Out<Mine>().empty());
    At(14.1f);
    Runtime::Advance(1);  // a delay of none is the next frame
    EXPECT_EQ(Out<Mine>().size(), 1u);
    Runtime::Advance(31);  // past the second mine's half second, short of the third's
    EXPECT_EQ(Out<Mine>().size(), 2u);
    owner.ItemsInventory->UnEquipItem(launcher);
    Runtime::Advance(60);
    EXPECT_EQ(Out<Mine>().size(), 2u);
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}

// The unit that sets a mine off is not hurt then; everyone entering during
// the countdown is, and a touched mine outlives its life time.
TEST_F(ItemBombs, ATouchedMineCountsDownNeverExpiresAndHurtsWhoeverEntersMeanwhile) {
    Character& owner = Unit(100);
    MineLauncher& launcher = Mines(owner, 1, 0);
    Mine& mine = Instantiate(*launcher.projectile, nullptr);
    mine.damage = 10;
    mine.timeToExplode = 5;
    At(1);
    mine.Setup(launcher, {1, 0}, 0, 2);
    Character& first = Unit(100, {0.2f, 0});
    Character& second = Unit(100, {0.1f, 0});
    mine.ExecuteEnterTriggerAction(Probe(), first);
    EXPECT_TRUE(mine.Exploding());
    EXPECT_FLOAT_EQ(first.Life(), 100);
    mine.ExecuteEnterTriggerAction(Probe(), second);
    EXPECT_FLOAT_EQ(second.Life(), 90);
    At(4);  // past its life of 2 s
    EXPECT_FALSE(mine.ForDestroy());
}

// A fan is centred on the owner's last heading: three seekers 20 degrees
// apart leave at -20, 0 and +20 from it, four at -30, -10, +10 and +30.
TEST_F(ItemBombs, SeekerFansAreCentredOnTheOwnersLastHeading) {
    for (int count : {3, 4}) {
        Character& owner = Unit(100);
        auto& body = owner.Object().Add<Body2D>();
        owner.SetBody(&body);
        TormentorLauncher& model = Template<TormentorLauncher>("Tormentors");
        model.Name = ItemType::Tormentors;
        model.projectile = &Template<Seeker>("Seeker");
        model.count = count;
        model.spacingAngle = 20;
        model.launchTime = 1;
        auto& launcher = static_cast<TormentorLauncher&>(*owner.ItemsInventory->EquipItem(model));
        At(1);
        body.SetVelocity({0, 0.3f});  // heading up
        At(1.5f);
        body.SetVelocity({0, 0});  // standing still keeps it
        At(2.1f);
        std::vector<float> angles;
        for (Seeker* seeker : Out<Seeker>()) angles.push_back(Degrees(seeker->Direction()) - 90);
        ASSERT_EQ(angles.size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            EXPECT_NEAR(angles[static_cast<std::size_t>(i)],
                        -10.f * static_cast<float>(count - 1) + 20.f * static_cast<float>(i), 1e-3f);
        for (Seeker* seeker : Out<Seeker>()) eng::Destroy(seeker->Object());
        eng::Destroy(owner.Object());
        (void)launcher;
        Runtime::Step();
    }
}

// Walking, then a touch: a pause, a run-up away from the unit, a rush at it
// and a burst within a unit of it; a second unit touching it meanwhile is
// ignored, and only the burst hurts.
TEST_F(ItemBombs, ASeekerPausesBacksOffRushesAndBurstsBesideWhatItMet) {
    Character& owner = Unit(100);
    TormentorLauncher& model = Template<TormentorLauncher>("Tormentors");
    model.Name = ItemType::Tormentors;
    auto& launcher = static_cast<TormentorLauncher&>(*owner.ItemsInventory->EquipItem(model));
    Seeker& seeker = Template<Seeker>("Seeker");
    seeker.SetTrigger(&seeker.Object().Add<Body2D>());
    seeker.speed = 2;
    seeker.damage = 10;
    seeker.impulseDistance = -1;  // the run-up ends at its first frame
    Seeker& bomb = Instantiate(seeker, nullptr);
    bomb.Setup(launcher, {1, 0});
    Character& met = Unit(100, {3, 0});
    Character& other = Unit(100, {0, 1});
    At(1);
    bomb.ExecuteEnterTriggerAction(Probe(), met);
    EXPECT_EQ(bomb.State(), Seeker::SeekerState::pause);
    bomb.ExecuteEnterTriggerAction(Probe(), other);
    EXPECT_FLOAT_EQ(other.Life(), 100);
    EXPECT_FLOAT_EQ(met.Life(), 100);
    // Nothing moves the trigger here: the bomb is put within a unit of what it met.
    bomb.Object().SetPosition(Vec2{2.5f, 0});
    At(2);
    EXPECT_EQ(bomb.State(), Seeker::SeekerState::impulse);
    At(2.1f);
    EXPECT_EQ(bomb.State(), Seeker::SeekerState::attack);
    At(2.2f);
    EXPECT_EQ(bomb.State(), Seeker::SeekerState::explosion);
    bomb.ExecuteEnterTriggerAction(Probe(), met);
    EXPECT_FLOAT_EQ(met.Life(), 90);
}

}  // namespace
}  // namespace Drovenix::Items
