/*
 * Shows one weapon, piece or wildcard unit as a pressable forge tile and decides for itself
 * whether it can still be added to the machine. A Setup overload binds the tile to its record and
 * fills in the picture and marks; the controller then tells the kinds apart by which record
 * pointer is set. Presses are passed to the controller, and its static events come back to lock or
 * unlock the tile. The result preview uses the same class with isExample set, which keeps it
 * unpressable and outside the locking.
 */
#include "game/ui/forge/equipment_forge_item.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/catalogues/so_body_parts.h"
#include "game/data/catalogues/so_gear.h"
#include "game/data/user/owned_gear.h"
#include "game/ui/forge/equipment_forge_controller.h"
#include "game/ui/forge/so_forge_recipes.h"

namespace Drovenix::UI {

namespace {
// Registers the class during static initialisation; the bool itself is not read.
const bool registered = RegisterClasses<EquipmentForgeItem>();
}

void EquipmentForgeItem::Describe(Schema<EquipmentForgeItem>& schema) {
    // The schema name "Rect" differs from the member rect, so the two must not be assumed to match
    // when either is changed.
    schema.Field("Rect", &EquipmentForgeItem::rect)
        .Field("MergeDot", &EquipmentForgeItem::MergeDot)
        .Field("rarityMarks", &EquipmentForgeItem::rarityMarks)
        .Field("image", &EquipmentForgeItem::image)
        .Field("icon", &EquipmentForgeItem::icon)
        .Field("levelText", &EquipmentForgeItem::levelText)
        .Field("button", &EquipmentForgeItem::button)
        .Field("rarities", &EquipmentForgeItem::rarities)
        .Field("canvasGroup", &EquipmentForgeItem::canvasGroup)
        .Field("omegaIcon", &EquipmentForgeItem::omegaIcon)
        .Base<BodyPartIcons>()
        .Method("UseItem", &EquipmentForgeItem::UseItem);
}

// The events are static and outlive any tile, so every subscription made here has to be dropped in
// OnDisable.
void EquipmentForgeItem::OnEnable() {
    subscriptions += EquipmentForgeController::OnMachineEmpty.Subscribe(this, &EquipmentForgeItem::OnMachineEmpty);
    subscriptions += EquipmentForgeController::OnItemInSlot.Subscribe(this, &EquipmentForgeItem::OnItemIntoMachine);
}

void EquipmentForgeItem::OnDisable() { subscriptions.Clear(); }

// Must run before ShowGear, which prints the level stored here. The merge dot starts off; the
// controller's CheckMerges turns it on once all tiles exist.
void EquipmentForgeItem::SetupCommon(int shownLevel, EquipmentForgeController* owner, bool example) {
    level = shownLevel;
    controller = owner;
    isExample = example;
    if (eng::Button* press = button.Get()) press->SetInteractable(!example);
    // The preview shows the result as it will look, not as a pressable that is off.
    if (eng::Image* plate = rarityMarks.plate.Get(); plate && example) plate->greyed = false;
    SetMergeDot(false);
}

void EquipmentForgeItem::ShowGear(const std::string& picture, Rarity rarity, int range, bool specialMark,
                                  BodyPart part) {
    SetShown(omegaIcon, specialMark);
    if (eng::Image* shown = image.Get()) shown->sprite = picture;
    // Levels are stored from 0 and shown from 1: level 0 reads "Lv.1".
    if (eng::Text* text = levelText.Get()) text->SetText("Lv." + std::to_string(level + 1));
    SetIcon(part);
    rarityMarks.Show(rarities, rarity, range);
}

// Keeps the address of the record, which must therefore outlive the tile's use of it. Each
// overload sets only its own pointers and clears no others, so a tile is meant to be set up for
// one kind only.
void EquipmentForgeItem::Setup(WeaponUserData& record, Brackenspire::Data::Items::SOWeapon* weapon, int shownLevel,
                               EquipmentForgeController* owner, bool example) {
    weaponUserData = &record;
    weaponData = weapon;
    SetupCommon(shownLevel, owner, example);
    const auto* data = weapon ? weapon->GetRarity(record.Rarity()) : nullptr;
    ShowGear(data ? data->Image() : std::string(), record.Rarity(), record.RarityRange(), weapon && weapon->Special(),
             BodyPart::Weapon);
}

void EquipmentForgeItem::Setup(EquipmentUserData& record, Brackenspire::Data::Items::SOEquipment* item, int shownLevel,
                               EquipmentForgeController* owner, bool example) {
    equipmentUserData = &record;
    equipmentData = item;
    SetupCommon(shownLevel, owner, example);
    const auto* data = item ? item->GetRarity(record.Rarity()) : nullptr;
    // Without a catalogue entry the part is unknown, and Necklace stands in for the icon.
    ShowGear(data ? data->Image() : std::string(), record.Rarity(), record.RarityRange(), item && item->Special(),
             item ? item->GetPart() : BodyPart::Necklace);
}

// Wildcards have no level or range of their own, so the level text, the dot and the omega icon are
// hidden and the rarity is shown at range 0.
void EquipmentForgeItem::Setup(WildcardUserData& record, Brackenspire::Data::Items::SOWildcard* wildcard,
                               int shownLevel, EquipmentForgeController* owner, bool example) {
    wildcardUserData = &record;
    wildcardData = wildcard;
    SetupCommon(shownLevel, owner, example);
    if (eng::Image* shown = image.Get()) shown->sprite = wildcard ? wildcard->GetImage(record.Rarity()) : "";
    if (eng::Text* text = levelText.Get()) text->Object().SetActive(false);
    SetShown(rarityMarks.dot, false);
    SetShown(omegaIcon, false);
    rarityMarks.Show(rarities, record.Rarity(), 0);
}

void EquipmentForgeItem::SetIcon(BodyPart part) {
    if (eng::Image* shown = icon.Get()) shown->sprite = IconOf(part);
}

// The preview is skipped because it is never pressable and would otherwise be dimmed. For other
// tiles the alpha follows the button: 1 when it can be pressed, 0.5 when locked.
void EquipmentForgeItem::SetLockedState(bool locked) {
    if (isExample) return;
    eng::Button* press = button.Get();
    if (press) press->SetInteractable(!locked);
    if (eng::CanvasGroup* group = canvasGroup.Get()) group->alpha = press && press->Interactable() ? 1.f : 0.5f;
}

// A tile without a button counts as unlocked.
bool EquipmentForgeItem::Locked() const {
    const eng::Button* press = button.Get();
    return press && !press->Interactable();
}

void EquipmentForgeItem::SetMergeDot(bool shown) { SetShown(MergeDot, shown); }

void EquipmentForgeItem::UseItem() {
    if (EquipmentForgeController* owner = controller.Get()) owner->UseItem(*this);
}

void EquipmentForgeItem::OnMachineEmpty() { SetLockedState(false); }

// Every tile is judged against the main piece, whichever tile was placed
// last: an ingredient must suit the piece being forged, not the ingredient
// before it.
void EquipmentForgeItem::OnItemIntoMachine(EquipmentForgeItem& placed) {
    // The placed tile is used only to skip itself; the test is against the main piece. An
    // ingredient in slot 2 is tested again when slot 3 fills, and still fits, so it can be tapped
    // to leave.
    EquipmentForgeController* owner = controller.Get();
    if (isExample || &placed == this || !owner) return;
    EquipmentForgeItem* main = owner->MainPiece();
    if (!main || main == this) return;
    const Brackenspire::UI::SOForgeRecipes* recipes = owner->Recipes();
    // Starts as not fitting, so missing recipes or a mismatch, such as an armor tile under a
    // weapon, locks the tile.
    bool fits = false;
    if (recipes) {
        if (WeaponUserData* weapon = main->GetWeaponUserData()) {
            if (weaponUserData)
                fits = recipes->IsIngredient(*weapon, *weaponUserData);
            else if (wildcardUserData)
                fits = recipes->IsIngredient(*weapon, *wildcardUserData);
        } else if (EquipmentUserData* piece = main->GetEquipmentUserData()) {
            if (equipmentUserData)
                fits = recipes->IsIngredient(*piece, *equipmentUserData);
            else if (wildcardUserData)
                fits = recipes->IsIngredient(*piece, *wildcardUserData);
        }
    }
    SetLockedState(!fits);
}

}  // namespace Drovenix::UI
