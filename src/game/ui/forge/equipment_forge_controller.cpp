/*
 * Turns the owned gear into tiles on a grid, lets the player load a main piece and its ingredients
 * into a machine, and swaps them for the upgraded record in the inventory. Enabling the screen
 * only marks the grid as pending; the first update fills it, and disabling destroys the tiles. A
 * tap on a tile comes back through UseItem, which moves it between grid and machine, while static
 * events tell the tiles to lock or unlock. Merge consumes whatever itemsInMachine holds, with the
 * main piece at the front, and MergeAll fills that same list itself before calling it. A tile in
 * the machine stays in items as well, until a merge consumes it or the screen is cleared.
 */
#include "game/ui/forge/equipment_forge_controller.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/popup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/dropdown.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/shown.h"
#include "game/data/catalogues/so_body_parts.h"
#include "game/data/catalogues/so_gear.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/so_text.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/forge/equipment_forge_item.h"
#include "game/ui/forge/so_forge_recipes.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/popup_manager.h"

namespace Drovenix::UI {

namespace {
// The initialiser is what matters: it registers the class during static initialisation, and the
// bool only gives that call a place to run.
const bool registered = RegisterClasses<EquipmentForgeController>();

// Wildcards rank with level 0 gear, so in the descending order of a merge-all, pieces above level
// 0 are met as ingredients before any wildcard. The reference must be to a live tile.
int SortKey(const EquipmentForgeItem& tile) { return tile.GetWildcardUserData() ? 0 : tile.Level(); }

// Valid ranges run from 0 to the level count minus 1. A missing rarity or a range outside that
// gives "-", so the description still reads when the catalogue has no next step.
std::string MaxLevelAt(const RarityData* data, int range) {
    if (!data || range < 0 || range >= data->GetRarityRangeLevelCount()) return "-";
    return std::to_string(data->GetCurrentMaxLevel(range));
}

// The level is an index into progression: with 10 entries, levels 0 to 9 give points and level 10
// gives "-".
std::string PointsAt(const RarityData* data, int level) {
    if (!data || level < 0 || level >= static_cast<int>(data->progression.size())) return "-";
    return std::to_string(data->GetCurrentProgression(level).Points());
}
}  // namespace

// Defined here because unique_ptr needs the complete record types to destroy the preview records,
// and this file has them.
EquipmentForgeController::~EquipmentForgeController() = default;

// The schema names are plain strings, separate from the members: renaming a member leaves its
// string as it was, and changing a string changes the name the schema knows, plusSimbol included.
void EquipmentForgeController::Describe(Schema<EquipmentForgeController>& schema) {
    schema.Field("MaxRarity", &EquipmentForgeController::MaxRarity)
        .Field("MaxRarityRange", &EquipmentForgeController::MaxRarityRange)
        .Field("userData", &EquipmentForgeController::userData)
        .Field("recipes", &EquipmentForgeController::recipes)
        .Field("weaponsData", &EquipmentForgeController::weaponsData)
        .Field("equipmentData", &EquipmentForgeController::equipmentData)
        .Field("wildcardsData", &EquipmentForgeController::wildcardsData)
        .Field("grid", &EquipmentForgeController::grid)
        .Field("gridContainer", &EquipmentForgeController::gridContainer)
        .Field("recipeContainers", &EquipmentForgeController::recipeContainers)
        .Field("resultContainer", &EquipmentForgeController::resultContainer)
        .Field("itemPrefab", &EquipmentForgeController::itemPrefab)
        .Field("MergeButton", &EquipmentForgeController::MergeButton)
        .Field("description", &EquipmentForgeController::description)
        .Field("dropDown", &EquipmentForgeController::dropDown)
        .Field("blinkingFrame", &EquipmentForgeController::blinkingFrame)
        .Field("noMergeCanvas", &EquipmentForgeController::noMergeCanvas)
        .Field("recipeBoxA", &EquipmentForgeController::recipeBoxA)
        .Field("recipeBoxB", &EquipmentForgeController::recipeBoxB)
        .Field("plusSimbol", &EquipmentForgeController::plusSimbol)
        .Field("dropdownAll", &EquipmentForgeController::dropdownAll)
        .Field("screenDescription", &EquipmentForgeController::screenDescription)
        .Field("maxLevel", &EquipmentForgeController::maxLevel)
        .Field("damage", &EquipmentForgeController::damage)
        .Field("categoryNames", &EquipmentForgeController::categoryNames)
        .Method("Merge", &EquipmentForgeController::Merge)
        .Method("MergeAll", &EquipmentForgeController::MergeAll)
        .Method("Filter", &EquipmentForgeController::Filter);
}

Brackenspire::Data::User::SOInventory* EquipmentForgeController::Inventory() const {
    return userData ? &userData->Data().Inventory() : nullptr;
}

// The front of the list is the main piece by convention. Null means either an empty machine or a
// main tile that no longer exists.
EquipmentForgeItem* EquipmentForgeController::MainPiece() const {
    return itemsInMachine.empty() ? nullptr : itemsInMachine.front().Get();
}

// Prepares an empty machine and leaves the tiles to Update. The filter's first option is rewritten
// on each enable with the current text of dropdownAll, and is created first if the dropdown has no
// options, since front() needs one.
void EquipmentForgeController::OnEnable() {
    if (eng::Dropdown* filter = dropDown.Get()) {
        if (filter->options.empty()) filter->options.emplace_back();
        filter->options.front() = SOText::Of(dropdownAll);
        subscriptions += filter->OnValueChanged.Subscribe([this](int) { Filter(); });
    }
    ClearDescription();
    populatePending = true;
    SetShown(recipeBoxA, false);
    SetShown(recipeBoxB, false);
    SetShown(plusSimbol, false);
    SetShown(MergeButton, false);
}

// Dropping the pending flag matters when the screen is disabled before its first update: no grid
// is then built for a screen that is not shown.
void EquipmentForgeController::OnDisable() {
    populatePending = false;
    subscriptions.Clear();
    ClearScreen();
}

void EquipmentForgeController::Start() {
    // The frame's own colour is taken before any blink can alter it. The flag keeps a later call
    // from storing a half-faded colour as the default.
    if (eng::Image* frame = blinkingFrame.Get(); frame && !blinkColorKept) {
        blinkDefaultColor = frame->color;
        blinkColorKept = true;
    }
    SetupGrid();
}

// The menu wakes every view once before hiding it: the grid is filled on the
// first frame the screen is really shown, not for that wake-up.
void EquipmentForgeController::Update() {
    if (!populatePending) return;
    populatePending = false;
    PopulateForge();
}

// Sizes square cells so that a full row fills the container, counting one gap between neighbours
// and one at each edge. With width 1000, spacing 20 and 4 columns there are 5 gaps: (1000 - 100) /
// 4 = 225.
void EquipmentForgeController::SetupGrid() {
    eng::GridLayoutGroup* layout = grid.Get();
    eng::RectTransform* container = gridContainer.Get();
    if (!layout || !container) return;
    // At least one column, so that the division below never divides by zero.
    const int columns = std::max(1, layout->constraintCount);
    const float width = container->LocalRect().width;
    const float side = (width - layout->spacing.x * static_cast<float>(columns + 1)) / static_cast<float>(columns);
    // A container too narrow for its gaps, or with no width yet, keeps the cell size the layout
    // already has.
    if (side > 0) layout->cellSize = {side, side};
}

// Gives a bare tile, or null without a prefab. The caller must run Setup on it and, for a grid
// tile, add it to items; a tile left out of items is not destroyed by the loop in ClearScreen.
EquipmentForgeItem* EquipmentForgeController::MakeTile(SceneObject& parent) {
    const EquipmentForgeItem* model = itemPrefab.Get();
    if (!model) return nullptr;
    EquipmentForgeItem& made = Instantiate(*model, &parent);
    made.Object().SetActive(true);
    return &made;
}

// Adds to items without clearing them, so a second call without ClearScreen in between would show
// each piece twice. CheckMerges comes last because Setup switches every merge dot off and because
// the dots need the finished list.
void EquipmentForgeController::PopulateForge() {
    auto* inventory = Inventory();
    if (!inventory) return;
    PopulateWeapons(inventory->Weapons());
    std::vector<EquipmentUserData*> pieces;
    for (BodyPart part : {BodyPart::Necklace, BodyPart::Gloves, BodyPart::Armor, BodyPart::Belt, BodyPart::Boots})
        for (EquipmentUserData* piece : inventory->GetEquipment(part)) pieces.push_back(piece);
    PopulateEquipment(pieces);
    PopulateWildcards(inventory->Wildcards());
    CheckMerges();
}

void EquipmentForgeController::PopulateWeapons(const std::vector<WeaponUserData*>& userWeapons) {
    eng::RectTransform* container = gridContainer.Get();
    if (!container) return;
    for (WeaponUserData* weapon : userWeapons) {
        // Both values must match: with the defaults, Mythic at range 4 is left out as it has
        // nothing left to become, while Mythic at range 3 still gets a tile.
        if (weapon->Rarity() == MaxRarity && weapon->RarityRange() == MaxRarityRange) continue;
        if (EquipmentForgeItem* tile = MakeTile(container->Object())) {
            // Without a catalogue entry the tile is still made, with an empty picture, so the
            // owned weapon can be seen and used.
            tile->Setup(*weapon, weaponsData ? weaponsData->GetWeapon(weapon->Id()) : nullptr, weapon->Level(), this,
                        false);
            items.emplace_back(tile);
        }
    }
}

void EquipmentForgeController::PopulateEquipment(const std::vector<EquipmentUserData*>& userEquipments) {
    eng::RectTransform* container = gridContainer.Get();
    if (!container) return;
    for (EquipmentUserData* piece : userEquipments) {
        // The same cap as for weapons; Merge also applies it when it decides whether its result
        // gets a tile.
        if (piece->Rarity() == MaxRarity && piece->RarityRange() == MaxRarityRange) continue;
        if (EquipmentForgeItem* tile = MakeTile(container->Object())) {
            tile->Setup(*piece, equipmentData ? equipmentData->GetEquipment(piece->Id()) : nullptr, piece->Level(),
                        this, false);
            items.emplace_back(tile);
        }
    }
}

// A wildcard record is a stack, but the machine takes single tiles, so each unit gets its own: a
// count of 3 makes three tiles that all point at the same record.
void EquipmentForgeController::PopulateWildcards(const std::vector<WildcardUserData*>& userWilcards) {
    eng::RectTransform* container = gridContainer.Get();
    if (!container) return;
    for (WildcardUserData* stack : userWilcards)
        for (int i = 0; i < stack->Count(); ++i)
            if (EquipmentForgeItem* tile = MakeTile(container->Object())) {
                tile->Setup(*stack, wildcardsData ? wildcardsData->GetWildcard(stack->Part()) : nullptr, 0, this,
                            false);
                items.emplace_back(tile);
            }
}

// Sets the dot on gear tiles the recipes can serve from what is owned. Wildcards match neither
// branch and keep the dot off, as they cannot lead a merge.
void EquipmentForgeController::CheckMerges() {
    if (!recipes) return;
    // Tiles in the machine are on their way out; a merge has already let go of their records.
    for (const auto& ref : items) {
        EquipmentForgeItem* tile = ref.Get();
        if (!tile || tile->MachineSlot() > 0) continue;
        if (const auto* piece = tile->GetEquipmentUserData())
            tile->SetMergeDot(recipes->HasIngredients(*piece));
        else if (const auto* weapon = tile->GetWeaponUserData())
            tile->SetMergeDot(recipes->HasIngredients(*weapon));
    }
}

// The slot goes back to 0 first, since UseItem reads it to decide whether a tap loads the tile or
// unloads it. The tile then joins the end of the grid: with 12 children after the move, its index
// is 11.
void EquipmentForgeController::ReturnToGrid(EquipmentForgeItem& tile) {
    tile.SetMachineSlot(0);
    if (eng::RectTransform* container = gridContainer.Get()) {
        tile.Object().SetParent(&container->Object(), false);
        tile.Object().SetSiblingIndex(static_cast<int>(container->Object().ChildCount()) - 1);
    }
}

// Hands the tiles back before the list is cleared, because the list is the only record of which
// tiles to move. It sends no event; callers raise OnMachineEmpty themselves so that the tiles
// unlock.
void EquipmentForgeController::EmptyMachine() {
    for (const auto& ref : itemsInMachine)
        if (EquipmentForgeItem* tile = ref.Get()) ReturnToGrid(*tile);
    ResetMachine();
}

// Tiles in the machine are still in items, so this loop destroys them too. The preview is not, and
// ResetMachine takes care of it.
void EquipmentForgeController::ClearScreen() {
    for (const auto& ref : items)
        if (EquipmentForgeItem* tile = ref.Get()) Destroy(tile->Object());
    items.clear();
    ResetMachine();
}

// Leaves the tiles where they are: by now they must have been returned to the grid or destroyed.
void EquipmentForgeController::ResetMachine() {
    itemsInMachine.clear();
    if (EquipmentForgeItem* preview = resultItem.Get()) Destroy(preview->Object());
    resultItem = {};
    ClearDescription();
    DisableBlink();
    SetShown(MergeButton, false);
}

void EquipmentForgeController::ClearDescription() {
    if (eng::Text* text = description.Get()) text->SetText(SOText::Of(screenDescription));
}

// The colour is restored only once Start has stored it; otherwise the frame would be painted with
// the plain default of blinkDefaultColor. The blink loops without end, so it stops only when
// killed.
void EquipmentForgeController::DisableBlink() {
    if (eng::Image* frame = blinkingFrame.Get(); frame && blinkColorKept) frame->color = blinkDefaultColor;
    blinkTween.Kill();
    blinkTween = {};
}

// The machine is full with the main piece plus every ingredient: a recipe of 2 needs 3 tiles. The
// test for a count above 0 keeps a lone main from passing as complete, since 1 equals 0 + 1. The
// count outlives an emptied machine, but 0 tiles never equal count + 1, and the next main sets it
// anew.
void EquipmentForgeController::UpdateMergeButton() {
    SetShown(MergeButton, currentRecipeCount > 0 && static_cast<int>(itemsInMachine.size()) == currentRecipeCount + 1);
}

// Runs the tiles' own test again without raising OnItemInSlot, so other listeners are not told of
// a placement that did not happen. Only tiles in the grid are asked.
void EquipmentForgeController::RecomputeLocks() {
    EquipmentForgeItem* main = MainPiece();
    if (!main) return;
    for (const auto& ref : items)
        if (EquipmentForgeItem* tile = ref.Get(); tile && tile->MachineSlot() == 0) tile->OnItemIntoMachine(*main);
}

// One entry point for every tap, decided by the tile's slot: 1 is the main piece and empties the
// whole machine, 2 or more takes an ingredient out, and 0 tries to load the tile.
void EquipmentForgeController::UseItem(EquipmentForgeItem& item) {
    if (item.MachineSlot() == 1) {
        OnMachineEmpty();
        SetShown(recipeBoxA, false);
        SetShown(recipeBoxB, false);
        SetShown(plusSimbol, false);
        EmptyMachine();
        return;
    }
    if (item.MachineSlot() >= 2) {
        // The boxes are a stack: whichever ingredient is tapped, the last one leaves.
        if (itemsInMachine.size() > 1) {
            if (EquipmentForgeItem* last = itemsInMachine.back().Get()) ReturnToGrid(*last);
            itemsInMachine.pop_back();
        }
        RecomputeLocks();
        UpdateMergeButton();
        return;
    }
    // The first tile becomes the main piece and fixes how many ingredients the machine takes until
    // it is emptied. The second box is shown only for a recipe of 2.
    if (itemsInMachine.empty()) {
        int count = 0;
        if (const auto* weapon = item.GetWeaponUserData())
            count = recipes ? recipes->GetIngredientCount(*weapon) : 0;
        else if (const auto* piece = item.GetEquipmentUserData())
            count = recipes ? recipes->GetIngredientCount(*piece) : 0;
        // A wildcard never leads, and a piece without a recipe would merge with nothing.
        if (item.GetWildcardUserData() || count <= 0) return;
        currentRecipeCount = count;
        SetShown(plusSimbol, true);
        SetShown(recipeBoxA, true);
        SetShown(recipeBoxB, count == 2);
    }
    // The number of tiles already placed is also the index of the next container: 0 for the main
    // piece, 1 and 2 for ingredients. With the machine full, or no container left, the tap moves
    // nothing.
    const std::size_t placed = itemsInMachine.size();
    if (static_cast<int>(placed) < currentRecipeCount + 1 && placed < recipeContainers.size()) {
        if (eng::RectTransform* slot = recipeContainers[placed].Get()) {
            item.Object().SetParent(&slot->Object(), false);
            if (eng::RectTransform* rect = item.Rect()) {
                // Anchors at opposite corners with no size delta stretch the tile over its box,
                // replacing the size the grid gave it.
                rect->anchorMin = {0, 0};
                rect->anchorMax = {1, 1};
                rect->sizeDelta = {0, 0};
                rect->anchoredPosition = {0, 0};
            }
        }
        // The tile joins the list before the event goes out, because listeners ask MainPiece() and
        // would find nothing for the first tile. Slots count from 1, so the size after adding is
        // the slot number.
        itemsInMachine.emplace_back(&item);
        item.SetMachineSlot(static_cast<int>(itemsInMachine.size()));
        OnItemInSlot(item);
        if (itemsInMachine.size() == 1) {
            CreateNewItemExample(item);
            SetDescription(item);
        }
    }
    UpdateMergeButton();
}

// Builds the preview of what the main piece would become. It is kept in resultItem and not in
// items, so filtering, sorting and merging never touch it.
void EquipmentForgeController::CreateNewItemExample(EquipmentForgeItem& item) {
    eng::RectTransform* container = resultContainer.Get();
    if (!recipes || !container) return;
    EquipmentForgeItem* preview = MakeTile(container->Object());
    if (!preview) return;
    if (eng::RectTransform* rect = preview->Rect()) {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        rect->anchoredPosition = {0, 0};
    }
    resultItem = preview;
    if (eng::Image* frame = blinkingFrame.Get()) {
        blinkTween.Kill();
        // The callbacks hold a Ref and not the raw pointer, so a tween that outlives the frame
        // reads a clear colour and writes nothing.
        Ref<eng::Image> target(frame);
        blinkTween = ColorTo(
                         frame, [target] { return target ? target->color : Color::Clear(); },
                         [target](Color value) {
                             if (target) target->color = value;
                         },
                         Color::Clear(), 0.5f)
                         .SetLoops(-1, LoopType::Yoyo);
    }
    // The controller keeps the record of the previewed result; the tile only points at it.
    if (const auto* weapon = item.GetWeaponUserData()) {
        previewWeapon = std::make_unique<WeaponUserData>(recipes->GetUpdateData(*weapon));
        // The preview takes the upgraded record but the level and catalogue entry of the main
        // piece.
        preview->Setup(*previewWeapon, item.WeaponData(), item.Level(), this, true);
    } else if (const auto* piece = item.GetEquipmentUserData()) {
        previewPiece = std::make_unique<EquipmentUserData>(recipes->GetUpdateData(*piece));
        preview->Setup(*previewPiece, item.EquipmentData(), item.Level(), this, true);
    }
}

// Writes the before and after text for the main piece: rarity name, highest level, then points. A
// wildcard has neither kind of gear record and leaves the text unchanged.
void EquipmentForgeController::SetDescription(EquipmentForgeItem& item) {
    const SOGear* entry = item.WeaponData();
    if (!entry) entry = item.EquipmentData();
    Rarity rarity = Rarity::Common;
    int range = 0;
    if (const auto* weapon = item.GetWeaponUserData()) {
        rarity = weapon->Rarity();
        range = weapon->RarityRange();
    } else if (const auto* piece = item.GetEquipmentUserData()) {
        rarity = piece->Rarity();
        range = piece->RarityRange();
    } else {
        return;
    }
    // GetNextRarity changes its arguments in place, so it works on copies and the current rarity
    // stays available for the left-hand side.
    Rarity next = rarity;
    int nextRange = range;
    Brackenspire::UI::SOForgeRecipes::GetNextRarity(next, nextRange);
    const RarityData* now = entry ? entry->GetRarity(rarity) : nullptr;
    const RarityData* then = entry ? entry->GetRarity(next) : nullptr;
    std::string text = (now ? SOText::Of(now->Name()) : std::string()) + "\n\n";
    text += SOText::Of(maxLevel) + "  " + MaxLevelAt(now, range) + " <sprite=0><color=green> " +
            MaxLevelAt(then, nextRange) + "</color>\n";
    if (item.GetWeaponUserData()) {
        text += SOText::Of(damage) + "  ";
    } else {
        // The category doubles as the index into categoryNames. A category past the end of that
        // list falls back to the name of the enum value, and a missing entry counts as category 0.
        const auto category = entry ? static_cast<std::size_t>(entry->GetCategory()) : 0;
        text += (category < categoryNames.size() ? SOText::Of(categoryNames[category])
                                                 : std::string(NameOf(SOGear::GearCategory(category)))) +
                " ";
    }
    // Both sides use the same level, so the difference shown comes from the rarity alone.
    text += PointsAt(now, item.Level()) + " <sprite=0><color=green> " + PointsAt(then, item.Level());
    if (eng::Text* label = description.Get()) label->SetText(text);
}

// Takes the list by value: MergeAll passes allMerged, and the popup's copy must survive the clear
// at the start of the next merge-all. If the popup has no ChestOpenPopup, nothing is shown.
void EquipmentForgeController::ShowRewards(std::vector<Product> rewards) {
    Popup& popup = Popups::Get("ChestRewards");
    auto* chest = popup.Object().Get<ChestOpenPopup>();
    if (!chest) return;
    // The popup reads the list until it is gone; the list lives as long as the popup.
    auto kept = std::make_shared<std::vector<Product>>(std::move(rewards));
    popup.OnHideFinished.Add(&popup, [kept] {});
    chest->Setup(*kept, false, ChestOpenPopup::ChestType::blue, false, true, nullptr);
    if (PopupManager* manager = PopupManager::Instance())
        manager->ShowPopupOnTop(popup);
    else
        popup.Show();
}

// Consumes the machine's tiles and adds the upgraded main piece. Fewer than two tiles do nothing;
// the full ingredient count is settled beforehand, by UpdateMergeButton for the button and by the
// candidate list in MergeAll. The flag chooses between showing and saving now, or collecting the
// product for the end of a merge-all.
void EquipmentForgeController::Merge(bool showPopupAfter) {
    EquipmentForgeItem* main = MainPiece();
    auto* inventory = Inventory();
    if (!main || !inventory || !recipes || itemsInMachine.size() < 2) return;
    // Worked out while the main record still exists, and from the step after it: a main whose next
    // step is MaxRarity at MaxRarityRange yields a result that gets no tile, just as the populate
    // methods would leave it out.
    const bool atCap = [&] {
        Rarity rarity = Rarity::Common;
        int range = 0;
        if (const auto* weapon = main->GetWeaponUserData()) {
            rarity = weapon->Rarity();
            range = weapon->RarityRange();
        } else if (const auto* piece = main->GetEquipmentUserData()) {
            rarity = piece->Rarity();
            range = piece->RarityRange();
        }
        Brackenspire::UI::SOForgeRecipes::GetNextRarity(rarity, range);
        return rarity == MaxRarity && range == MaxRarityRange;
    }();
    // At most one of these is set, by the kind of the main piece. The new record is made before
    // any old one is removed, since it is derived from the main record.
    WeaponUserData* newWeapon = nullptr;
    EquipmentUserData* newPiece = nullptr;
    if (const auto* weapon = main->GetWeaponUserData()) {
        newWeapon = &inventory->Add(std::make_unique<WeaponUserData>(recipes->GetUpdateData(*weapon)));
    } else if (const auto* piece = main->GetEquipmentUserData()) {
        newPiece = &inventory->Add(std::make_unique<EquipmentUserData>(recipes->GetUpdateData(*piece)));
    }
    if (newWeapon || newPiece) {
        if (!atCap) {
            if (eng::RectTransform* container = gridContainer.Get())
                if (EquipmentForgeItem* tile = MakeTile(container->Object())) {
                    if (newWeapon)
                        tile->Setup(*newWeapon, main->WeaponData(), newWeapon->Level(), this, false);
                    else
                        tile->Setup(*newPiece, main->EquipmentData(), newPiece->Level(), this, false);
                    items.emplace_back(tile);
                }
            const Product product = newWeapon ? Product(*newWeapon) : Product(*newPiece);
            if (showPopupAfter)
                ShowRewards({product});
            else
                allMerged.push_back(product);
        }
        // Gathered over all consumed tiles, so an equipped ingredient counts as much as an
        // equipped main piece. The flag is read before each Remove, after which the record must
        // not be used.
        bool wasEquipped = false;
        for (const auto& ref : itemsInMachine) {
            EquipmentForgeItem* tile = ref.Get();
            if (!tile) continue;
            if (WildcardUserData* stack = tile->GetWildcardUserData()) {
                inventory->Remove(*stack);
            } else if (WeaponUserData* weapon = tile->GetWeaponUserData()) {
                wasEquipped = wasEquipped || weapon->Equiped();
                inventory->Remove(*weapon);
            } else if (EquipmentUserData* piece = tile->GetEquipmentUserData()) {
                wasEquipped = wasEquipped || piece->Equiped();
                inventory->Remove(*piece);
            }
        }
        // The result takes the place of the equipped gear it was made from, so the player is not
        // left with an empty slot.
        if (wasEquipped) {
            if (newWeapon)
                inventory->Equip(newWeapon);
            else
                inventory->Equip(newPiece);
        }
    }
    // The consumed tiles leave the grid with their records: the dots that follow, and the next merge of a
    // merge-all, look only at pieces still owned.
    for (const auto& ref : itemsInMachine) {
        EquipmentForgeItem* tile = ref.Get();
        if (!tile) continue;
        // Matched by tile and not by position, because the machine's order has nothing to do with
        // the order of items.
        std::erase_if(items, [tile](const Ref<EquipmentForgeItem>& other) { return other.Get() == tile; });
        Destroy(tile->Object());
    }
    if (newWeapon || newPiece) CheckMerges();
    ClearDescription();
    if (EquipmentForgeItem* preview = resultItem.Get()) Destroy(preview->Object());
    resultItem = {};
    itemsInMachine.clear();
    SetShown(MergeButton, false);
    DisableBlink();
    // A merge shown as done is stored then; a merge-all stores once, at its end.
    if (showPopupAfter) SaveProfile();
    // False marks a single merge, and a merge-all sends it for each of its steps too; true comes
    // once, from MergeAll, when no more merges are found.
    OnMerged(false);
    // Sent after the list is cleared, so a listener that asks for the main piece gets null, and
    // the remaining tiles unlock.
    OnMachineEmpty();
}

void EquipmentForgeController::SaveProfile() {
    if (userData) userData->Save();
}

// Weapons pair only with weapons and equipment only with equipment, while a wildcard may serve
// either. Needs recipes to be set; MergeAll checks that before it calls.
bool EquipmentForgeController::Candidate(EquipmentForgeItem& main, EquipmentForgeItem& other) const {
    if (const auto* weapon = main.GetWeaponUserData()) {
        if (const auto* ingredient = other.GetWeaponUserData()) return recipes->IsIngredient(*weapon, *ingredient);
        if (const auto* wildcard = other.GetWildcardUserData()) return recipes->IsIngredient(*weapon, *wildcard);
    } else if (const auto* piece = main.GetEquipmentUserData()) {
        if (const auto* ingredient = other.GetEquipmentUserData()) return recipes->IsIngredient(*piece, *ingredient);
        if (const auto* wildcard = other.GetWildcardUserData()) return recipes->IsIngredient(*piece, *wildcard);
    }
    return false;
}

// Performs one merge, then calls itself to look for the next. A negative index starts a new run
// and clears the collected results; an index of 0 or more continues one and keeps them. It ends
// because each merge uses at least two tiles and adds at most one: 10 tiles and a recipe of 2
// leave 8.
void EquipmentForgeController::MergeAll(int startIndex) {
    if (!recipes) return;
    if (startIndex < 0) {
        allMerged.clear();
        merged = false;
        startIndex = 0;
    }
    if (!itemsInMachine.empty()) {
        EmptyMachine();
        OnMachineEmpty();
    }
    // Dead references go first, as the sort and the loops below dereference every entry unchecked.
    std::erase_if(items, [](const Ref<EquipmentForgeItem>& tile) { return !tile; });
    // Highest level first, so the strongest piece leads and keeps its place as main. The stable
    // sort leaves equal levels in their existing order.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return SortKey(*a) > SortKey(*b); });
    for (std::size_t i = static_cast<std::size_t>(startIndex); i < items.size(); ++i) {
        EquipmentForgeItem& main = *items[i];
        int count = 0;
        if (const auto* weapon = main.GetWeaponUserData())
            count = recipes->GetIngredientCount(*weapon);
        else if (const auto* piece = main.GetEquipmentUserData())
            count = recipes->GetIngredientCount(*piece);
        else
            continue;
        // A piece without a recipe would merge with nothing, and again, for ever.
        if (count <= 0) continue;
        std::vector<Ref<EquipmentForgeItem>> candidates{items[i]};
        // Ingredients are sought only behind the main piece. With a recipe of 2, the search stops
        // as soon as the list holds 3 tiles: the main and the first two that fit.
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (Candidate(main, *items[j])) candidates.push_back(items[j]);
            if (static_cast<int>(candidates.size()) == count + 1) {
                // The tiles go into the list directly, without being moved to the boxes or given
                // slot numbers; Merge needs only the list and its order.
                itemsInMachine = candidates;
                merged = true;
                LogDebug(fmt::format("# {}/{}", i, items.size()));
                Merge(false);
                // Merge has erased from items and perhaps added to it, so the indexes of these
                // loops no longer hold. The new call sorts again and resumes at i, and this one
                // returns at once.
                MergeAll(static_cast<int>(i));
                return;
            }
        }
    }
    DisableBlink();
    if (merged) {
        SaveProfile();
        OnMerged(true);
        ShowRewards(allMerged);
        return;
    }
    // Reached when the whole run merged nothing. The notice appears at full strength, waits, then
    // fades out; killing the earlier fade first keeps it from dimming a notice shown again.
    if (eng::CanvasGroup* notice = noMergeCanvas.Get()) {
        notice->alpha = 1;
        noMergeTween.Kill();
        Ref<eng::CanvasGroup> target(notice);
        noMergeTween = TweenTo<float>(
                           notice, [target] { return target ? target->alpha : 0.f; },
                           [target](float value) {
                               if (target) target->alpha = value;
                           },
                           0.f, 1.f)
                           .SetDelay(2);
    }
}

// The machine is emptied first, so that every tile is back in the grid before any is hidden.
// Hidden tiles stay in items, and a merge-all still considers them.
void EquipmentForgeController::Filter() {
    if (!itemsInMachine.empty()) {
        EmptyMachine();
        OnMachineEmpty();
    }
    // Entry 0, a missing dropdown and any value above 6 show everything.
    const int value = dropDown ? dropDown->Value() : 0;
    for (const auto& ref : items) {
        EquipmentForgeItem* tile = ref.Get();
        if (!tile) continue;
        bool shown = true;
        if (value == 1) {
            shown = tile->GetWeaponUserData() != nullptr;
        } else if (value >= 2 && value <= 6) {
            // Entries 2 to 6 map to body part values 0 to 4, so the order of the dropdown options
            // must follow the enum. Equipment without a catalogue entry has no known part and is
            // hidden.
            const auto part = static_cast<BodyPart>(value - 2);
            if (tile->GetEquipmentUserData())
                shown = tile->EquipmentData() && tile->EquipmentData()->GetPart() == part;
            else if (const auto* stack = tile->GetWildcardUserData())
                shown = stack->Part() == part;
            else
                shown = false;
        }
        tile->Object().SetActive(shown);
    }
}

}  // namespace Drovenix::UI
