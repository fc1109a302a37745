/*
 * Shows one piece of gear in detail and carries out levelling, equipping and recycling on it.
 * Setup hands the tile to Open, which fills the widgets and stores the prices that the level-up
 * buttons later charge. Each change then runs in a set order: the record, the wallet and parts,
 * the popup's own texts, the tile, the listeners, and the save at the end. Prices and
 * affordability are worked out from the current level and holdings, so UpdatePointsAndPrice has to
 * follow each change to them. A small effect class flashes an image through a list of colours
 * after a level-up.
 */
#include "game/ui/equipment/equipment_item_popup.h"

#include <fmt/format.h>

#include "engine/ui/canvas.h"
#include "engine/ui/popup.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/so_text.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/pasives/gear_pasive_controller.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/equipment/equipment_menu_controller.h"
#include "game/ui/equipment/equipment_recycle_popup.h"
#include "game/ui/equipment/ui_alert.h"
#include "game/ui/kit/labels.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/popup_manager.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<EquipmentItemPopup, EquipmentPopupUpgradeEffect>();

// The body part's numeric value is the index, so the sprite lists have to follow the order of the
// enum. A part past the end of the list gives the empty string, which is static because the
// function returns a reference.
const std::string& SpriteOf(const std::vector<std::string>& sprites, Brackenspire::Data::BodyPart part) {
    static const std::string none;
    const auto index = static_cast<std::size_t>(part);
    return index < sprites.size() ? sprites[index] : none;
}

void SetAlpha(const Ref<eng::CanvasGroup>& group, float alpha) {
    if (eng::CanvasGroup* shown = group.Get()) shown->alpha = alpha;
}

// Shortens large holdings to one decimal: 9999 stays "9999", 12345 becomes "12.3K" and 2500000
// becomes "2.5M". The result is for display; the affordability checks use the full numbers.
std::string Holding(int owned) {
    if (owned < 10000) return std::to_string(owned);
    if (owned < 1000000) return fmt::format("{:.1f}K", owned / 1000.0);
    return fmt::format("{:.1f}M", owned / 1000000.0);
}
}  // namespace

void EquipmentPopupUpgradeEffect::Describe(Schema<EquipmentPopupUpgradeEffect>& schema) {
    schema.Field("oneShotFeedbackTime", &EquipmentPopupUpgradeEffect::oneShotFeedbackTime)
        .Field("gradient", &EquipmentPopupUpgradeEffect::gradient)
        .Field("fillColor", &EquipmentPopupUpgradeEffect::fillColor)
        .Field("feedbackColors", &EquipmentPopupUpgradeEffect::feedbackColors)
        .Method("Show", &EquipmentPopupUpgradeEffect::Show);
}

// The space bar replays the flash: a hook for trying colours on the desktop.
void EquipmentPopupUpgradeEffect::OnEnable() {
    subscriptions += Input::OnKey.Subscribe(this, &EquipmentPopupUpgradeEffect::HandleKey);
}
void EquipmentPopupUpgradeEffect::OnDisable() { subscriptions.Clear(); }
void EquipmentPopupUpgradeEffect::HandleKey(eng::Key key) {
    if (key == eng::Key::Space) Show();
}

// Starts over from the first colour, even in the middle of a flash. Killing both tweens first
// keeps an old step from completing and pushing the index on. The check for an empty list also
// protects the modulo in BeginStep from dividing by zero.
void EquipmentPopupUpgradeEffect::Show() {
    tween1.Kill();
    tween2.Kill();
    feedbackColorIndex = 0;
    if (feedbackColors.empty() || !gradient) return;
    BeginStep();
}

