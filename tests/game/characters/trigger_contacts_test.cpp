#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/movement/body2d.h"
#include "game/run/run_fixture.h"

namespace Drovenix::Gameplay {
namespace {

/// Player-side areas over solid bodies off the player's layer, in the run
/// scene; every contact event a solid body raises is written down per frame.
class TriggerContacts : public testing::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Build();
    }

    Body2D& Solid(const char* name, Vec2 at) {
        Body2D& body = Make(name, at, "Enemies");
        body.OnEnterTrigger.Add(&body, [this, name](Body2D& other) { Note("enter", name, other); });
        body.OnTrigger.Add(&body, [this, name](Body2D& other) { Note("stay", name, other); });
        body.OnExitTrigger.Add(&body, [this, name](Body2D& other) { Note("exit", name, other); });
        return body;
    }

    Body2D& Area(const char* name, Vec2 at, float radius) {
        Body2D& body = Make(name, at, "Player");
        body.IsTrigger = true;
        body.Radius = radius;
        return body;
    }

    /// A solid body that writes down the bodies it is pressed against.
    Body2D& Pressing(const char* name, Vec2 at, const char* layer) {
        Body2D& body = Make(name, at, layer);
        body.OnCollision.Add(&body, [this, name](Body2D& other) { Note("hit", name, other); });
        return body;
    }

    /// The events of one frame, then a fresh page.
    std::vector<std::string> Frame() {
        Runtime::Step();
        return std::exchange(events, {});
    }

private:
    Body2D& Make(const char* name, Vec2 at, const char* layer) {
        SceneObject& object = Runtime::Active().CreateObject(name);
        object.SetLayer(LayerIndex(layer));
        object.SetPosition(at);
        Body2D& body = object.Add<Body2D>();
        body.Radius = 0.5f;
        return body;
    }

    void Note(const char* what, const char* body, Body2D& other) {
        events.push_back(std::string(what) + " " + body + " " + other.Object().Name());
    }

    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(TriggerContacts, AContactEntersAndStaysInItsFirstFrameStaysWhileItLastsAndExitsWhenItEnds) {
    Solid("S", {6, 0});
    Body2D& area = Area("A", {6, 1}, 1);
    Frame();  // announced
    EXPECT_EQ(Frame(), (Events{"enter S A", "stay S A"}));
    EXPECT_EQ(Frame(), (Events{"stay S A"}));
    EXPECT_EQ(Frame(), (Events{"stay S A"}));
    area.Object().SetPosition(Vec2{6, 5});
    EXPECT_EQ(Frame(), (Events{"exit S A"}));
    EXPECT_EQ(Frame(), (Events{}));
}

// Every listener passes over a body of its own layer, and a crowd of
// enemies presses on itself in every frame: only contacts across layers are
// raised, on both bodies.
TEST_F(TriggerContacts, EnemiesPressingOnEachOtherRaiseNoCollisionButABodyOfAnotherLayerDoes) {
    Pressing("E", {6, 0}, "Enemies");
    Pressing("F", {6, 0.5f}, "Enemies");
    Pressing("G", {-6, 0}, "Enemies");
    Pressing("T", {-6, 0.5f}, "Player");
    Frame();  // announced
    EXPECT_EQ(Frame(), (Events{"hit G T", "hit T G"}));
}

TEST_F(TriggerContacts, AnAreaOrABodyThatGoesAwayMidContactEndsItsContactsAtTheNextApplying) {
    Solid("S", {6, 0});
    Solid("T", {6, 2});
    Body2D& wide = Area("W", {6, 1}, 1.2f);
    Frame();
    EXPECT_EQ(Frame(), (Events{"enter S W", "stay S W", "enter T W", "stay T W"}));
    wide.SetEnabled(false);
    EXPECT_EQ(Frame(), (Events{"exit S W", "exit T W"}));

    Body2D& under = Solid("U", {-6, 0});
    Area("B", {-6, 0.5f}, 1);
    Frame();
    EXPECT_EQ(Frame(), (Events{"enter U B", "stay U B"}));
    under.SetEnabled(false);
    EXPECT_EQ(Frame(), (Events{"exit U B"})) << "the body that left hears its own exit";
    EXPECT_EQ(Frame(), (Events{}));
}

}  // namespace
}  // namespace Drovenix::Gameplay
