/*
 * Drives the equipment screen's widgets in a scene that starts with just a canvas, stepping the
 * runtime by hand instead of waiting for real time. Small widgets are put together in place, by
 * adding components to new objects and wiring their public fields. The backpack comes from its
 * popup instead and lists the shared player data, so that data is filled before the popup is
 * shown. Timed checks count sixty steps as one second. The fixture resets the scene around each
 * test, so no test sees another's objects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/data/so_text.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/ui/equipment/backpack.h"
#include "game/ui/equipment/equipment_item_popup.h"
#include "game/ui/equipment/equipment_menu_controller.h"
#include "game/ui/equipment/label_controller.h"
#include "game/ui/equipment/ui_alert.h"
#include "support/game_content.h"

namespace Drovenix::UI {
namespace {

class EquipmentWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGameContent();
        Atlases::Reload();
        Runtime::ResetActive("Menu");
        canvas = &Runtime::Active().CreateObject("Canvas");
        canvas->Add<Canvas>();
        RectOf(*canvas).Stretch();
    }
    void TearDown() override { Runtime::ResetActive(); }
    // Belongs to the active scene, so it is valid only from SetUp until TearDown resets that
    // scene.
    SceneObject* canvas = nullptr;
};

TEST_F(EquipmentWidgets, TheUpgradeFlashRunsOneStepPerColourAndSettlesOnItsFill) {
    SceneObject& plate = Runtime::Active().CreateObject("Plate", canvas);
    auto& image = plate.Add<Image>();
    auto& effect = plate.Add<EquipmentPopupUpgradeEffect>();
    effect.gradient = &image;
    effect.oneShotFeedbackTime = 0.5f;
    effect.fillColor = Color::Hex(0x3b4466);
    effect.feedbackColors = {Color::Hex(0xffd84a), Color::Hex(0x5ff2d0), Color::Hex(0x58d65c)};
    effect.Show();
    // At 0.5 s a colour, 40 steps are 0.67 s and fall in the second colour, index 1. After 70
    // steps, 1.17 s, the third is showing, and 110 steps, 1.83 s, are past the 1.5 s that three
    // colours take.
    Runtime::Advance(40);
    EXPECT_EQ(effect.feedbackColorIndex, 1);
    Runtime::Advance(30);
    EXPECT_EQ(effect.feedbackColorIndex, 2) << "two steps of half a second";
    Runtime::Advance(40);
    EXPECT_EQ(image.color, effect.fillColor);
    EXPECT_EQ(image.gradientColor, effect.fillColor);
    Input::QueueKey(Key::Space);
    // Ten steps are 0.17 s, well inside the first colour. The colour is checked along with the
    // index because it tells a running flash from one that has settled on its fill.
    Runtime::Advance(10);
    EXPECT_EQ(effect.feedbackColorIndex, 0) << "the space bar plays it again";
    EXPECT_NE(image.color, effect.fillColor);
}

TEST_F(EquipmentWidgets, AnAlertRisesFadesAndStartsOverForANewMessage) {
    SceneObject& alert = Runtime::Active().CreateObject("Alert", canvas);
    auto& group = alert.Add<CanvasGroup>();
    SceneObject& label = Runtime::Active().CreateObject("Text", &alert);
    auto& text = label.Add<Text>();
    auto& shown = alert.Add<UIAlert>();
    shown.canvas = &group;
    shown.info = &text;
    Runtime::Step();
    shown.Show("Not enough gold");
    Runtime::Advance(70);
    EXPECT_NEAR(RectOf(alert).anchoredPosition.y, 250, 1) << "up by its height in a second";
    EXPECT_FLOAT_EQ(group.alpha, 1);
    Runtime::Advance(130);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    // After 200 steps the alert stands raised and transparent, so Show has to put back both the
    // position and the alpha, not just change the text.
    shown.Show("Again");
    Runtime::Step();
    EXPECT_LT(RectOf(alert).anchoredPosition.y, 10);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_EQ(text.text, "Again");
}

TEST_F(EquipmentWidgets, ARowTakesItemsUnderItsContainer) {
    SceneObject& row = Runtime::Active().CreateObject("Row", canvas);
    SceneObject& container = Runtime::Active().CreateObject("Items", &row);
    auto& equipmentRow = row.Add<EquipmentRow>();
    equipmentRow.itemContainer = &container;
    // The item starts under the canvas, so finding it under the container proves that AddItem
    // moved it.
    SceneObject& item = Runtime::Active().CreateObject("Item", canvas);
    equipmentRow.AddItem(item);
    EXPECT_EQ(item.Parent(), &container);
}

TEST_F(EquipmentWidgets, TheBackpackListsWhatIsHeldKeysFirstAndOneInfoAtATime) {
    auto& data = Assets::Load<Brackenspire::Vantorel::SOVantorelPlayer>("data/backend/player").Data();
    data.Reset();
    data.Load();
    // Keys come from the wallet and parts from the inventory, yet both end up as slots. A slot
    // stands for a kind, not a piece: 3 keys and 12 weapon parts make two slots, counting x3 and
    // x12.
    data.Wallet().Set(Brackenspire::Data::CurrencyType::Keys, 3);
    data.Inventory().BodyParts().Set(Brackenspire::Data::BodyPart::Weapon, 12);
    Popup& popup = Popups::Get("Backpack");
    popup.Show();
    Runtime::Advance(30);
    auto& backpack = *popup.Get<BackpackController>();
    std::vector<BackpackSlot*> slots;
    popup.Object().GetAllInChildren(slots);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0]->counter->text, "x3");
    EXPECT_EQ(slots[1]->counter->text, "x12");
    EXPECT_FALSE(backpack.Empty());
    EXPECT_FALSE(backpack.emptyBackpackIcon->ActiveSelf());
    slots[0]->ShowInfo();
    slots[1]->ShowInfo();
    EXPECT_FALSE(slots[0]->infoPanel->ActiveSelf()) << "opening one closes the other";
    EXPECT_TRUE(slots[1]->infoPanel->ActiveSelf());

    // Expects the twelve weapon parts to be gone after the reset; with the keys at 0 as well,
    // nothing is left to list.
    data.Reset();
    data.Load();
    data.Wallet().Set(Brackenspire::Data::CurrencyType::Keys, 0);
    Popup& empty = Popups::Get("Backpack");
    empty.Show();
    Runtime::Advance(30);
    EXPECT_TRUE(empty.Get<BackpackController>()->emptyBackpackIcon->ActiveSelf());
}

TEST_F(EquipmentWidgets, APatternLabelShowsItsTextInPlaceAndFollowsItsChanges) {
    Brackenspire::Data::SOText level;
    level.SetText("5");
    SceneObject& object = Runtime::Active().CreateObject("Label", canvas);
    auto& label = object.Add<Text>();
    // Kept off until the text and the pattern are set, so that the label first becomes active with
    // both in place.
    object.SetActive(false);
    auto& pattern = object.Add<LabelControllerPattern>();
    pattern.text = &level;
    pattern.pattern = "Level {text}";
    object.SetActive(true);
    EXPECT_EQ(label.text, "Level 5");
    level.SetText("6");
    EXPECT_EQ(label.text, "Level 6") << "it follows the text download";
    // Both places take the new text, and the {text} it brings along stays literal. Replacing again
    // in the result would find a new placeholder each time and never finish.
    pattern.pattern = "{text} of {text}";
    pattern.SetText("x{text}");
    EXPECT_EQ(label.text, "x{text} of x{text}") << "a replacement is not read again";
    // The text asset is a local that dies with this body, before TearDown clears the scene, so the
    // label that follows it is switched off first.
    object.SetActive(false);
}

}  // namespace
}  // namespace Drovenix::UI
