/*
 * Tests a paged slideshow, platform-dependent labels and a reward icon, each instantiated from a
 * template into an otherwise empty scene. The fixture adds the test content root before any
 * template is fetched. Checks go through public calls and the state of named child objects, and
 * only the slideshow test lets frames run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/ui/menu/main/widgets.h"
#include "game/ui/shop/shop_widgets.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::Vantorel::DevicePlatform;
using Brackenspire::Vantorel::SOVantorelVersionChecker;

/// Small widgets built from test layouts in an empty scene.
class MenuWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        Content::AddSearchRoot(std::filesystem::path(BRACKEN_TEST_CONTENT));
        Runtime::ResetActive("Widgets");
    }
    void TearDown() override {
        // The platform lives in AppState rather than in the scene, so it is put back here for the
        // next test.
        Drovenix::AppState::Get().platform = DevicePlatform::Other;
        Runtime::ResetActive();
    }
};

TEST_F(MenuWidgets, APagerGlidesToThePageItsButtonsChoose) {
    SceneObject& root = Instantiate(Templates::Get("ui/menu/slideshow"));
    Runtime::Advance(2);
    auto& pager = *root.Get<Slideshow>();
    ASSERT_EQ(pager.Count(), 4);
    EXPECT_FALSE(root.Find("Last")->ActiveSelf()) << "nothing before the first page";
    pager.Next();
    pager.Next();
    // Four pages stand a third apart between 0 and 1, so index 2 lies at 2/3.
    EXPECT_FLOAT_EQ(pager.DesiredPosition(), 2.f / 3.f);
    // At 60 frames a second, speed 2 covers 19/60 * 2 = 0.633 in 19 frames, just short of 0.667;
    // 21 frames would cover 0.7, so the glide must stop at its target.
    Runtime::Advance(19);
    EXPECT_LT(pager.HorizontalNormalizedPosition(), 2.f / 3.f) << "a third of a second to get there at speed 2";
    Runtime::Advance(2);
    EXPECT_FLOAT_EQ(pager.HorizontalNormalizedPosition(), 2.f / 3.f);
    pager.Next();
    pager.Next();
    EXPECT_EQ(pager.Index(), 3) << "no page past the last";
    EXPECT_FALSE(root.Find("Next")->ActiveSelf());
    root.Find("Last")->Get<eng::Button>()->Press();
    EXPECT_EQ(pager.Index(), 2) << "the button is bound while shown";
}

TEST_F(MenuWidgets, TheRunningPlatformPicksItsPictureAndWordsAndOthersKeepTheirOwn) {
    for (auto [platform, sprite, words] :
         {std::tuple{DevicePlatform::Android, "ui/kit/tile_green", "Sign in on the phone"},
          {DevicePlatform::IOS, "ui/kit/tile_blue", "Sign in"},
          {DevicePlatform::Other, "ui/kit/tile_white", "Sign in"}}) {
        // The platform goes in before the layout is instantiated, and no frame runs before the
        // checks, so the choice must be made by the time Instantiate returns.
        Drovenix::AppState::Get().platform = platform;
        SceneObject& root = Instantiate(Templates::Get("ui/menu/platform_labels"));
        EXPECT_EQ(root.Find("Picture")->Get<eng::Image>()->sprite, sprite) << NameOf(platform);
        EXPECT_EQ(root.Find("Words")->Get<eng::Text>()->text, words) << NameOf(platform);
    }
}

TEST_F(MenuWidgets, ARewardIconShortensItsAmountAndItsPressableFormCanBeSwitchedOff) {
    SceneObject& root = Instantiate(Templates::Get("ui/shop/item_view_button"));
    auto& view = *root.Get<ItemViewButton>();
    // Amounts from 1000 on are divided by 1000, so 1500 reads 1.5K, while zero leaves the label
    // empty.
    for (auto [amount, text] : {std::tuple{0, ""}, {999, "x999"}, {1000, "1K"}, {1500, "1.5K"}, {25000, "25K"}}) {
        view.Setup("ui/kit/tile_blue", "ui/inline/1", amount);
        EXPECT_EQ(view.Amount(), text) << amount;
    }
    int touches = 0;
    view.OnTouch.Add(&root, [&](ItemViewButton&) { ++touches; });
    view.Touch();
    EXPECT_EQ(touches, 1);
    view.SetButton(false);
    EXPECT_FALSE(root.Get<eng::Image>()->raycastTarget) << "a switched-off icon catches no touch";
}

}  // namespace
}  // namespace Drovenix::UI
