/*
 * Fills the two tabs of the recycle popup with small tiles and passes the player's choice back to
 * the gear popup. Each Setup overload only stores a closure and Start runs it once, so Setup has
 * to come before Start. Build reads the refund, makes the tiles of the level tab, clones finished
 * ones for the rarity tab and leaves the wildcard refund in wildcardPrice. RecycleRarity later
 * hands over that same list, so the wildcards passed on are the ones previewed. The recycling
 * itself is left to the owner's Recycle.
 */
#include "game/ui/equipment/equipment_recycle_popup.h"

#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/catalogues/so_body_parts.h"
#include "game/data/catalogues/so_gear.h"
#include "game/ui/equipment/equipment_item.h"
#include "game/ui/equipment/equipment_item_popup.h"
#include "game/ui/forge/so_forge_recipes.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<EquipmentRecyclePopup, EquipmentRecycleItem>();

// Looks a sprite up by the number of the body part, so the lists must follow the order of that
// enum. A part beyond the end of the list gives the empty string, which is static because the
// function returns a reference.
const std::string& SpriteOf(const std::vector<std::string>& sprites, Brackenspire::Data::BodyPart part) {
    static const std::string none;
    const auto index = static_cast<std::size_t>(part);
    return index < sprites.size() ? sprites[index] : none;
}

void Rebuild(const Ref<SceneObject>& container) {
    if (SceneObject* shown = container.Get()) LayoutRebuilder::RebuildNow(RectOf(*shown));
}
}  // namespace

// The names are plain strings, so the compiler can't tell when one no longer fits its member.
void EquipmentRecycleItem::Describe(Schema<EquipmentRecycleItem>& schema) {
    schema.Field("background", &EquipmentRecycleItem::background)
        .Field("diamond", &EquipmentRecycleItem::diamond)
        .Field("circleImage", &EquipmentRecycleItem::circleImage)
        .Field("circleIcon", &EquipmentRecycleItem::circleIcon)
        .Field("image", &EquipmentRecycleItem::image)
        .Field("wildCardImage", &EquipmentRecycleItem::wildCardImage)
        .Field("counter", &EquipmentRecycleItem::counter)
        .Field("level", &EquipmentRecycleItem::level)
        .Field("rangeText", &EquipmentRecycleItem::rangeText)
        .Field("rangeFrame", &EquipmentRecycleItem::rangeFrame);
}

// Meant for a fresh copy of the prefab: several branches only switch things on or only switch them
// off, and whatever they don't touch keeps the state it was copied with. Zero or an empty string
// means that the tile has no such part.
void EquipmentRecycleItem::Setup(const std::string& backgroundSprite, const std::string& diamondSprite,
                                 const std::string& picture, int count, int levelNow, int rarityRange,
                                 const std::string& circleSprite, const std::string& circleIconSprite,
                                 bool isWildcard) {
    if (eng::Image* shown = background.Get()) shown->sprite = backgroundSprite;
    if (eng::Image* shown = diamond.Get()) shown->sprite = diamondSprite;
    // A count of 30 reads "x30"; a count of 0 clears the text.
    if (eng::Text* shown = counter.Get()) shown->SetText(count != 0 ? "x" + std::to_string(count) : std::string());
    // Levels are stored from zero and shown from one: 4 reads "Lv.5", while a piece still at level
    // 0 gets no label.
    if (eng::Text* shown = level.Get())
        shown->SetText(levelNow != 0 ? "Lv." + std::to_string(levelNow + 1) : std::string());
    if (picture.empty()) {
        SetShown(image, false);
    } else if (isWildcard) {
        // A wildcard has an image object of its own, so the plain one is hidden to keep the two
        // from showing together.
        SetShown(image, false);
        SetShown(wildCardImage, true);
        if (eng::Image* shown = wildCardImage.Get()) shown->sprite = picture;
    } else if (eng::Image* shown = image.Get()) {
        shown->sprite = picture;
    }
    if (circleSprite.empty()) {
        SetShown(circleImage, false);
    } else {
        if (eng::Image* shown = circleImage.Get()) shown->sprite = circleSprite;
        if (eng::Image* shown = circleIcon.Get()) shown->sprite = circleIconSprite;
    }
    // A range below 1 changes nothing here, so the frame and the diamond stay as the prefab has
    // them.
    if (rarityRange >= 1) {
        SetShown(rangeFrame, true);
        if (eng::Text* shown = rangeText.Get()) shown->SetText(std::to_string(rarityRange));
        SetShown(diamond, true);
    }
}

void EquipmentRecycleItem::HideLevelText() { SetShown(level, false); }

void EquipmentRecycleItem::HideRarityRange() {
    SetShown(rangeFrame, false);
    // Hides the parent of the text, not just the text, so whatever else sits under that parent
    // goes with it.
    if (eng::Text* shown = rangeText.Get()) SetShown(shown->Object().Parent(), false);
}

