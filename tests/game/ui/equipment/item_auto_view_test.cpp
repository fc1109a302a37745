/*
 * Checks the reward icon in two parts: the function that shortens an amount, and the view built
 * from its template. The view is set up several times in a row with gear and with amounts, since
 * one icon can be reused and each setup must also hide what the one before it showed.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/data/records/currency.h"
#include "game/data/records/product.h"
#include "game/ui/equipment/item_auto_view.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

using Brackenspire::Data::Product;
using Brackenspire::Data::Rarity;

TEST(ItemAutoViewAmount, CountsAreShortenedFromAThousand) {
    struct Case {
        int count;
        const char* text;
    };
    // Zero and negative counts give no text at all. From 1000 on the count is divided by a
    // thousand and keeps up to two decimals without trailing zeros, so 1234 becomes 1.23K, 1500
    // becomes 1.5K and 1000 becomes 1K.
    for (const Case& c : {Case{-3, ""}, Case{0, ""}, Case{1, "x1"}, Case{999, "x999"}, Case{1000, "1K"},
                          Case{1500, "1.5K"}, Case{1234, "1.23K"}, Case{25000, "25K"}})
        EXPECT_EQ(ItemAutoView::AmountText(c.count), c.text) << c.count;
}

/// The icon's template, built in an empty scene.
class ItemAutoViewTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        Atlases::Reload();
        Runtime::ResetActive("Icons");
        view = &Instantiate(*Templates::Get("ui/rewards/item_auto_view").Get<ItemAutoView>());
    }
    void TearDown() override { Runtime::ResetActive(); }
    // The path must exist in the template, as the result of Find is used unchecked. Only the
    // object's own switch is read, not those of its parents.
    bool Shown(const char* path) const { return view->Object().Find(path)->ActiveSelf(); }

    ItemAutoView* view = nullptr;
};

TEST_F(ItemAutoViewTemplate, GearShowsItsDotAndRangeAndAnAmountTakesTheirPlaceAgain) {
    view->Setup(Brackenspire::WeaponType::MachineGun, Rarity::Epic, 3, true);
    EXPECT_EQ(view->rarityMarks.plate->sprite, "ui/kit/frame_epic");
    EXPECT_TRUE(Shown("Dot"));
    EXPECT_TRUE(Shown("Special"));
    EXPECT_TRUE(Shown("Range"));
    EXPECT_EQ(view->rarityMarks.diamond->sprite, "art/icons/rarities/epic_diamond");
    EXPECT_EQ(view->rarityMarks.range->text, "3");
    EXPECT_FALSE(Shown("Amount"));

    // The same view is set up again, so the range and special marks left on by the epic gun have
    // to be switched off here, not merely left alone.
    view->Setup(Brackenspire::WeaponType::MachineGun, Rarity::Rare, 0, false);
    EXPECT_FALSE(Shown("Range")) << "range 0 has no badge";
    EXPECT_FALSE(Shown("Special"));

    view->Setup(Product(Product::Type::Gold, 1500));
    EXPECT_TRUE(Shown("Amount"));
    EXPECT_EQ(view->amount->text, "1.5K");
    EXPECT_FALSE(Shown("Dot"));
    EXPECT_FALSE(Shown("Range"));
    EXPECT_FALSE(view->icon->sprite.empty());

    view->Setup(Brackenspire::Data::Currency(Brackenspire::Data::CurrencyType::Gems, 7));
    EXPECT_EQ(view->amount->text, "x7");
}

}  // namespace
}  // namespace Drovenix::UI
