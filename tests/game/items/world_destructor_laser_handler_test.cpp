/*
 * Takes one strike, built from an inline JSON template, through its whole life: beams appear in
 * turn, sit at their heads, freeze under a pause and vanish before the strike object switches
 * itself off. SetUp leaves the strike inactive, so the test activates it and records `start`
 * before calling Until, which measures from that moment.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>
#include <vector>

#include "game/items/gadgets/world_destructor_laser_handler.h"
#include "game/run/run_fixture.h"

namespace Drovenix::Items {
namespace {

/// A strike of four beams lasting three game seconds, its beams found by name.
class WorldDestructorBeams : public Gameplay::testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Write("templates/strike", R"({"active": false, "components": {"WorldDestructorLaserHandler": {
            "spiral": "./Spiral", "offset": [0, 0.5, 0], "duration": 3, "radius": 2,
            "lasers": ["./L0", "./L1", "./L2", "./L3"], "heads": ["./H0", "./H1", "./H2", "./H3"]}},
            "children": {"Spiral": {}, "L0": {}, "L1": {}, "L2": {}, "L3": {}, "H0": {}, "H1": {}, "H2": {}, "H3": {}}})");
        Build();
        strike = &Instantiate(Templates::Get("templates/strike"), Vec3{10, 0, 0}, nullptr);
    }

    int Shown() const {
        int shown = 0;
        for (const auto& laser : Handler().lasers) shown += laser->ActiveSelf() ? 1 : 0;
        return shown;
    }
    WorldDestructorLaserHandler& Handler() const { return *strike->Get<WorldDestructorLaserHandler>(); }
    /// Steps until the game clock reaches `time` (seconds after the strike began).
    void Until(float time) {
        while (Gameplay::GameNow() < start + time) Runtime::Step();
    }

    SceneObject* strike = nullptr;
    float start = 0;
};

TEST_F(WorldDestructorBeams, BeamsComeUpOneByOneFollowTheirHeadsAndGoBeforeTheStrikeEnds) {
    strike->SetActive(true);
    start = Gameplay::GameNow();
    Runtime::Step();
    EXPECT_EQ(Shown(), 0);
    std::vector<int> counts;
    // The samples lie 0.13 s apart, so each one finds exactly one more beam than the sample before
    // it.
    for (float t : {0.14f, 0.27f, 0.40f, 0.53f}) {
        Until(t);
        counts.push_back(Shown());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_NEAR(Handler().heads[0]->LocalPosition().x, -2, 1e-5) << "heads start at the rim";
    EXPECT_NEAR(Handler().lasers[2]->Position().y, 0.5f, 1e-5) << "beams sit at their heads, offset";
    EXPECT_NEAR(Handler().CurrentRadius(), glm::length(Vec2{2, 0.5f}), 1e-4);

    Until(1.8f);
    EXPECT_FALSE(Handler().spiral->ActiveSelf());
    Until(1.9f);
    EXPECT_TRUE(Handler().spiral->ActiveSelf());

    Gameplay::GameTime::Instance()->Pause(Gameplay::GameTime::PauseApplicants::PausePopup);
    // The strike stands at x = 10 and this head was at local x = -2, so its beam is at 8. A beam
    // that still followed its head would jump to 5, which is how the check below tells a frozen
    // strike from a running one.
    Handler().heads[0]->SetLocalPosition(Vec3{-5, 0, 0});
    Runtime::Advance(300);
    EXPECT_EQ(Shown(), 4) << "a held clock holds the strike";
    EXPECT_NEAR(Handler().lasers[0]->Position().x, 8, 1e-5) << "and its beams";
    Gameplay::GameTime::Instance()->Unpause(Gameplay::GameTime::PauseApplicants::PausePopup);

    // Four beams at 2.25 and three at 2.34 enclose the first disappearance in a window of 0.09 s.
    Until(2.25f);
    EXPECT_EQ(Shown(), 4);
    Until(2.34f);
    EXPECT_EQ(Shown(), 3) << "they go about 1.775 s after the last came";
    Until(3.3f);
    EXPECT_TRUE(Handler().spiral->ActiveSelf() || !strike->ActiveSelf());
    Runtime::Advance(30);
    EXPECT_FALSE(strike->ActiveSelf()) << "the strike switches off at its end";
    EXPECT_FALSE(Handler().spiral->ActiveSelf());
}

}  // namespace
}  // namespace Drovenix::Items