// Moves the image's two colours at once, with the main colour one place ahead of the gradient
// colour. With three feedback colours, the main colour heads for entries 1, 2 and 0 while the
// gradient heads for 0, 1 and 2. The modulo wraps the last step back to the first entry. Each step
// takes oneShotFeedbackTime, so the three last three times that long.
void EquipmentPopupUpgradeEffect::BeginStep() {
    const std::size_t count = feedbackColors.size();
    const std::size_t index = static_cast<std::size_t>(feedbackColorIndex);
    // The lambdas hold their own copy of the reference and test it on each call, so the image may
    // go away while a tween still runs.
    Ref<eng::Image> graphic(gradient);
    tween1 = ColorTo(
                 this, [graphic] { return graphic ? graphic->color : Color::White(); },
                 [graphic](Color color) {
                     if (graphic) graphic->color = color;
                 },
                 feedbackColors[(index + 1) % count], oneShotFeedbackTime)
                 .OnComplete([this] { OnComplete(); });
    // Has no completion handler: the first tween alone leads to the next step, so the index goes
    // up once per pair.
    tween2 = ColorTo(
        this, [graphic] { return graphic ? graphic->gradientColor : Color::White(); },
        [graphic](Color color) {
            if (graphic) graphic->gradientColor = color;
        },
        feedbackColors[index], oneShotFeedbackTime);
}

void EquipmentPopupUpgradeEffect::OnComplete() {
    ++feedbackColorIndex;
    if (feedbackColorIndex < static_cast<int>(feedbackColors.size())) {
        BeginStep();
        return;
    }
    tween1.Kill();
    tween2.Kill();
    // Both colours end on fillColor, which leaves the image in one flat colour after the last
    // step.
    if (eng::Image* graphic = gradient.Get()) graphic->color = graphic->gradientColor = fillColor;
}

void EquipmentItemPopup::Describe(Schema<EquipmentItemPopup>& schema) {
    schema.Field("EquipButtonTransform", &EquipmentItemPopup::EquipButtonTransform)
        .Field("raririties", &EquipmentItemPopup::raririties)
        .Field("popup", &EquipmentItemPopup::popup)
        .Field("rarityTag", &EquipmentItemPopup::rarityTag)
        .Field("itemName", &EquipmentItemPopup::itemName)
        .Field("itemLevel", &EquipmentItemPopup::itemLevel)
        .Field("itemPoints", &EquipmentItemPopup::itemPoints)
        .Field("itemPointsType", &EquipmentItemPopup::itemPointsType)
        .Field("itemDescription", &EquipmentItemPopup::itemDescription)
        .Field("goldCostText", &EquipmentItemPopup::goldCostText)
        .Field("partsCostText", &EquipmentItemPopup::partsCostText)
        .Field("equipButtonText", &EquipmentItemPopup::equipButtonText)
        .Field("effectsText", &EquipmentItemPopup::effectsText)
        .Field("effectsIcon", &EquipmentItemPopup::effectsIcon)
        .Field("pasives", &EquipmentItemPopup::pasives)
        .Field("rarityTagImage", &EquipmentItemPopup::rarityTagImage)
        .Field("itemBackImage", &EquipmentItemPopup::itemBackImage)
        .Field("itemImage", &EquipmentItemPopup::itemImage)
        .Field("typeImage", &EquipmentItemPopup::typeImage)
        .Field("bodyCostImage", &EquipmentItemPopup::bodyCostImage)
        .Field("circleIcon", &EquipmentItemPopup::circleIcon)
        .Field("bodyPartImage", &EquipmentItemPopup::bodyPartImage)
        .Field("healthSprite", &EquipmentItemPopup::healthSprite)
        .Field("attackSprite", &EquipmentItemPopup::attackSprite)
        .Field("levelUpButton", &EquipmentItemPopup::levelUpButton)
        .Field("fullLevelUpButton", &EquipmentItemPopup::fullLevelUpButton)
        .Field("recycleButton", &EquipmentItemPopup::recycleButton)
        .Field("levelUpCanvasGroup", &EquipmentItemPopup::levelUpCanvasGroup)
        .Field("LevelUpMaxCanvasGroup", &EquipmentItemPopup::LevelUpMaxCanvasGroup)
        .Field("RecycleCanvasGroup", &EquipmentItemPopup::RecycleCanvasGroup)
        .Field("bodyIconSprites", &EquipmentItemPopup::bodyIconSprites)
        .Field("bodyPartSprites", &EquipmentItemPopup::bodyPartSprites)
        .Field("costContainer", &EquipmentItemPopup::costContainer)
        .Field("maxLevelText", &EquipmentItemPopup::maxLevelText)
        .Field("omegaIcon", &EquipmentItemPopup::omegaIcon)
        .Field("shopAlert", &EquipmentItemPopup::shopAlert)
        .Field("levelUpgradeEffect", &EquipmentItemPopup::levelUpgradeEffect)
        .Field("statsUpgradeEffect", &EquipmentItemPopup::statsUpgradeEffect)
        .Field("atk", &EquipmentItemPopup::atk)
        .Field("hp", &EquipmentItemPopup::hp)
        .Field("level", &EquipmentItemPopup::level)
        .Field("equip", &EquipmentItemPopup::equip)
        .Field("unequip", &EquipmentItemPopup::unequip)
        .Field("notMaterials", &EquipmentItemPopup::notMaterials)
        .Method("LevelUp", &EquipmentItemPopup::LevelUp)
        .Method("LevelUpMax", &EquipmentItemPopup::LevelUpMax)
        .Method("EquipAndUnequip", &EquipmentItemPopup::EquipAndUnequip)
        .Method("OpenRecyclePopup", &EquipmentItemPopup::OpenRecyclePopup);
}

