/*
 * Builds a horizontal strip of chests, keeps the chest at currentChest in the middle and pays out
 * its contents on a claim. Start clones one element per configured chest and places the strip;
 * from then on LateUpdate rescales the elements from their position on screen. ClaimReward asks
 * the player's chest record for permission, starts the slide, shows and grants one drawn reward
 * list, saves, and then raises the static events. The elements listen to OnLevelChestClaimed and
 * reread their own claimed state from the player data, so the menu does not tell them which chest
 * changed.
 */
#include "game/ui/evolution/level_chests_menu.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ui/layout_group.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/shown.h"
#include "game/data/so_system_data.h"
#include "game/data/so_text.h"
#include "game/data/user/rewards/so_level_chests.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/equipment/item_auto_view.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/popup_manager.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<LevelChestsMenu, LevelChestScrollElement>();

// An amount of zero or less hides the counter and leaves its old number in place, so a hidden
// counter may still hold the amount of an earlier chest.
void SetCounter(ItemAutoView* counter, int amount) {
    if (!counter) return;
    counter->Object().SetActive(amount > 0);
    if (amount > 0) counter->SetAmount(amount);
}
}  // namespace

void LevelChestsMenu::Describe(Schema<LevelChestsMenu>& schema) {
    schema.Field("player", &LevelChestsMenu::player)
        .Field("systemData", &LevelChestsMenu::systemData)
        .Field("rectTransform", &LevelChestsMenu::rectTransform)
        .Field("scrollContent", &LevelChestsMenu::scrollContent)
        .Field("elementRect", &LevelChestsMenu::elementRect)
        .Field("horizontalLayout", &LevelChestsMenu::horizontalLayout)
        .Field("scrollElement", &LevelChestsMenu::scrollElement)
        .Field("claimButton", &LevelChestsMenu::claimButton)
        .Field("claimText", &LevelChestsMenu::claimText)
        .Field("goldCounter", &LevelChestsMenu::goldCounter)
        .Field("gemCounter", &LevelChestsMenu::gemCounter)
        .Field("keyCounter", &LevelChestsMenu::keyCounter)
        .Field("specialKeyCounter", &LevelChestsMenu::specialKeyCounter)
        .Field("equipmentCounters", &LevelChestsMenu::equipmentCounters)
        .Field("equipmentIcon", &LevelChestsMenu::equipmentIcon)
        .Field("messages", &LevelChestsMenu::messages)
        .Method("ClaimReward", &LevelChestsMenu::ClaimReward)
        .Method("BackToMenu", &LevelChestsMenu::BackToMenu)
        .Method("UpdateElementSizes", &LevelChestsMenu::UpdateElementSizes);
}

// Null when no player is assigned, so callers test the result before using it.
SOLevelChests* LevelChestsMenu::LevelChests() const { return player ? &player->Data().LevelChests() : nullptr; }

// The distance between the centres of two neighbouring chests: an element 300 wide with a spacing
// of 20 gives 320. A missing model or layout counts as 0.
float LevelChestsMenu::Step() const {
    const eng::RectTransform* model = elementRect.Get();
    const eng::HorizontalLayoutGroup* layout = horizontalLayout.Get();
    return (model ? model->sizeDelta.x : 0) + (layout ? layout->spacing : 0);
}

void LevelChestsMenu::Start() {
    const SOLevelChests* chests = LevelChests();
    if (!chests || !systemData) return;
    if (eng::HorizontalLayoutGroup* layout = horizontalLayout.Get()) {
        const float own = rectTransform ? rectTransform->LocalRect().width : 0;
        const float side = elementRect ? elementRect->sizeDelta.x : 0;
        // Half the menu's width minus half a chest on both sides lets the first and the last chest
        // reach the middle. With a menu 1080 wide and a chest 300 wide that is 540 - 150 = 390; a
        // fraction is cut off.
        const float padding = std::trunc(own / 2 - side / 2);
        layout->padding.left = layout->padding.right = padding;
    }
    if (const LevelChestScrollElement* model = scrollElement.Get(); model && scrollContent)
        for (std::size_t i = 0; i < systemData->LevelChests.size(); ++i) {
            LevelChestScrollElement& made = Instantiate(*model, &scrollContent->Object());
            // The clone is switched on explicitly, so it shows even when the model it was copied
            // from is inactive.
            made.Object().SetActive(true);
            made.Setup(static_cast<int>(i));
            elements.emplace_back(&made);
        }
    // An index below the number of bosses means a chest is still to be claimed; otherwise the
    // track is finished and the else branch below applies.
    currentChest = chests->CurrentBossChestIndex();
    const int count = static_cast<int>(chests->Bosses().size());
    // Hidden only after the loop, because the model serves as the source of the clones and is not
    // itself a chest of the track.
    SetShown(scrollElement, false);
    if (currentChest < count) {
        // Moving the strip left by one step per chest brings the current one to the middle: with a
        // step of 320, chest 3 puts it at -960.
        if (eng::RectTransform* strip = scrollContent.Get()) strip->anchoredPosition.x = -Step() * currentChest;
        SetClaimState();
        UpdateCounters();
    } else {
        // With everything claimed the strip rests on the last chest: 12 bosses give 1 - 12 = -11
        // steps.
        if (eng::RectTransform* strip = scrollContent.Get()) strip->anchoredPosition.x = Step() * (1 - count);
        SetShown(claimButton, false);
        SetShown(claimText, false);
        HideCounters();
    }
}

