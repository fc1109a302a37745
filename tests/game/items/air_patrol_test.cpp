#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "game/items/gadgets/air_patrol.h"
#include "game/items/items_fixture.h"

namespace Drovenix::Items {
namespace {

using Weapons::PatrolPlane;
using Weapons::PatrolShoot;

class AirPatrols : public ItemsInView {
protected:
    template <class T>
    static std::vector<T*> Out() {
        return Runtime::Active().FindObjectsOfType<T>();
    }
    Blitzkrieg& Patrol(Character& owner, int planes, int rows) {
        Blitzkrieg& model = Template<Blitzkrieg>("Blitzkrieg");
        model.Name = ItemType::Blitzkrieg;
        model.airplane = &Template<PatrolPlane>("Plane");
        model.airplane->trigger = &model.airplane->Object().Add<Body2D>();
        model.planeCount = planes;
        model.flyCount = rows;
        model.patrolWidth = 8;
        model.globalRatio = 100;
        model.localRatio = 0.5f;
        return static_cast<Blitzkrieg&>(*owner.ItemsInventory->EquipItem(model));
    }
};

// Planes split the band into n + 1 equal gaps; with three, the outer two
// start three units behind the middle one. A row starts a screen behind the
// owner: two camera half-heights up and down, two half-widths sideways.
TEST_F(AirPatrols, PlanesStartSpreadAcrossTheBandAScreenBehindTheOwner) {
    Character& owner = Unit(100, {1, 2});
    Blitzkrieg& patrol = Patrol(owner, 3, 1);
    const float h = Camera::DefaultHalfHeight;
    EXPECT_EQ(patrol.GetStartPosition(1, PatrolDirection::Up), Vec2(1 - 4 + 2, 2 - 2 * h - 3));
    EXPECT_EQ(patrol.GetStartPosition(2, PatrolDirection::Up), Vec2(1 - 4 + 4, 2 - 2 * h));
    EXPECT_EQ(patrol.GetStartPosition(3, PatrolDirection::Down), Vec2(1 - 4 + 6, 2 + 2 * h + 3));
    EXPECT_NEAR(patrol.GetStartPosition(2, PatrolDirection::Left).x, 1 + 2 * h * Camera::Aspect, 1e-4f);
    patrol.planeCount = 4;
    EXPECT_NEAR(patrol.GetStartPosition(1, PatrolDirection::Right).y, 2 - 4 + 1.6f, 1e-5f);
    EXPECT_NEAR(patrol.GetStartPosition(1, PatrolDirection::Right).x, 1 - 2 * h * Camera::Aspect, 1e-4f);
}

// Two rows: up at once, down half a game second later, and no more; a
// paused clock holds the second.
TEST_F(AirPatrols, APatrolFliesItsRowsOnTheGameClock) {
    Character& owner = Unit(100);
    Patrol(owner, 2, 2);
    At(1);
    EXPECT_EQ(Out<PatrolPlane>().size(), 2u);
    for (int i = 0; i < 40; ++i) At(1);
    EXPECT_EQ(Out<PatrolPlane>().size(), 2u);
    for (float now = 1; now < 3; now += 0.05f) At(now);
    EXPECT_EQ(Out<PatrolPlane>().size(), 4u);
}

// A burst dropped after its patrol was consumed hurts as nobody's, without
// the items' factor, and reads nothing of the gone item.
TEST_F(AirPatrols, ABurstOutlivingItsPatrolStillHurts) {
    Character& owner = Unit(100);
    Blitzkrieg& patrol = Patrol(owner, 1, 1);
    PatrolShoot& zone = Template<PatrolShoot>("Zone");
    zone.damage = 10;
    patrol.airplane->attackZone = &zone;
    At(1);
    ItemSource source;  // what a plane keeps of its patrol
    source.Set(&patrol);
    owner.ItemsInventory->UnEquipItem(patrol);
    Runtime::Step();
    ASSERT_EQ(source.item.Get(), nullptr);
    PatrolShoot& dropped = Instantiate(zone, nullptr);
    dropped.Setup(source);
    Character& unit = Unit(100, {2, 0});
    dropped.ExecuteEnterTriggerAction(Probe(), unit);
    EXPECT_FLOAT_EQ(unit.Life(), 90);
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace Drovenix::Items