// Gives null before Open has stored a controller, or while that controller has no user data. Gold
// and GetUserParts then count as 0, so a missing profile reads as owning nothing.
Brackenspire::Data::User::SOUserData* EquipmentItemPopup::Profile() const {
    return controller && controller->HasUserData() ? &controller->UserData() : nullptr;
}

int EquipmentItemPopup::Gold() const {
    const auto* profile = Profile();
    return profile ? profile->Wallet().Get(CurrencyType::Gold) : 0;
}

int EquipmentItemPopup::Level() const {
    if (weaponUserData) return weaponUserData->Level();
    return itemUserData ? itemUserData->Level() : 0;
}

int EquipmentItemPopup::RarityRange() const {
    if (weaponUserData) return weaponUserData->RarityRange();
    return itemUserData ? itemUserData->RarityRange() : 0;
}

EquipmentItemPopup::GearCategory EquipmentItemPopup::Category() const {
    return itemData ? itemData->GetCategory() : GearCategory::Damage;
}

void EquipmentItemPopup::Setup(EquipmentMenuController& owner, EquipmentItem_Equipment& tile) {
    itemData = tile.Data;
    itemUserData = tile.UserData;
    Open(owner, tile);
}

void EquipmentItemPopup::Setup(EquipmentMenuController& owner, EquipmentItem_Weapon& tile) {
    weaponData = tile.Data;
    weaponUserData = tile.UserData;
    Open(owner, tile);
}

