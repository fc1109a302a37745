/*
 * Checks rig clips from the file up to the quads: reading and sampling, then playback with its
 * events and queue, then bones placed in the world with skins applied. The rigs are written as
 * JSON into the fixture's baked folder and fetched by name. Playback is driven by advancing the
 * renderer directly, without runtime steps, so the times are exact.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/animation/rig_renderer.h"
#include "engine/render/render_fixture.h"

namespace eng {
namespace {

// Adds a two-bone rig in which the arm hangs one unit beside the body but is drawn before it. One
// clip loops with two events; the other plays once, with an event exactly at its end.
class Rig : public testing::RenderFixture {
protected:
    void SetUp() override {
        // Has to come first: it sets the baked folder that the rig is written into.
        RenderFixture::SetUp();
        std::filesystem::create_directories(baked / "rigs");
        std::ofstream(baked / "rigs" / "hopper.json") << R"({
            "bones": [
                {"name": "body", "parent": null, "position": [0, 0], "rotation": 0, "scale": [1, 1], "sprite": "units/bug", "order": 1},
                {"name": "arm", "parent": "body", "position": [1, 0], "rotation": 0, "scale": [1, 1], "sprite": "ui/inline/0", "order": 0}
            ],
            "clips": {
                "Hop": {"length": 1, "loop": true,
                        "tracks": {"body": {"position": [[0, 0, 0], [0.5, 0, 2], [1, 0, 0]]},
                                   "arm": {"rotation": [[0, 0], [1, 90]], "scale": [[0, 1, 1], [1, 3, 1]]}},
                        "events": [{"time": 0.25, "name": "Up"}, {"time": 0.75, "name": "Land"}]},
                "Open": {"length": 0.5, "loop": false, "events": [{"time": 0.5, "name": "Opened"}]}
            },
            "skins": {"default": {}, "gold": {"arm": "ui/inline/1"}}})";
    }
};

TEST_F(Rig, ClipsSampleLinearlyRelativeToTheSetupPose) {
    const RigData& rig = RigData::Get("hopper");
    std::vector<BonePose> poses;
    // A quarter second in, the body is halfway to its key of 2 at 0.5 s, so at 1. The arm has
    // turned 90 * 0.25 = 22.5 degrees and grown to 1 + 2 * 0.25 = 1.5; having no position track,
    // it keeps its setup x of 1.
    SampleClip(rig, rig.FindClip("Hop"), 0.25f, poses);
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_NEAR(poses[0].position.y, 1.0f, 1e-5);
    EXPECT_NEAR(poses[1].position.x, 1.0f, 1e-5);
    EXPECT_NEAR(poses[1].rotation, 22.5f, 1e-4);
    EXPECT_NEAR(poses[1].scale.x, 1.5f, 1e-5);
    // Sampling past the end holds the last key and does not wrap, even for a looping clip;
    // wrapping is left to the renderer.
    SampleClip(rig, rig.FindClip("Hop"), 5, poses);
    EXPECT_NEAR(poses[1].rotation, 90, 1e-4);
    EXPECT_THROW(RigData::Get("nobody"), ContentError);
}

TEST_F(Rig, EventsFireAsTimePassesThemAndLoopsRaiseThemAgain) {
    SceneObject& object = Runtime::Active().CreateObject("Hopper");
    auto& rig = object.Add<RigRenderer>();
    rig.SetRig("hopper");
    std::vector<std::string> heard;
    rig.OnEvent.Add(&rig, [&](std::string_view name) { heard.emplace_back(name); });
    rig.OnComplete.Add(&rig, [&](std::string_view name) { heard.push_back("end " + std::string(name)); });
    ASSERT_TRUE(rig.SetAnimation("Hop", true));
    EXPECT_FLOAT_EQ(rig.ClipLength("Hop"), 1);
    // Clip names are matched by case, and a failed request leaves the current clip playing, as the
    // events below show.
    EXPECT_FALSE(rig.SetAnimation("hop", true));
    rig.Advance(0.5f);
    // Goes from 0.5 to 1.4 in one call: it passes Land at 0.75 and the end at 1, then Up again at
    // 1.25, and stands at 0.4 in the second round.
    rig.Advance(0.9f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Up", "Land", "end Hop", "Up"}));
    EXPECT_NEAR(rig.Time(), 0.4f, 1e-5);
}

TEST_F(Rig, AnEventWithoutItsTimeOrNameIsLeftOutAndTheRestPlay) {
    std::ofstream(baked / "rigs" / "torn.json") << R"({
        "bones": [{"name": "body", "parent": null}],
        "clips": {"Hop": {"length": 1, "loop": false,
                          "events": [{"name": "NoTime"}, {"time": 0.2}, {"time": "soon", "name": "Bad"},
                                     {"time": 0.5, "name": 3}, {"time": 0.6, "name": "Land"}]}}})";
    const RigData& rig = RigData::Get("torn");
    ASSERT_NE(rig.FindClip("Hop"), nullptr);
    const auto& events = rig.FindClip("Hop")->events;
    // Of the five events only the last has both a number for its time and a string for its name.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Land");
}

TEST_F(Rig, QueuedClipFollowsAndAOneShotHoldsItsEnd) {
    SceneObject& object = Runtime::Active().CreateObject("Chest");
    auto& rig = object.Add<RigRenderer>();
    rig.SetRig("hopper");
    std::vector<std::string> heard;
    rig.OnEvent.Add(&rig, [&](std::string_view name) { heard.emplace_back(name); });
    rig.SetAnimation("Open", false);
    rig.AddAnimation("Hop", true);
    // Open ends at 0.5 and the 0.25 left over is carried into Hop, landing exactly on Up, which
    // counts as passed.
    rig.Advance(0.75f);
    EXPECT_EQ(rig.CurrentClip(), "Hop");
    EXPECT_EQ(heard, (std::vector<std::string>{"Opened", "Up"}));

    rig.SetAnimation("Open", false);
    // Nothing is queued this time, so the time stops at the clip's length of 0.5.
    rig.Advance(3);
    EXPECT_EQ(rig.CurrentClip(), "Open");
    EXPECT_FLOAT_EQ(rig.Time(), 0.5f);
}

TEST_F(Rig, BonesFollowTheirParentsAndSkinsSwapSprites) {
    SceneObject& object = Runtime::Active().CreateObject("Hopper");
    object.SetPosition(Vec2{10, 0});
    auto& rig = object.Add<RigRenderer>();
    rig.SetRig("hopper");
    rig.SetAnimation("Hop", true);
    rig.Advance(0.5f);
    std::vector<Quad> quads;
    rig.AppendQuads(object.Position2D(), {1, 0}, {0, 1}, Color::White(), quads);
    ASSERT_EQ(quads.size(), 2u);
    // The arm (order 0) comes first, carried up by the body's hop and turned 45 degrees.
    Vec2 armCentre = (quads[0].corners[0] + quads[0].corners[2]) * 0.5f;
    // The object's 10 plus the arm's offset of 1 gives 11, and the body's hop gives 2. The
    // sprite's pivot is its centre, so the arm's own turn and scale do not move this point.
    EXPECT_NEAR(armCentre.x, 11, 1e-4);
    EXPECT_NEAR(armCentre.y, 2, 1e-4);
    EXPECT_EQ(quads[0].values.sheet, Sprite::Find("ui/inline/0").TextureRect());
    rig.SetSkin("gold");
    // Quads are appended, so without clearing, index 0 would still be the arm drawn with the old
    // skin.
    quads.clear();
    rig.AppendQuads(object.Position2D(), {1, 0}, {0, 1}, Color::White(), quads);
    EXPECT_EQ(quads[0].values.sheet, Sprite::Find("ui/inline/1").TextureRect());
}

}  // namespace
}  // namespace eng