void EquipmentRecyclePopup::TabData::Describe(Schema<TabData>& schema) {
    schema.Field("image", &TabData::image)
        .Field("button", &TabData::button)
        .Field("text", &TabData::text)
        .Field("content", &TabData::content);
}

// The private members are left out on purpose of the schema's scope: they hold run-time state that
// Setup and Build fill in.
void EquipmentRecyclePopup::Describe(Schema<EquipmentRecyclePopup>& schema) {
    schema.Field("itemPrefab", &EquipmentRecyclePopup::itemPrefab)
        .Field("raririties", &EquipmentRecyclePopup::raririties)
        .Field("recipes", &EquipmentRecyclePopup::recipes)
        .Field("wildcards", &EquipmentRecyclePopup::wildcards)
        .Field("tabs", &EquipmentRecyclePopup::tabs)
        .Field("bodyIconSprites", &EquipmentRecyclePopup::bodyIconSprites)
        .Field("bodyPartSprites", &EquipmentRecyclePopup::bodyPartSprites)
        .Field("goldSprite", &EquipmentRecyclePopup::goldSprite)
        .Field("levelRecycleSlot", &EquipmentRecyclePopup::levelRecycleSlot)
        .Field("levelComponentsContainer", &EquipmentRecyclePopup::levelComponentsContainer)
        .Field("rarityRecycleSlot", &EquipmentRecyclePopup::rarityRecycleSlot)
        .Field("rarityComponentsContainer", &EquipmentRecyclePopup::rarityComponentsContainer)
        .Field("recycleLevelButton", &EquipmentRecyclePopup::recycleLevelButton)
        .Field("recycleRarityButton", &EquipmentRecyclePopup::recycleRarityButton)
        .Field("noLevelDowngradeText", &EquipmentRecyclePopup::noLevelDowngradeText)
        .Field("noRarityDowngradeText", &EquipmentRecyclePopup::noRarityDowngradeText)
        .Field("popup", &EquipmentRecyclePopup::popup)
        .Field("tabColor", &EquipmentRecyclePopup::tabColor)
        .Field("tabDisabledColor", &EquipmentRecyclePopup::tabDisabledColor)
        .Method("SetActiveTab", &EquipmentRecyclePopup::SetActiveTab)
        .Method("RecycleLevel", &EquipmentRecyclePopup::RecycleLevel)
        .Method("RecycleRarity", &EquipmentRecyclePopup::RecycleRarity);
}

// Tiles are made once the popup stands in an active tree: copies made while
// it is held would not be drawn.
void EquipmentRecyclePopup::Start() {
    if (build) build();
    // Dropping the closure keeps the tiles from being built twice and lets go of the reference to
    // the piece.
    build = nullptr;
    SetActiveTab(0);
}

void EquipmentRecyclePopup::Setup(EquipmentItemPopup& owner, EquipmentItem_Weapon& tile) {
    itemPopup = &owner;
    // The closure runs later, in Start, so it holds references and tests both again there; if
    // either is gone, nothing is built.
    Ref<EquipmentItem> piece(&tile);
    build = [this, piece] {
        if (EquipmentItemPopup* shown = itemPopup.Get(); shown && piece)
            Build(*shown, *piece, Brackenspire::Data::BodyPart::Weapon, true);
    };
}

void EquipmentRecyclePopup::Setup(EquipmentItemPopup& owner, EquipmentItem_Equipment& tile) {
    itemPopup = &owner;
    Ref<EquipmentItem> piece(&tile);
    // Unlike a weapon, whose part is fixed, equipment is asked for its part when the closure runs.
    build = [this, piece] {
        if (EquipmentItemPopup* shown = itemPopup.Get(); shown && piece) Build(*shown, *piece, piece->Part(), false);
    };
}

EquipmentRecycleItem& EquipmentRecyclePopup::Copy(const EquipmentRecycleItem& source, SceneObject* parent) {
    // The copy takes over everything already set on the source, so a finished tile can serve as a
    // model as well as the prefab can. It is switched on explicitly in case the source is
    // inactive.
    EquipmentRecycleItem& made = Instantiate(source, parent);
    made.Object().SetActive(true);
    return made;
}