template <class Tile>
void EquipmentItemPopup::Open(EquipmentMenuController& owner, Tile& tile) {
    controller = &owner;
    item = &tile;
    itemRef = &tile;
    // A tile that has not been set up stops here, before any widget is written and before
    // OnPopupOpen is raised.
    if (!tile.Data || !tile.UserData) return;
    const auto& record = *tile.UserData;
    const RarityData* entry = tile.Entry();
    // Has to be set before UpdatePointsAndPrice below, which counts the parts owned for this body
    // part.
    part = tile.Data->GetPart();
    Picture(bodyPartImage, SpriteOf(bodyIconSprites, part));
    Picture(bodyCostImage, SpriteOf(bodyPartSprites, part));
    if (raririties) {
        Picture(itemBackImage, raririties->GetImage(record.Rarity()));
        Picture(circleIcon, raririties->GetDotImage(record.Rarity()));
        Write(rarityTag, raririties->GetName(record.Rarity()));
        const Color color = raririties->GetColor(record.Rarity());
        if (eng::Image* tag = rarityTagImage.Get()) tag->color = color;
        // The tag's text takes a darker shade of its background: each channel loses 0.5 and stops
        // at 0, so 0.8 becomes 0.3 and 0.4 becomes 0. Alpha is kept.
        if (eng::Text* tag = rarityTag.Get())
            tag->color = Color{std::max(0.f, color.r - 0.5f), std::max(0.f, color.g - 0.5f),
                               std::max(0.f, color.b - 0.5f), color.a};
    }
    SetShown(omegaIcon, tile.Data->Special());
    const bool life = !weaponData && Category() == GearCategory::Life;
    Write(itemPointsType, SOText::Of(life ? hp : atk));
    Write(itemName, entry ? SOText::Of(entry->Name()) : std::string());
    // UpdateItemLevel prints maxLevel, so the new maximum has to be worked out first or the text
    // would show the previous piece's.
    RecomputeMaxLevel();
    UpdateItemLevel();
    Write(itemDescription, entry ? SOText::Of(entry->Description()) : std::string());
    Write(effectsText, entry ? SOText::Of(entry->PasiveDescription()) : std::string());
    ShowPasiveIcon(entry);
    Write(equipButtonText, SOText::Of(record.Equiped() ? unequip : equip));
    Picture(itemImage, entry ? entry->Image() : std::string());
    Picture(typeImage, life ? healthSprite : attackSprite);
    UpdateRecycleState(record.Level(), record.RarityRange());
    UpdatePointsAndPrice();
    OnPopupOpen(*this);
}

// Pictures the first passive of the rarity entry, whatever else the list holds. The test for an
// empty list has to come before front(), which is undefined on an empty vector. The icon is hidden
// when there is no passive, no match in the catalogue or no picture name.
void EquipmentItemPopup::ShowPasiveIcon(const RarityData* entry) {
    const Brackenspire::Pasives::SOGearPasive* ability =
        entry && pasives && !entry->Pasive().empty() ? pasives->GetPasive(entry->Pasive().front().Type()) : nullptr;
    Picture(effectsIcon, ability ? ability->Icon : std::string());
    SetShown(effectsIcon, ability && !ability->Icon.empty());
}

// Weapons count the levels of their range, equipment the entries of its open table: the same number.
void EquipmentItemPopup::RecomputeMaxLevel() { maxLevel = item ? item->GetMaxLevel() : 0; }

// The button is there when there is something to give back: a level above 0 or an opened range.
// The fading depends on the button's interactable state and not on the level.
void EquipmentItemPopup::UpdateRecycleState(int levelNow, int rarityRange) {
    eng::Button* button = recycleButton.Get();
    if (!button) return;
    button->Object().SetActive(levelNow > 0 || rarityRange > 0);
    SetAlpha(RecycleCanvasGroup, button->Interactable() ? 1.f : 0.5f);
}

int EquipmentItemPopup::GetUserParts() const {
    const auto* profile = Profile();
    return profile ? profile->Inventory().BodyParts().Get(part) : 0;
}

void EquipmentItemPopup::UpdateUserParts(int price) {
    if (auto* profile = Profile()) profile->Inventory().BodyParts().Substract(part, price);
}

// Writes what is owned against the price, and colours the owned part red when it falls short.
// Owning 12345 against a price of 800 gives "12.3K/800". The price is written in full, and an
// exact match counts as enough.
std::string EquipmentItemPopup::CostText(int owned, int price) {
    if (owned < price) return fmt::format("<color=red>{}</color>/{}", Holding(owned), price);
    return fmt::format("{}/{}", Holding(owned), price);
}

std::string EquipmentItemPopup::GetGoldCostText() const {
    return CostText(Gold(), levelUpdatePrice ? levelUpdatePrice->Gold : 0);
}

std::string EquipmentItemPopup::GetpartsCostText() const {
    return CostText(GetUserParts(), levelUpdatePrice ? levelUpdatePrice->Parts : 0);
}