// Button and message exclude each other: a ready chest shows the button, any other shows the text
// saying what is missing. Call it after each change of currentChest, since both the readiness and
// the message depend on it.
void LevelChestsMenu::SetClaimState() {
    const SOLevelChests* chests = LevelChests();
    const bool ready = chests && chests->IsChestReady(currentChest);
    SetShown(claimButton, ready);
    if (eng::Text* text = claimText.Get()) {
        text->SetText(GetMessageText());
        text->Object().SetActive(!ready);
    }
}

// The strip moves by the claim's slide and settles by its layout: the chests follow it every frame.
void LevelChestsMenu::LateUpdate() { UpdateElementSizes(); }

void LevelChestsMenu::UpdateElementSizes() {
    for (const auto& element : elements)
        if (LevelChestScrollElement* chest = element.Get()) chest->UpdateSize();
}

// Messages repeat every three chests, one per boss of a chapter. Chest 7 takes messages[7 % 3],
// the second one, and chapter 7 / 3 + 1 = 3. Each '0' in the text is a slot for the chapter
// number; the result is built separately, so the zero of chapter 10 is not replaced again. A
// missing message gives an empty string.
std::string LevelChestsMenu::GetMessageText() const {
    const std::size_t at = static_cast<std::size_t>(currentChest % 3);
    if (at >= messages.size() || !messages[at]) return {};
    const std::string chapter = std::to_string(currentChest / 3 + 1);
    std::string text;
    for (char c : SOText::Of(messages[at])) text += c == '0' ? chapter : std::string(1, c);
    return text;
}

void LevelChestsMenu::UpdateCounters() {
    if (!systemData || systemData->LevelChests.empty()) return HideCounters();
    const int last = static_cast<int>(systemData->LevelChests.size()) - 1;
    // The clamp keeps the read inside the list when there are more bosses than configured chests.
    const auto& chest = systemData->LevelChests[static_cast<std::size_t>(std::min(currentChest, last))];
    SetCounter(goldCounter.Get(), chest.gold);
    SetCounter(gemCounter.Get(), chest.stars);
    SetCounter(keyCounter.Get(), chest.keys);
    SetCounter(specialKeyCounter.Get(), chest.specialKeys);
    for (std::size_t i = 0; i < equipmentCounters.size(); ++i) {
        ItemAutoView* counter = equipmentCounters[i].Get();
        if (!counter) continue;
        // Counters without a matching equipment entry are switched off, so nothing remains from a
        // chest that held more pieces.
        const bool shown = i < chest.equipmentItems.size();
        counter->Object().SetActive(shown);
        if (shown) counter->Setup(chest.equipmentItems[i].rarity, equipmentIcon, chest.equipmentItems[i].itemCount);
    }
}

void LevelChestsMenu::HideCounters() {
    for (const Ref<ItemAutoView>* counter : {&goldCounter, &gemCounter, &keyCounter, &specialKeyCounter})
        SetShown(*counter, false);
    for (const auto& counter : equipmentCounters) SetShown(counter, false);
}

