/*
 * Plays the chest reward popup frame by frame and checks what is visible, when a tap may close it
 * and what it reports on closing. The fixture fetches the popup without showing it; a test calls
 * Setup with the rewards and options, then Show, then advances time. Closing is observed through a
 * static event, whose listener records the list it was handed and how often it fired.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/window.h"
#include "engine/scene/runtime.h"
#include "engine/ui/popup.h"
#include "engine/ui/widgets/text.h"
#include "game/data/records/product.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::Data::Product;

/// The reward popup fetched into an empty scene, as a menu screen fetches it.
class ChestRewards : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        Atlases::Reload();
        Runtime::ResetActive("Menu");
        shown = &Popups::Get("ChestRewards");
        chest = shown->Object().Get<ChestOpenPopup>();
        // The event belongs to the class and not to one popup, so the listener is registered under
        // this popup's object.
        ChestOpenPopup::OnChestPopupClosed.Add(&shown->Object(), [this](const std::vector<Product>* given) {
            closedWith = given;
            ++closings;
        });
    }
    void TearDown() override { Runtime::ResetActive(); }
    // Sixty steps make a second; a fraction of a step is cut off, so 1.1 seconds are 66 steps.
    void Seconds(double seconds) { Runtime::Advance(static_cast<int>(seconds * 60)); }
    // Looks at the whole chain of parents, so a child of a hidden panel counts as hidden. The path
    // has to exist, as the result of Find is used directly.
    bool Shown(const char* path) const { return shown->Object().Find(path)->ActiveInHierarchy(); }

    Popup* shown = nullptr;
    ChestOpenPopup* chest = nullptr;
    // Holds the address passed to the listener, not a copy, so that a test can tell whether it is
    // the same list.
    const std::vector<Product>* closedWith = nullptr;
    int closings = 0;
    // The middle entry has an amount of 0 and must produce no icon, so three rewards show as two.
    std::vector<Product> rewards{Product(Product::Type::Gold, 1500), Product(Product::Type::Gems, 0),
                                 Product(Product::Type::Gems, 20)};
};

TEST_F(ChestRewards, WithoutAChestTheIconsPopInUnderTheFirstRewardAndATapClosesAfterASecond) {
    chest->Setup(rewards, false, ChestOpenPopup::ChestType::blue, true, true);
    shown->Show();
    Runtime::Step();
    Runtime::Step();
    EXPECT_EQ(shown->Object().Find("Panel/Rewards")->ChildCount(), 2u) << "nothing for an amount of 0";
    EXPECT_TRUE(Shown("Panel/Ribbon/Name"));
    EXPECT_EQ(chest->itemName->text, chest->GetTitle(rewards[0]));
    EXPECT_TRUE(Shown("Panel/TapToClose"));
    // The hint is already on screen, but taps are ignored for the first second so that the rewards
    // are not dismissed unseen.
    EXPECT_FALSE(chest->ClosableByTap());
    Seconds(1.1);
    EXPECT_TRUE(chest->ClosableByTap());
    shown->Hide();
    Seconds(1);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(closedWith, &rewards) << "the very list it was given";
}

TEST_F(ChestRewards, OnlyGearAndWildcardsAreCalledByTheirRarity) {
    using Type = Product::Type;
    using Brackenspire::Data::Rarity;
    // Gold, gems and keys must leave the category empty. A random epic takes its name from its
    // type, and the weapon from the rarity it was built with.
    for (const auto& [reward, named] :
         {std::pair{Product(Type::Gold, 300), ""},
          {Product(Type::Gems, 20), ""},
          {Product(Type::Keys, 1), ""},
          {Product(Type::RandomEpic, 1), "Epic"},
          {Product(Brackenspire::WeaponType::NutLauncher, Rarity::Rare, 1, false, 0), "Rare"}}) {
        chest->Setup(std::vector<Product>{reward}, false, ChestOpenPopup::ChestType::blue, true, true);
        EXPECT_EQ(chest->itemCategory->text, named) << static_cast<int>(reward.type);
    }
}

TEST_F(ChestRewards, AChestShowsTheGenericTitleAtOnceAndTheRewardsOnlyOnceItHasOpened) {
    chest->Setup(rewards, true, ChestOpenPopup::ChestType::orange, false, true);
    shown->Show();
    Runtime::Step();
    EXPECT_TRUE(Shown("Panel/Ribbon/Name"));
    EXPECT_EQ(chest->itemName->text, "Rewards");
    EXPECT_FALSE(Shown("Panel/Chests/Orange"));
    EXPECT_FALSE(Shown("Panel/Rewards"));
    // The chest comes in only after a delay, and then only the one in the requested colour.
    Seconds(0.6);
    EXPECT_TRUE(Shown("Panel/Chests/Orange"));
    EXPECT_FALSE(Shown("Panel/Chests/Blue"));
    EXPECT_FALSE(chest->ClosableByTap()) << "not before it opens";
    // Steps one frame at a time, for two seconds at most, to stop right when the chest has opened.
    // The check below that a tap does not close it yet depends on not overshooting that moment.
    for (int i = 0; i < 120 && !Shown("Panel/Rewards"); ++i) Runtime::Step();
    EXPECT_TRUE(Shown("Panel/Chests/Orange/Shine"));
    EXPECT_TRUE(Shown("Panel/Chests/Orange/Light"));
    EXPECT_TRUE(Shown("Panel/Rewards"));
    EXPECT_FALSE(chest->ClosableByTap());
    // The one-second wait runs from the opening of the chest, not from Show.
    Seconds(1.1);
    EXPECT_TRUE(chest->ClosableByTap());
    EXPECT_TRUE(Shown("Panel/Chests/Orange/Explosion")) << "an orange burst ends on a clear frame of its own";
    SceneObject* icons = shown->Object().Find("Panel/Rewards");
    for (std::size_t i = 0; i < icons->ChildCount(); ++i) {
        EXPECT_TRUE(icons->Child(i).ActiveInHierarchy());
        EXPECT_NEAR(icons->Child(i).LocalScale().x, 1.f, 0.01f);
    }
    // Pictures are taken only when a folder is given. The height follows from the width at 9:16:
    // 540 gives 960 and 1080 gives 1920.
    if (const char* folder = std::getenv("BRACKEN_REWARD_PICTURES"))
        for (int width : {540, 1080}) {
            auto window =
                Window::Open({.mode = WindowOptions::Mode::Offscreen, .width = width, .height = width * 16 / 9});
            Runtime::Step();
            ASSERT_TRUE(window->Screenshot(std::string(folder) + "/chest_" + std::to_string(width) + ".png"));
        }
    // Catches anything logged as an error along the way that the checks above would not notice.
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(ChestRewards, TheExtraButtonGrowsInAndHidesThePopupBeforeItsAction) {
    bool hidingWhenRun = false;
    ChestOpenPopup::ActionButton button{.background = "", .sprite = "ui/inline/13", .text = "Watch", .action = [&] {
                                            hidingWhenRun = shown->IsHiding();
                                        }};
    chest->Setup(rewards, false, ChestOpenPopup::ChestType::blue, false, false, &button);
    shown->Show();
    // The button is still at almost no size after 1.4 seconds and full size at 2.1, so all its
    // growth falls between the two.
    Seconds(1.4);
    EXPECT_LT(shown->Object().Find("Panel/Action")->LocalScale().x, 0.01f);
    Seconds(0.7);
    EXPECT_NEAR(shown->Object().Find("Panel/Action")->LocalScale().x, 1.f, 0.01f);
    // The flag is set from inside the action, so it proves that hiding had begun before the action
    // ran.
    chest->PerformAction();
    EXPECT_TRUE(hidingWhenRun);
}

}  // namespace
}  // namespace Drovenix::UI