// Refreshes the points, both stored prices and the buttons from the current level and holdings.
// LevelUp and LevelUpMax charge the prices stored here, so this has to run after the level, gold
// or parts change.
void EquipmentItemPopup::UpdatePointsAndPrice() {
    if (!item) return;
    Write(itemPoints, fmt::format("{}", item->GetPoints()));
    // The price of the next level, which is missing once the top level is reached. That alone
    // decides whether the buttons or the maximum-level text are shown.
    levelUpdatePrice = item->GetLevelUpdatePrice(Level() + 1);
    // Covers as many further levels as the current gold and parts can pay for, so it can be
    // missing while the single-level price exists.
    fullLevelUpdatePrice = item->GetFullUpdatePrice(Level() + 1, Gold(), GetUserParts());
    const bool open = levelUpdatePrice.has_value();
    if (open) {
        Write(goldCostText, GetGoldCostText());
        Write(partsCostText, GetpartsCostText());
    } else {
        Write(goldCostText, "-");
        Write(partsCostText, "-");
    }
    // The buttons stay usable when the player can't afford a level, because LevelUp and LevelUpMax
    // answer such a tap with an alert. They go away when no level is left.
    for (const Ref<eng::Button>* button : {&levelUpButton, &fullLevelUpButton})
        if (eng::Button* shown = button->Get()) {
            shown->SetInteractable(open);
            shown->Object().SetActive(open);
        }
    // A piece recycled from its last level is levelled again: the buttons come back whole.
    SetAlpha(levelUpCanvasGroup, open ? 1.f : 0.5f);
    SetAlpha(LevelUpMaxCanvasGroup, open ? 1.f : 0.5f);
    SetShown(costContainer, open);
    SetShown(maxLevelText, !open);
}

// One form for every piece, on opening and after each level-up: "Level: 3/10".
void EquipmentItemPopup::UpdateItemLevel() {
    Write(itemLevel, fmt::format("{}: {}/{}", SOText::Of(level), Level() + 1, maxLevel));
}

void EquipmentItemPopup::RecordLevelUp(int count) {
    if (weaponUserData) weaponUserData->LevelUp(count);
    if (itemUserData) itemUserData->LevelUp(count);
}

void EquipmentItemPopup::RecordResetLevel() {
    if (weaponUserData) weaponUserData->ResetLevel();
    if (itemUserData) itemUserData->ResetLevel();
}

void EquipmentItemPopup::RecordResetRange() {
    if (weaponUserData) weaponUserData->ResetRarityRange();
    if (itemUserData) itemUserData->ResetRarityRange();
}

void EquipmentItemPopup::LevelUp() {
    // No stored price means that the piece is at its top level or that nothing is open, so the tap
    // does nothing, not even an alert.
    if (!item || !levelUpdatePrice) return;
    if (Gold() < levelUpdatePrice->Gold || GetUserParts() < levelUpdatePrice->Parts) {
        if (UIAlert* alert = shopAlert.Get()) alert->Show(SOText::Of(notMaterials));
        return;
    }
    // A copy, because UpdatePointsAndPrice below replaces the stored price with that of the
    // following level.
    const ProgressionPrice price = *levelUpdatePrice;
    RecordLevelUp(1);
    UpdateRecycleState(Level(), RarityRange());
    // Raised after the record has its new level but before the payment, so listeners get the new
    // level as an argument while the wallet still holds the old amount.
    OnUpgraded(part, Category(), price.Gold, Level());
    if (auto* profile = Profile()) profile->Wallet().Substract(CurrencyType::Gold, price.Gold);
    UpdateUserParts(price.Parts);
    // Runs after both payments, since the next prices and the owned amounts in the cost texts are
    // read from the wallet and the inventory.
    UpdatePointsAndPrice();
    UpdateItemLevel();
    AfterLevelUp();
}

