/*
 * Plays a sprite sheet through ImageAnimator and checks its states, triggers and end-of-clip
 * events against frame numbers. SetUp switches to the game's content and reloads the atlases
 * before the portrait is created, then runs one step so that the first state is playing. At 60
 * steps a second and 12 frames a second, a frame lasts 5 steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/content.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/image_animator.h"
#include "support/game_content.h"

namespace eng {
namespace {

// The survivor's sheet: Idle is frames 0-7, Run 8-15, Die 16-25, at 12 a second.
class ImageAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        Atlases::Reload();
        Runtime::ResetActive();
        SceneObject& object = Runtime::Active().CreateObject("Portrait");
        image = &object.Add<Image>();
        image->sprite = "art/characters/survivor";
        animator = &object.Add<ImageAnimator>();
        // Each state names its clip, whether it loops and the state that follows. Each transition
        // gives a trigger, the state it leaves and the one it enters.
        animator->states = {{"Idle", "Idle", true, ""}, {"Run", "Run", true, ""}, {"Die", "Die", false, "Idle"}};
        animator->transitions = {{"go", "Idle", "Run"}, {"hurt", "", "Die"}};
        animator->OnStateEnded.Add(&ended, [this](std::string_view state) { ended.emplace_back(state); });
        Runtime::Step();
    }
    Image* image = nullptr;
    ImageAnimator* animator = nullptr;
    std::vector<std::string> ended;
};

TEST_F(ImageAnimatorTest, PlaysTheFirstStateAndLoopsItsClip) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    Runtime::Advance(5 * 8);  // one frame every 5 steps: the clip once round
    EXPECT_EQ(image->frame, 0);
    // A looping clip also reports its end when it comes round, and stays in the same state.
    EXPECT_EQ(ended, std::vector<std::string>{"Idle"});
}

TEST_F(ImageAnimatorTest, TriggersMoveOnlyFromTheStatesTheyName) {
    animator->SetTrigger("go");
    EXPECT_EQ(animator->CurrentState(), "Run");
    // The trigger takes effect inside the call: the image shows Run's first frame before any step
    // is run.
    EXPECT_EQ(image->frame, 8);
    animator->SetTrigger("go");  // from Run it leads nowhere
    EXPECT_EQ(animator->CurrentState(), "Run");
    // The same trigger is fired from Run here and from Idle in the next test, and leads to Die
    // both times.
    animator->SetTrigger("hurt");
    EXPECT_EQ(animator->CurrentState(), "Die");
}

TEST_F(ImageAnimatorTest, AStateThatDoesNotLoopGoesOnToItsNextAtItsEnd) {
    animator->SetTrigger("hurt");
    // Nine frames on from 16 is 25, the clip's last, which is still on show. The next five steps
    // complete it and Idle takes over.
    Runtime::Advance(5 * 9);
    EXPECT_EQ(image->frame, 25);
    Runtime::Advance(5);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // Idle is not in the list, because being left by a trigger does not count as reaching the end.
    EXPECT_EQ(ended, std::vector<std::string>{"Die"});
}

}  // namespace
}  // namespace eng