// Equipment is drawn at random here, so two calls for the same chest can return different pieces.
// Draw once per claim and pass that list on. An index outside the configured chests gives an empty
// list.
std::vector<LevelChestsMenu::Product> LevelChestsMenu::ChestRewards(int index) const {
    std::vector<Product> rewards;
    if (!systemData || index < 0 || index >= static_cast<int>(systemData->LevelChests.size())) return rewards;
    const auto& chest = systemData->LevelChests[static_cast<std::size_t>(index)];
    if (chest.gold > 0) rewards.emplace_back(Product::Type::Gold, chest.gold);
    // The stars field is paid out as gems, matching gemCounter, which shows the same field.
    if (chest.stars > 0) rewards.emplace_back(Product::Type::Gems, chest.stars);
    if (chest.keys > 0) rewards.emplace_back(Product::Type::Keys, chest.keys);
    if (chest.specialKeys > 0) rewards.emplace_back(Product::Type::SpecialKeys, chest.specialKeys);
    for (std::size_t i = 0; i < chest.equipmentItems.size(); ++i) {
        // The fifth equipment reward is always the same starter weapon, as the track promises.
        if (i == 4) {
            rewards.emplace_back(Brackenspire::WeaponType::NutLauncher, Brackenspire::Data::Rarity::Uncommon, 1, false,
                                 0);
            continue;
        }
        // A reward of several pieces gives that many pieces, one drawn for each.
        const auto& reward = chest.equipmentItems[i];
        // An itemCount of 3 adds three separate products that may differ from each other; a count
        // of 0 adds none.
        for (int n = 0; n < reward.itemCount; ++n) rewards.push_back(Product::GetRandomEquipment(reward.rarity, 1));
    }
    return rewards;
}

void LevelChestsMenu::ShowChestRewardsPopup(std::vector<Product> rewards) {
    Popup& popup = Popups::Get("ChestRewards");
    auto* chest = popup.Object().Get<ChestOpenPopup>();
    // Without the chest component nothing is shown, but the claim still pays out, because granting
    // does not depend on the popup.
    if (!chest) return;
    auto kept = std::make_shared<std::vector<Product>>(std::move(rewards));
    // The handler does nothing when called; its capture is the point. It shares ownership of the
    // list, so the list handed to Setup below outlives this function for as long as the handler is
    // held.
    popup.OnHideFinished.Add(&popup, [kept] {});
    chest->Setup(*kept, true, ChestOpenPopup::ChestType::white, false, true, nullptr);
    if (PopupManager* manager = PopupManager::Instance())
        manager->ShowPopupOnTop(popup);
    else
        popup.Show();
}

// The order matters. ClaimChest comes first as the gate, the rewards are drawn once so that popup
// and profile get the same pieces, and the events fire before currentChest moves on, so a listener
// that reads CurrentChest still sees the claimed one.
void LevelChestsMenu::ClaimReward() {
    SOLevelChests* chests = LevelChests();
    if (!chests || !player) return;
    const int claimed = currentChest;
    // Only a beaten boss's chest opens, even when the button is pressed twice in one frame.
    if (!chests->ClaimChest(claimed)) return;
    if (eng::RectTransform* strip = scrollContent.Get()) {
        // Stops a slide still running, so that two tweens do not write the same position.
        scrollTween.Kill();
        // The callbacks run after this function has returned, when the strip or the menu may be
        // gone. They therefore hold Refs and test them on each use.
        Ref<eng::RectTransform> moving(strip);
        Ref<LevelChestsMenu> self(this);
        const float target = strip->anchoredPosition.x - Step();
        scrollTween = TweenTo<float>(
                          strip, [moving] { return moving ? moving->anchoredPosition.x : 0.f; },
                          [moving](float x) {
                              if (moving) moving->anchoredPosition.x = x;
                          },
                          target, 1.f)
                          .OnComplete([self] {
                              // The counters keep showing the claimed chest during the slide and
                              // change when it ends. By then currentChest has already moved to the
                              // next chest, if there is one.
                              if (self) self->UpdateCounters();
                          });
    }
    std::vector<Product> rewards = ChestRewards(claimed);
    ShowChestRewardsPopup(rewards);
    player->Data().Reward(rewards);
    // Saving after Reward puts the granted contents into the stored profile.
    player->Save();
    OnLevelChestClaimed();
    OnClaimed(claimed);
    // With 12 bosses, claiming chest 10 moves on to 11, while claiming chest 11 hides the controls
    // and returns to the main view.
    if (claimed + 1 < static_cast<int>(chests->Bosses().size())) {
        currentChest = claimed + 1;
        SetClaimState();
    } else {
        SetShown(claimButton, false);
        SetShown(claimText, false);
        Views::Raise("ToMain");
    }
}

void LevelChestsMenu::BackToMenu() { Views::Raise("ToMain"); }

// Chests.