// Charges the total for all levels the player could afford when prices were last worked out, and
// raises the record by that many at once. OnUpgraded is raised once with the whole gold sum and
// the final level, not once per level.
void EquipmentItemPopup::LevelUpMax() {
    if (!item || !levelUpdatePrice) return;
    if (Gold() < levelUpdatePrice->Gold || GetUserParts() < levelUpdatePrice->Parts || !fullLevelUpdatePrice) {
        if (UIAlert* alert = shopAlert.Get()) alert->Show(SOText::Of(notMaterials));
        return;
    }
    const ProgressionPrice price = *fullLevelUpdatePrice;
    RecordLevelUp(price.LevelCount);
    UpdateRecycleState(Level(), RarityRange());
    OnUpgraded(part, Category(), price.Gold, Level());
    if (auto* profile = Profile()) profile->Wallet().Substract(CurrencyType::Gold, price.Gold);
    UpdateUserParts(price.Parts);
    UpdateItemLevel();
    UpdatePointsAndPrice();
    AfterLevelUp();
}

// Both level-ups report the levels reached against the levels there are, so
// the missions that count pieces brought to the top see them.
void EquipmentItemPopup::AfterLevelUp() {
    if (auto* effect = levelUpgradeEffect.Get()) effect->Show();
    if (auto* effect = statsUpgradeEffect.Get()) effect->Show();
    // The tile redraws from the record it shares with this popup, so it needs no new values, just
    // the call after the record and the wallet have changed.
    if (EquipmentItem* tile = itemRef.Get()) {
        tile->UpdateLevel();
        tile->UpdateUpgradeArrow();
    }
    // Reports the level as shown, counted from 1, so a piece at its top sends two equal numbers,
    // such as 10 and 10. Enabled tiles listen too and recheck their arrows against the reduced
    // holdings.
    OnItemUpgraded(Level() + 1, item ? item->GetMaxLevel() : 0);
    if (controller) {
        controller->RefreshParts();
        controller->UpdateDamageAndLife();
        // Saved last, so that whatever the listeners of the event above changed in the profile
        // goes into the same save.
        controller->SaveProfile();
    }
}

// Switches the piece between equipped and not. The flag on the tile and its record is set before
// the controller is told, so the controller finds the new state when it is called.
void EquipmentItemPopup::EquipAndUnequip() {
    EquipmentItem* tile = itemRef.Get();
    if (!tile || !controller) return;
    if (tile->Equiped()) {
        tile->SetEquiped(false);
        controller->UnEquip(*tile);
    } else {
        // A body part holds one piece at a time, so the tile selected there is released first and
        // loses its arrow. The comparison with the tile itself keeps it from being unequipped just
        // before it is equipped.
        if (EquipmentItem* old = controller->SelectedItems()[tile->Part()].Get(); old && old != tile) {
            old->SetEquiped(false);
            old->UpdateUpgradeArrow();
        }
        tile->SetEquiped(true);
        controller->Equip(*tile);
    }
    tile->UpdateUpgradeArrow();
    Write(equipButtonText, SOText::Of(tile->Equiped() ? unequip : equip));
}

void EquipmentItemPopup::OpenRecyclePopup() {
    EquipmentItem* tile = itemRef.Get();
    if (!tile) return;
    Popup& shown = Popups::Get("EquipmentRecyclePopup");
    if (auto* recycle = shown.Object().Get<EquipmentRecyclePopup>()) {
        if (weaponData)
            recycle->Setup(*this, static_cast<EquipmentItem_Weapon&>(*tile));
        else
            recycle->Setup(*this, static_cast<EquipmentItem_Equipment&>(*tile));
    }
    shown.Show();
}