// The weapon flag must match the real type of the tile, because it decides an unchecked
// static_cast. The two Setup overloads guarantee this by their parameter types.
void EquipmentRecyclePopup::Build(EquipmentItemPopup& owner, EquipmentItem& tile, BodyPart part, bool weapon) {
    itemPopup = &owner;
    const EquipmentRecycleItem* model = itemPrefab.Get();
    if (!model || !raririties) return;
    const int levelNow = owner.Level();
    const int range = owner.RarityRange();
    const auto rarity = static_cast<Rarity>(tile.RarityOrder);
    const auto* entry =
        weapon ? static_cast<EquipmentItem_Weapon&>(tile).Entry() : static_cast<EquipmentItem_Equipment&>(tile).Entry();
    const std::string picture = entry ? entry->Image() : std::string();
    EquipmentRecycleItem& before = Copy(*model, levelRecycleSlot.Get());
    before.Setup(raririties->GetImage(rarity), raririties->GetDiamondSprite(rarity), picture, 0, levelNow, range,
                 raririties->GetDotImage(rarity), SpriteOf(bodyIconSprites, part), false);
    // Cloned from the finished tile, so only the level label has to go to show the piece after the
    // reset.
    EquipmentRecycleItem& after = Copy(before, levelComponentsContainer.Get());
    after.HideLevelText();
    // A piece without a recycle price for this level falls back to a default price instead of
    // stopping the build.
    const ProgressionPrice price = tile.GetRecyclePrice(levelNow).value_or(ProgressionPrice{});
    const std::string& common = raririties->GetImage(Rarity::Common);
    // Both refund tiles are kept by reference, since the rarity tab copies them further down.
    EquipmentRecycleItem& gold = Copy(*model, levelComponentsContainer.Get());
    gold.Setup(common, "", goldSprite, price.Gold, 0, 0, "", "", false);
    EquipmentRecycleItem& parts = Copy(*model, levelComponentsContainer.Get());
    parts.Setup(common, "", SpriteOf(bodyPartSprites, part), price.Parts, 0, 0, "", "", false);
    // At level 0 there is nothing to give back, so the tiles and the button make way for the
    // notice.
    SetShown(levelComponentsContainer, levelNow > 0);
    SetShown(recycleLevelButton, levelNow > 0);
    SetShown(noLevelDowngradeText, levelNow == 0);
    // Comes before the range check, so the slot shows the piece even when its rarity can't be
    // lowered.
    Copy(before, rarityRecycleSlot.Get());
    if (range < 1) {
        SetShown(recycleRarityButton, false);
        SetShown(noRarityDowngradeText, true);
        return;
    }
    Copy(after, rarityComponentsContainer.Get()).HideRarityRange();
    for (EquipmentRecycleItem* refund : {&gold, &parts}) {
        const int count = refund == &gold ? price.Gold : price.Parts;
        // Equipment always gets both tiles, a weapon only those that pay something: with 500 gold
        // and 0 parts, a weapon shows the gold tile alone.
        if (!weapon || count > 0) Copy(*refund, rarityComponentsContainer.Get());
    }
    // Kept in the member because RecycleRarity hands it to the owner. Without recipes the list is
    // empty and no wildcard tile is made.
    wildcardPrice = recipes ? recipes->GetRarityResetWilcards(rarity, part, range) : std::vector<WildcardUserData>{};
    const auto* wildcard = wildcards ? wildcards->GetWildcard(part) : nullptr;
    for (const WildcardUserData& entry : wildcardPrice)
        Copy(*model, rarityComponentsContainer.Get())
            .Setup(raririties->GetImage(rarity), "", wildcard ? wildcard->GetImage(rarity) : std::string(),
                   entry.Count(), 0, 0, "", "", true);
    // Has to follow the last copy, so that the layout takes in all the tiles.
    Rebuild(rarityComponentsContainer);
}

// The button of the open tab can't be pressed again. An index that fits no tab closes every
// content and leaves all buttons usable.
void EquipmentRecyclePopup::SetActiveTab(int index) {
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        const TabData& tab = tabs[static_cast<std::size_t>(i)];
        const bool active = i == index;
        if (eng::Image* shown = tab.image.Get()) shown->color = active ? tabColor : tabDisabledColor;
        if (eng::Button* shown = tab.button.Get()) shown->SetInteractable(!active);
        SetShown(tab.content, active);
    }
    // Done after the switch, so the layout is worked out with the contents in their new state.
    Rebuild(rarityComponentsContainer);
}

void EquipmentRecyclePopup::RecycleLevel() {
    // The null pointer tells a level reset from a rarity reset, which passes a list.
    if (EquipmentItemPopup* owner = itemPopup.Get()) owner->Recycle(nullptr);
    Close();
}

// The refund is handed over once: the list is emptied before the popup goes.
void EquipmentRecyclePopup::RecycleRarity() {
    const std::vector<WildcardUserData> paid = std::move(wildcardPrice);
    wildcardPrice.clear();
    // Passes a pointer to a local list, valid only during this call. It isn't null even when the
    // list is empty, so the call still differs from the one in RecycleLevel.
    if (EquipmentItemPopup* owner = itemPopup.Get()) owner->Recycle(&paid);
    Close();
}

void EquipmentRecyclePopup::Close() {
    if (eng::Popup* own = popup.Get()) own->Hide();
}

}  // namespace Drovenix::UI