void LevelChestScrollElement::Describe(Schema<LevelChestScrollElement>& schema) {
    schema.Field("rectTransform", &LevelChestScrollElement::rectTransform)
        .Field("levelChests", &LevelChestScrollElement::levelChests)
        .Field("scalableContent", &LevelChestScrollElement::scalableContent)
        .Field("chapterText", &LevelChestScrollElement::chapterText)
        .Field("smallScale", &LevelChestScrollElement::smallScale)
        .Field("chestImage", &LevelChestScrollElement::chestImage)
        .Field("closeSprite", &LevelChestScrollElement::closeSprite)
        .Field("openSprite", &LevelChestScrollElement::openSprite)
        .Field("bossIcon", &LevelChestScrollElement::bossIcon)
        .Field("boss1", &LevelChestScrollElement::boss1)
        .Field("boss2", &LevelChestScrollElement::boss2)
        .Field("boss3", &LevelChestScrollElement::boss3)
        .Field("beacon", &LevelChestScrollElement::beacon);
}

// The event is static and outlives any single chest, so the subscription is tied to the enabled
// state and dropped in OnDisable.
void LevelChestScrollElement::OnEnable() {
    subscriptions += LevelChestsMenu::OnLevelChestClaimed.Subscribe(this, &LevelChestScrollElement::OnChestClaimed);
}

void LevelChestScrollElement::OnDisable() { subscriptions.Clear(); }

// The state is read from the player data and not from the event, so each chest can run this on any
// claim and only the one just opened changes. Without a player the chest shows as closed.
void LevelChestScrollElement::ChooseChestSprite() {
    const bool open = levelChests && levelChests->Data().LevelChests().IsChestClaimed(chestIndex);
    if (eng::Image* image = chestImage.Get()) image->sprite = open ? openSprite : closeSprite;
}

// Compares sprite names, so the answer is meaningful only while openSprite and closeSprite differ.
bool LevelChestScrollElement::ShowsOpen() const {
    const eng::Image* image = chestImage.Get();
    return image && image->sprite == openSprite;
}

// Three bosses make a chapter: chest 5 gives 5 % 3 = 2 and so boss3. The reference points into
// this element and must not outlive it.
const std::string& LevelChestScrollElement::GetBossSprite() const {
    switch (chestIndex % 3) {
        case 0:
            return boss1;
        case 1:
            return boss2;
        default:
            return boss3;
    }
}

void LevelChestScrollElement::Setup(int index) {
    // Set first, because the sprite choices below read chestIndex. Index 7 becomes "LevelChest_8"
    // and "Ch.3", both counted from one.
    chestIndex = level = index;
    Object().SetName("LevelChest_" + std::to_string(index + 1));
    if (eng::Text* text = chapterText.Get()) text->SetText("Ch." + std::to_string(index / 3 + 1));
    ChooseChestSprite();
    if (eng::Image* icon = bossIcon.Get()) icon->sprite = GetBossSprite();
    UpdateSize();
}

void LevelChestScrollElement::OnChestClaimed() { ChooseChestSprite(); }

// Measured across the strip's parent, which spans the screen.
void LevelChestScrollElement::UpdateSize() {
    eng::RectTransform* rect = rectTransform.Get();
    SceneObject* scaled = scalableContent.Get();
    if (!rect || !scaled) return;
    const eng::RectTransform* strip = rect->ParentRect();
    const eng::RectTransform* screen = strip ? strip->ParentRect() : nullptr;
    // Needs two parents, the strip and the area around it; until both exist the size stays as it
    // was.
    if (!screen) return;
    const Rect area = screen->WorldRect();
    const float width = std::round(area.width);
    const float x = rect->WorldRect().Center().x - area.x;
    const float half = std::floor(width / 2);
    const Vec3 one{1, 1, 1};
    // The size grows linearly up to the middle and shrinks after it. At width 1080 and smallScale
    // 0.7, x = 270 gives scale 0.5 and a size of 0.85; x = 540 falls into the else branch with
    // scale 0 and full size. So scale is the progress within the current half, not the size
    // itself.
    if (x < half) {
        scale = half == 0 ? 0 : std::clamp(x / half, 0.f, 1.f);
        scaled->SetLocalScale(smallScale + (one - smallScale) * scale);
    } else {
        // The clamp holds chests beyond the edge at smallScale, and the test for equal widths
        // avoids dividing by zero.
        scale = width == half ? 0 : std::clamp((x - half) / (width - half), 0.f, 1.f);
        scaled->SetLocalScale(one + (smallScale - one) * scale);
    }
}

}  // namespace Drovenix::UI
