#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "game/items/items_fixture.h"
#include "game/items/launchers/scrap_launcher.h"

namespace Drovenix::Items {
namespace {

using Weapons::ScrapBullet;
using Weapons::StraightBullet;

class Scrap : public ItemsInView {
protected:
    template <class T>
    static std::vector<T*> Out() {
        return Runtime::Active().FindObjectsOfType<T>();
    }
};

// The pieces of a burst come one after another in real time, each from
// where the player is then; one still due when the launcher is consumed is
// not thrown, and nothing is an error.
TEST_F(Scrap, ABurstFollowsThePlayerAndItsLastPiecesDieWithTheLauncher) {
    Character& owner = Unit(100);
    ScrapLauncher& model = Template<ScrapLauncher>("Scrap");
    model.Name = ItemType::Scrap;
    model.projectile = &Template<ScrapBullet>("Piece");
    model.projectileCount = 4;
    model.burstTime = 0.5f;
    auto& launcher = static_cast<ScrapLauncher&>(*owner.ItemsInventory->EquipItem(model));
    At(1);
    Runtime::Advance(1);
    ASSERT_EQ(Out<ScrapBullet>().size(), 1u);
    owner.Object().SetPosition(Vec2{5, 0});
    Runtime::Advance(30);
    auto pieces = Out<ScrapBullet>();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_FLOAT_EQ(pieces[1]->Object().Position().x, 5);
    owner.ItemsInventory->UnEquipItem(launcher);
    Runtime::Advance(90);
    EXPECT_EQ(Out<ScrapBullet>().size(), 2u);
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}

// Under the Transistor a piece is thrown larger than its template, which
// keeps its own size.
TEST_F(Scrap, UnderTheTransistorAPieceIsLargerThanItsTemplate) {
    Character& owner = Unit(100);
    ScrapLauncher& model = Template<ScrapLauncher>("Scrap");
    model.Name = ItemType::Scrap;
    model.projectile = &Template<ScrapBullet>("Piece");
    Body2D& body = model.projectile->Object().Add<Body2D>();
    body.Radius = 0.2f;
    model.projectile->trigger = &body;
    auto& launcher = static_cast<ScrapLauncher&>(*owner.ItemsInventory->EquipItem(model));
    launcher.TransistorScale = 1.5f;
    At(1);
    Runtime::Advance(1);
    const auto pieces = Out<ScrapBullet>();
    ASSERT_FALSE(pieces.empty());
    ASSERT_NE(pieces[0]->Trigger(), &body);
    EXPECT_FLOAT_EQ(pieces[0]->Trigger()->Radius, 0.3f);
    EXPECT_FLOAT_EQ(body.Radius, 0.2f);
}

// A piece hits its first units and bursts on its last allowed hit, leaving
// its puff; it is spent then, and hits nobody more.
TEST_F(Scrap, APieceBurstsOnItsLastHit) {
    Character& owner = Unit(100);
    ScrapLauncher& model = Template<ScrapLauncher>("Scrap");
    model.Name = ItemType::Scrap;
    auto& launcher = static_cast<ScrapLauncher&>(*owner.ItemsInventory->EquipItem(model));
    ScrapBullet& piece = Template<ScrapBullet>("Piece");
    piece.maxImpacts = 2;
    piece.damage = 10;
    piece.explosion = &Runtime::Templates().CreateObject("Puff");
    ScrapBullet& thrown = Instantiate(piece, nullptr);
    thrown.SetItem(&launcher);
    At(1);
    Character& a = Unit(100, {1, 0});
    Character& b = Unit(100, {2, 0});
    Character& c = Unit(100, {3, 0});
    thrown.ExecuteEnterTriggerAction(Probe(), a);
    EXPECT_FALSE(thrown.ForDestroy());
    thrown.ExecuteEnterTriggerAction(Probe(), b);
    EXPECT_TRUE(thrown.ForDestroy());
    thrown.ExecuteEnterTriggerAction(Probe(), c);
    EXPECT_FLOAT_EQ(a.Life(), 90);
    EXPECT_FLOAT_EQ(b.Life(), 90);
    EXPECT_FLOAT_EQ(c.Life(), 100);
}

// Six shots and two added: eight, 45 degrees apart from +x counter-clockwise,
// a twentieth of a game second apart, standing still while the clock does.
TEST_F(Scrap, TheSpiralTurnsFromPlusXOnTheGameClock) {
    Character& owner = Unit(100);
    RemoteControlScrapLauncher& model = Template<RemoteControlScrapLauncher>("Remote");
    model.Name = ItemType::RemoteControlScrap;
    model.projectile = &Template<StraightBullet>("Shot");
    model.projectileCount = 6;
    model.burstTime = 0.05f;
    model.ratio = 100;
    auto& launcher = static_cast<RemoteControlScrapLauncher&>(*owner.ItemsInventory->EquipItem(model));
    launcher.SetProjectilesAdded(2);
    At(1);
    ASSERT_EQ(Out<StraightBullet>().size(), 1u);
    for (int i = 0; i < 5; ++i) At(1);  // the clock stands still
    EXPECT_EQ(Out<StraightBullet>().size(), 1u);
    for (float t = 1.06f; t < 1.5f; t += 0.06f) At(t);
    auto shots = Out<StraightBullet>();
    ASSERT_EQ(shots.size(), 8u);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const Vec2 right = shots[i]->Object().Right();
        const float degrees = std::atan2(right.y, right.x) * 57.29578f;
        EXPECT_NEAR(std::remainder(degrees - 45.f * static_cast<float>(i), 360.f), 0, 1e-3f);
    }
}

}  // namespace
}  // namespace Drovenix::Items