// Takes the piece back to its first level and refunds what was spent. A null wildcardPrice leaves
// the rarity range as it is; otherwise the range is reset too and the listed wildcards are
// returned. Without a tile or a profile nothing happens, as there would be nowhere to put the
// refund.
void EquipmentItemPopup::Recycle(const std::vector<WildcardUserData>* wildcardPrice) {
    EquipmentItem* tile = itemRef.Get();
    auto* profile = Profile();
    if (!tile || !profile) return;
    std::optional<ProgressionPrice> price;
    // A piece at level 0 has no levels to refund, so price stays empty and the gold and parts
    // steps are skipped. Wildcards can still be returned further down.
    if (Level() >= 1) {
        // The refund and the event both need the old level, so they come before RecordResetLevel.
        // Afterwards Level() would be 0 and the sum would cover just the first entry.
        price = tile->GetRecyclePrice(Level());
        OnRecycled(part, Category(), price ? price->Gold : 0, Level());
        RecordResetLevel();
        if (wildcardPrice) RecordResetRange();
        if (eng::Button* button = recycleButton.Get()) button->Object().SetActive(false);
    }
    // This also rechecks the tile's arrow, but the refund is not in the wallet yet, so the arrow
    // is updated again near the end.
    tile->ResetLevelProgress();
    SetAlpha(RecycleCanvasGroup, 0.5f);
    if (price) {
        profile->Wallet().Add(CurrencyType::Gold, price->Gold);
        profile->Inventory().BodyParts().Add(part, price->Parts);
    }
    if (wildcardPrice) {
        tile->ResetRarityProgress();
        for (const WildcardUserData& entry : *wildcardPrice) {
            WildcardUserData* owned = nullptr;
            // Looks for a stack of the same rarity and body part to add to, so returned wildcards
            // join what is owned. A new record, copied from the entry, is added to the inventory
            // when none matches.
            for (WildcardUserData* stack : profile->Inventory().Wildcards())
                if (stack->Rarity() == entry.Rarity() && stack->Part() == entry.Part()) {
                    owned = stack;
                    break;
                }
            if (owned)
                owned->Add(entry.Count());
            else
                profile->Inventory().Add(std::make_unique<WildcardUserData>(entry));
        }
        UpdateRecycleState(Level(), RarityRange());
    }
    // A reset range opens fewer levels: the top moves with it.
    RecomputeMaxLevel();
    Popup& shown = Popups::Get("ChestRewards");
    // GenerateRewards returns a temporary, which selects the Setup overload that keeps the list
    // itself. The other one takes a reference, and the list would be gone by the time the icons
    // are made.
    if (auto* rewards = shown.Object().Get<ChestOpenPopup>())
        rewards->Setup(GenerateRewards(price, part, wildcardPrice), false, ChestOpenPopup::ChestType::blue, false,
                       true);
    if (PopupManager* manager = PopupManager::Instance())
        manager->ShowPopupOnTop(shown);
    else
        shown.Show();
    // These texts wait until the level, range, maximum and holdings are all final. The next price
    // is then that of level 1, compared with a balance that includes the refund.
    UpdateItemLevel();
    UpdatePointsAndPrice();
    tile->UpdateLevel();
    tile->UpdateUpgradeArrow();
    if (controller) {
        controller->RefreshParts();
        controller->RefreshWildcards();
        controller->UpdateDamageAndLife();
    }
    OnItemRecycled();
    // After the counters that listen have moved, so that they are stored with it.
    if (controller) controller->SaveProfile();
}

// Lists what Recycle gives back, in the order gold, parts, wildcards. Zero amounts of gold or
// parts are left out: a refund of 600 gold and 0 parts with one wildcard entry makes two rewards.
// With no price and no wildcards the list is empty.
std::vector<EquipmentItemPopup::Product> EquipmentItemPopup::GenerateRewards(
    const std::optional<ProgressionPrice>& price, BodyPart bodyPart,
    const std::vector<WildcardUserData>* wildcardPrice) {
    std::vector<Product> rewards;
    if (price) {
        if (price->Gold > 0) rewards.emplace_back(Product::Type::Gold, price->Gold);
        if (price->Parts > 0) rewards.emplace_back(bodyPart, price->Parts);
    }
    if (wildcardPrice)
        for (const WildcardUserData& entry : *wildcardPrice)
            rewards.emplace_back(entry.Rarity(), entry.Part(), entry.Count());
    return rewards;
}

}  // namespace Drovenix::UI
