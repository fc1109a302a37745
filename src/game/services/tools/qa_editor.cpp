/*
 * Edits a player's stored profile through working copies. Number fields load wallet and progress
 * values, and gear grids count what the inventory holds; touches and buttons change those copies
 * alone until ApplyAndReboot writes them back, stores the player and loads the start scene again.
 * Grids build once and are written back only if built, since their counts mean nothing before
 * that. The unlock buttons skip the copies: they change the profile directly, then save and
 * reboot. ResetPurchases instead sends a request to the backend and leaves the local profile
 * alone.
 */
#include "game/services/tools/qa_editor.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/json_environment.h"
#include "game/backend/so_vantorel_player.h"
#include "game/common/shown.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/catalogues/so_evolution_catalogue.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/catalogues/so_library.h"
#include "game/data/user/events/so_galactic_pinata.h"
#include "game/data/user/events/so_launch_challenges.h"
#include "game/data/user/missions/so_missions.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/ui/equipment/item_auto_view.h"
#include "game/ui/menu/scene_loader.h"

namespace Drovenix::Tools {

namespace {
const bool registered =
    RegisterClasses<QAWidget, QAEquipmentCollection, QAEquipmentActions, QAEditor, QAEditorButton>();

using Brackenspire::EquipmentType;
using Brackenspire::WeaponType;
using Brackenspire::Data::CurrencyType;
using Brackenspire::Data::User::EquipmentUserData;
using Brackenspire::Data::User::SOUserData;
using Brackenspire::Data::User::WeaponUserData;
using Currency = QAWidget::QAWidgetCurrency;

// The wallet balance a field edits; none for the progress fields.
std::optional<CurrencyType> WalletType(Currency field) {
    switch (field) {
        case Currency::gold:
            return CurrencyType::Gold;
        case Currency::gems:
            return CurrencyType::Gems;
        case Currency::energy:
            return CurrencyType::Energy;
        case Currency::keys:
            return CurrencyType::Keys;
        case Currency::specialKeys:
            return CurrencyType::SpecialKeys;
        case Currency::essences:
            return CurrencyType::Essences;
        case Currency::resurrectionToken:
            return CurrencyType::LifeToken;
        case Currency::evolutionToken:
            return CurrencyType::EvolutionToken;
        // Load and Apply both ask here first and turn to the progress only on an empty answer, so
        // a field is read from and written to the same place.
        default:
            return std::nullopt;
    }
}

// One touch on a part tile moves its count by this much, where a gear tile moves by one. Taking
// from a count of 30 stops at 0, since SetTouchStep clamps the result.
constexpr int PartStep = 50;
// Name of the scene that Reboot loads once the profile has been changed.
const char* const LogoScene = "Tarnwick";
}  // namespace

// One field.

void QAWidget::Describe(Schema<QAWidget>& schema) {
    schema.Field("counter", &QAWidget::counter)
        .Field("addCounter", &QAWidget::addCounter)
        .Field("currency", &QAWidget::currency)
        .Field("count", &QAWidget::count)
        .Field("countToAdd", &QAWidget::countToAdd)
        .Method("Add", &QAWidget::Add)
        .Method("Sustract", &QAWidget::Sustract)
        .Method("ChangeAddCount", &QAWidget::ChangeAddCount)
        .Method("UpdateCounter", &QAWidget::UpdateCounter);
}

void QAWidget::Start() {
    UpdateCounter();
    if (eng::Text* text = addCounter.Get()) text->SetText(std::to_string(countToAdd));
}

// Load, Add and Sustract all set the count through here, which keeps the number and its label in
// step.
void QAWidget::SetCount(int value) {
    count = value;
    UpdateCounter();
}

void QAWidget::Add() { SetCount(count + countToAdd); }

// Stops at zero: 3 less a step of 5 gives 0, so Sustract never leaves a negative count for Apply
// to write.
void QAWidget::Sustract() { SetCount(std::max(0, count - countToAdd)); }

void QAWidget::ChangeAddCount() {
    static constexpr int steps[] = {1, 5, 10, 50, 100};
    const int* at = std::find(std::begin(steps), std::end(steps), countToAdd);
    // Goes round the list: 10 becomes 50, and 100 returns to 1. A step that is not in the list,
    // such as 7 set in a layout, matches nothing and stays as it is.
    if (at != std::end(steps)) countToAdd = at + 1 == std::end(steps) ? steps[0] : at[1];
    if (eng::Text* text = addCounter.Get()) text->SetText(std::to_string(countToAdd));
}

void QAWidget::UpdateCounter() {
    // Four digits is a minimum width: 7 shows as 0007, while 12345 shows in full.
    if (eng::Text* text = counter.Get()) text->SetText(fmt::format("{:04d}", count));
}

void QAWidget::Load(const SOUserData& profile) {
    if (const auto type = WalletType(currency)) return SetCount(profile.Wallet().Get(*type));
    const auto& progress = profile.Progress();
    switch (currency) {
        case Currency::level:
            return SetCount(progress.Level());
        case Currency::exp:
            return SetCount(progress.Exp());
        case Currency::map:
            return SetCount(progress.ChapterNumber());
        // A field tied to neither a balance nor one of these progress values keeps the count it
        // has.
        default:
            return;
    }
}

void QAWidget::Apply(SOUserData& profile) const {
    // Writes the count as an absolute value, not as a difference, so whatever the wallet held
    // until now is replaced.
    if (const auto type = WalletType(currency)) return profile.Wallet().Set(*type, count);
    auto& progress = profile.Progress();
    switch (currency) {
        case Currency::level:
            return progress.QA_SetLevel(count);
        case Currency::exp:
            return progress.QA_SetExp(count);
        case Currency::map:
            return progress.QA_SetChapter(count);
        default:
            return;
    }
}

// One grid.

void QAEquipmentCollection::Describe(Schema<QAEquipmentCollection>& schema) {
    schema.Field("itemsType", &QAEquipmentCollection::itemsType)
        .Field("isPart", &QAEquipmentCollection::isPart)
        .Field("products", &QAEquipmentCollection::products)
        .Field("userData", &QAEquipmentCollection::userData)
        .Field("itemView", &QAEquipmentCollection::itemView)
        .Field("container", &QAEquipmentCollection::container)
        .Field("grid", &QAEquipmentCollection::grid)
        .Field("partsList", &QAEquipmentCollection::partsList);
}

void QAEquipmentCollection::Start() { Build(); }

void QAEquipmentCollection::Build() {
    // Building twice would add every tile a second time. Without a profile the flag stays false,
    // so a later call can still build.
    if (built || !userData) return;
    if (SceneObject* box = container.Get(); box && grid) {
        // Square cells that fill a row of the grid's columns.
        eng::GridLayoutGroup& cells = *grid;
        // A column count of 0 is treated as 1, which keeps the division below from having a zero
        // divisor.
        const int columns = std::max(1, cells.constraintCount);
        const float side =
            RectOf(*box).Size().x / static_cast<float>(columns) - cells.padding.left - cells.padding.right;
        cells.cellSize = {side, side};
    }
    if (isPart)
        BuildParts();
    else if (itemsType == BodyPart::Weapon)
        BuildWeapons();
    else
        BuildItems();
    // The flag has to be set before SetTouchStep, which does nothing on a grid that is not built;
    // the other way round, the new tiles would get no touch handler. A new grid starts out adding.
    built = true;
    SetTouchStep(true);
    StartRoutine(RefreshScroll());
}

void QAEquipmentCollection::BuildParts() {
    // Tiles are matched to body parts by position: the first entry of partsList stands for the
    // first BodyPart value, and so on. Entries beyond the last value are ignored, and a part
    // without an entry gets no count, so SaveParts later leaves it untouched.
    for (std::size_t i = 0; i < partsList.size() && i < EnumValues<BodyPart>().size(); ++i) {
        const BodyPart part = EnumValues<BodyPart>()[i];
        parts[part] = partsList[i];
        partsCount[part] = 0;
    }
    for (BodyPart part : EnumValues<BodyPart>()) {
        if (!parts.contains(part)) continue;
        partsCount[part] = userData->Inventory().BodyParts().Get(part);
        Show(part);
    }
}

UI::ItemAutoView* QAEquipmentCollection::NewTile() {
    const UI::ItemAutoView* model = itemView.Get();
    SceneObject* box = container.Get();
    // Tiles need both a model to copy and a box to go in; the builders stop at the first null,
    // before a count is entered for the missing tile.
    if (!model || !box) return nullptr;
    UI::ItemAutoView& tile = Instantiate(*model, box);
    tile.Object().SetActive(true);
    return &tile;
}

void QAEquipmentCollection::BuildWeapons() {
    auto* catalogue = products ? products->Weapons() : nullptr;
    if (!catalogue) return;
    for (WeaponType type : EnumValues<WeaponType>()) {
        const auto* weapon = catalogue->GetWeapon(type);
        if (!weapon) continue;
        for (Rarity rarity : EnumValues<Rarity>()) {
            // Only rarities the catalogue has for this weapon get a tile, so the grid cannot ask
            // for a combination that the catalogue lacks.
            if (!weapon->GetRarity(rarity)) continue;
            UI::ItemAutoView* tile = NewTile();
            if (!tile) return;
            tile->Setup(type, rarity, 0, false);
            tile->Object().SetName(fmt::format("{}_{}", NameOf(type), NameOf(rarity)));
            weapons[{type, rarity}] = tile;
            // The zero entry matters. SaveWeapons reads a key with count 0 as a wish to own none
            // of that kind, but a missing key as gear it must not touch.
            weaponsCount[{type, rarity}] = 0;
        }
    }
    // Owned weapons are tallied by type and rarity, so two alike make one tile showing 2. A weapon
    // without a tile is passed over here, and for the same reason survives the save.
    for (const WeaponUserData* owned : userData->Inventory().Weapons())
        if (auto it = weaponsCount.find({owned->Id(), owned->Rarity()}); it != weaponsCount.end()) ++it->second;
    for (const auto& [key, count] : weaponsCount) Show(key);
}

void QAEquipmentCollection::BuildItems() {
    auto* catalogue = products ? products->Equipment() : nullptr;
    if (!catalogue) return;
    for (EquipmentType type : EnumValues<EquipmentType>()) {
        const auto* piece = catalogue->GetEquipment(type);
        // Each item grid serves one body part; pieces for other parts get no tile or count here,
        // which leaves them to the grid of their own part.
        if (!piece || piece->Part() != itemsType) continue;
        for (Rarity rarity : EnumValues<Rarity>()) {
            if (!piece->GetRarity(rarity)) continue;
            UI::ItemAutoView* tile = NewTile();
            if (!tile) return;
            tile->Setup(type, rarity, 0, false);
            tile->Object().SetName(fmt::format("{}_{}", NameOf(type), NameOf(rarity)));
            items[{type, rarity}] = tile;
            itemsCount[{type, rarity}] = 0;
        }
    }
    // The same tally as for weapons, limited to the body part of this grid: a key seen here
    // already has its zero entry from the loop above.
    for (const EquipmentUserData* owned : userData->Inventory().GetEquipment(itemsType))
        if (auto it = itemsCount.find({owned->Id(), owned->Rarity()}); it != itemsCount.end()) ++it->second;
    for (const auto& [key, count] : itemsCount) Show(key);
}

// The new tiles are laid out at once, and the scroll view around them a frame later, once
// the grid's own size has settled.
Routine QAEquipmentCollection::RefreshScroll() {
    if (SceneObject* box = container.Get()) LayoutRebuilder::RebuildNow(RectOf(*box));
    co_await NextFrame{};
    // Fetched again because the container may have gone during the frame waited; the pointer from
    // before the wait must not be reused.
    SceneObject* box = container.Get();
    SceneObject* around = box ? box->Parent() : nullptr;
    if (around) LayoutRebuilder::RebuildNow(RectOf(*around));
}

void QAEquipmentCollection::Show(const WeaponKey& key) {
    // Tiles and counts are filled with the same keys, so finding the tile first means the lookup
    // by key reads an existing count and does not insert a new one.
    if (auto it = weapons.find(key); it != weapons.end())
        if (UI::ItemAutoView* tile = it->second.Get()) tile->SetAmount(weaponsCount[key]);
}

void QAEquipmentCollection::Show(const ItemKey& key) {
    if (auto it = items.find(key); it != items.end())
        if (UI::ItemAutoView* tile = it->second.Get()) tile->SetAmount(itemsCount[key]);
}

void QAEquipmentCollection::Show(BodyPart part) {
    if (auto it = parts.find(part); it != parts.end())
        if (UI::ItemAutoView* tile = it->second.Get()) tile->SetAmount(partsCount[part]);
}

void QAEquipmentCollection::SetTouchStep(bool adding) {
    if (!built) return;
    const int sign = adding ? 1 : -1;
    // The handlers live in the tiles, which may outlast the grid. They hold this reference and
    // test it before touching the counts, which are members of the grid.
    Ref<QAEquipmentCollection> self(this);
    auto bind = [&](auto& tiles, auto& counts, int step) {
        for (auto& [key, tile] : tiles) {
            UI::ItemAutoView* view = tile.Get();
            if (!view) continue;
            // Assigning replaces the handler of the other direction, so a touch does one thing or
            // the other. The key is copied into the handler because the loop variable ends with
            // the loop.
            view->OnTouch = [self, key = key, &counts, step](UI::ItemAutoView&) {
                QAEquipmentCollection* grid = self.Get();
                if (!grid) return;
                int& count = counts[key];
                count = std::max(0, count + step);
                grid->Show(key);
            };
        }
    };
    // With adding false, gear tiles step by -1 and part tiles by -50.
    bind(weapons, weaponsCount, sign);
    bind(items, itemsCount, sign);
    bind(parts, partsCount, sign * PartStep);
}

// The add and remove switch.

void QAEquipmentActions::Describe(Schema<QAEquipmentActions>& schema) {
    schema.Field("weaponsCollection", &QAEquipmentActions::weaponsCollection)
        .Field("necklacesCollection", &QAEquipmentActions::necklacesCollection)
        .Field("glovesCollection", &QAEquipmentActions::glovesCollection)
        .Field("armorCollection", &QAEquipmentActions::armorCollection)
        .Field("beltsCollection", &QAEquipmentActions::beltsCollection)
        .Field("bootsCollection", &QAEquipmentActions::bootsCollection)
        .Field("partsCollection", &QAEquipmentActions::partsCollection)
        .Field("addSelector", &QAEquipmentActions::addSelector)
        .Field("removeSelector", &QAEquipmentActions::removeSelector)
        .Method("SetAddAction", &QAEquipmentActions::SetAddAction)
        .Method("SetRemoveAction", &QAEquipmentActions::SetRemoveAction);
}

void QAEquipmentActions::Step(Ref<QAEquipmentCollection>& grid, bool adding) {
    // An unset grid is skipped. One that is set but not yet built ignores the call by its own
    // check, and Build gives it its first handlers.
    if (QAEquipmentCollection* collection = grid.Get()) collection->SetTouchStep(adding);
}

void QAEquipmentActions::SetAddAction() {
    SetWeaponsAddAction();
    for (auto* grid : {&necklacesCollection, &glovesCollection, &armorCollection, &beltsCollection, &bootsCollection})
        SetItemsAddAction(*grid);
    SetPartsAddAction();
    // The two markers change together with the grids, so the one on view tells which way the next
    // touch counts.
    SetShown(addSelector, true);
    SetShown(removeSelector, false);
}

void QAEquipmentActions::SetRemoveAction() {
    SetWeaponsRemoveAction();
    for (auto* grid : {&necklacesCollection, &glovesCollection, &armorCollection, &beltsCollection, &bootsCollection})
        SetItemsRemoveAction(*grid);
    SetPartsRemoveAction();
    SetShown(removeSelector, true);
    SetShown(addSelector, false);
}

// The panel.

void QAEditor::Describe(Schema<QAEditor>& schema) {
    schema.Field("player", &QAEditor::player)
        .Field("connector", &QAEditor::connector)
        .Field("evolutionData", &QAEditor::evolutionData)
        .Field("qaPanel", &QAEditor::qaPanel)
        .Field("contentPanels", &QAEditor::contentPanels)
        .Field("tabImages", &QAEditor::tabImages)
        .Field("tabActiveColor", &QAEditor::tabActiveColor)
        .Field("tabDefaultColor", &QAEditor::tabDefaultColor)
        .Field("widgets", &QAEditor::widgets)
        .Field("weaponsCollection", &QAEditor::weaponsCollection)
        .Field("necklacesCollection", &QAEditor::necklacesCollection)
        .Field("glovesCollection", &QAEditor::glovesCollection)
        .Field("armorCollection", &QAEditor::armorCollection)
        .Field("beltsCollection", &QAEditor::beltsCollection)
        .Field("bootsCollection", &QAEditor::bootsCollection)
        .Field("partsCollection", &QAEditor::partsCollection)
        .Field("daysToPast", &QAEditor::daysToPast)
        .Field("gearSwitch", &QAEditor::gearSwitch)
        .Method("TogglePanel", &QAEditor::TogglePanel)
        .Method("SelectTab", &QAEditor::SelectTab)
        .Method("ApplyAndReboot", &QAEditor::ApplyAndReboot)
        .Method("UnlockMissions", &QAEditor::UnlockMissions)
        .Method("CompleteEvolution", &QAEditor::CompleteEvolution)
        .Method("CompleteLaunchChallenges", &QAEditor::CompleteLaunchChallenges)
        .Method("CompleteGalacticPinata", &QAEditor::CompleteGalacticPinata)
        .Method("ResetPurchases", &QAEditor::ResetPurchases);
}

// Null without a player. The Save helpers use the result unchecked, so they may be called only
// after a check like the one in ApplyAndReboot.
SOUserData* QAEditor::userData() const { return player ? &player->Data() : nullptr; }

void QAEditor::OnEnable() { LoadFields(); }

void QAEditor::LoadFields() {
    const SOUserData* profile = userData();
    if (!profile) return;
    for (const auto& widget : widgets)
        if (QAWidget* field = widget.Get()) field->Load(*profile);
}

void QAEditor::TogglePanel() {
    SceneObject* panel = qaPanel.Get();
    if (!panel) return;
    const bool opening = !panel->ActiveSelf();
    // What the menu spent or earned since the scene began is what the fields start from, so
    // that an apply does not write back the balances of an earlier moment.
    if (opening) LoadFields();
    panel->SetActive(opening);
}

// An index that matches no page hides them all, together with the add and remove switch. Having
// fewer tab images than pages is allowed.
void QAEditor::SelectTab(int tabIndex) {
    bool gearPage = false;
    for (std::size_t j = 0; j < contentPanels.size(); ++j) {
        const bool selected = static_cast<int>(j) == tabIndex;
        SetShown(contentPanels[j], selected);
        // The page is asked whether it holds a gear grid, rather than compared with fixed tab
        // numbers, so pages can be reordered without touching this code.
        if (selected && contentPanels[j]) gearPage = HoldsGearGrid(*contentPanels[j]);
        if (j < tabImages.size())
            if (eng::Image* tab = tabImages[j].Get()) tab->color = selected ? tabActiveColor : tabDefaultColor;
    }
    for (const Ref<SceneObject>& part : gearSwitch) SetShown(part, gearPage);
}

bool QAEditor::HoldsGearGrid(const SceneObject& page) const {
    // From each grid that is set, the walk goes up through its parents until it meets the page or
    // runs out. A grid placed directly on the page object counts as well.
    for (const auto* grid : {&weaponsCollection, &necklacesCollection, &glovesCollection, &armorCollection,
                             &beltsCollection, &bootsCollection, &partsCollection})
        if (grid->Get())
            for (const SceneObject* at = &(*grid)->Object(); at; at = at->Parent())
                if (at == &page) return true;
    return false;
}

void QAEditor::SaveWeapons(QAEquipmentCollection& collection) {
    auto& inventory = userData()->Inventory();
    // A reference to the grid's own counts, which the save uses up: each ends at 0, so one set of
    // counts serves one save.
    auto& wanted = collection.WeaponsCount();
    // From the last owned weapon back, so that of several alike the last ones stay.
    const std::vector<WeaponUserData*> owned = inventory.Weapons();
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        auto found = wanted.find({(*it)->Id(), (*it)->Rarity()});
        // Gear the grid has no tile for is not the grid's to judge.
        if (found == wanted.end()) continue;
        // With three alike owned and 1 wanted, the last lowers the count to 0 and stays, and the
        // two before it are removed. With 5 wanted, all three stay and 2 remain for the loop
        // below.
        if (found->second < 1)
            inventory.Remove(**it);
        else
            --found->second;
    }
    // What is left after matching is the number still lacking, so only that many new weapons are
    // made and the owned ones stay the same objects.
    for (auto& [key, count] : wanted) {
        for (; count > 0; --count) inventory.Add(std::make_unique<WeaponUserData>(key.first, key.second));
    }
    // The player must not end up without a weapon: if the tiles asked for none, one is added
    // first, so that EquipWeapon has something to work on.
    if (inventory.Weapons().empty()) inventory.Add(std::make_unique<WeaponUserData>(WeaponType::NutLauncher));
    inventory.EquipWeapon(0);
}

void QAEditor::SaveEquipment(BodyPart part, QAEquipmentCollection& collection) {
    auto& inventory = userData()->Inventory();
    auto& wanted = collection.ItemsCount();
    // Matching runs forwards here, so of several alike the first ones stay, unlike with weapons.
    // With two owned and 1 wanted, the first is kept and the second removed.
    for (EquipmentUserData* piece : inventory.GetEquipment(part)) {
        auto found = wanted.find({piece->Id(), piece->Rarity()});
        if (found == wanted.end()) continue;
        if (found->second < 1)
            inventory.Remove(*piece);
        else
            --found->second;
    }
    // Adds the shortfall and brings the counts to 0. No piece is put in when the player ends up
    // with none, since a body part may be bare.
    for (auto& [key, count] : wanted) {
        for (; count > 0; --count) inventory.Add(std::make_unique<EquipmentUserData>(key.first, key.second));
    }
}

void QAEditor::SaveParts(QAEquipmentCollection& collection) {
    auto& materials = userData()->Inventory().BodyParts();
    // Parts are plain amounts, so they are set outright with no matching against owned pieces.
    // Only parts that have a tile are in the list.
    for (const auto& [part, count] : collection.PartsCount()) materials.Set(part, count);
}

void QAEditor::ApplyAndReboot() {
    SOUserData* profile = userData();
    // A profile implies a player, which is why player is used below without another check.
    if (!profile) return;
    for (const auto& widget : widgets)
        if (const QAWidget* field = widget.Get()) field->Apply(*profile);
    // Unbuilt grids are left out. Even with no counts at all, SaveWeapons would go on to equip a
    // weapon, changing a profile whose weapons were never shown.
    if (QAEquipmentCollection* grid = weaponsCollection.Get(); grid && grid->Built()) SaveWeapons(*grid);
    const std::pair<BodyPart, Ref<QAEquipmentCollection>*> equipment[] = {{BodyPart::Necklace, &necklacesCollection},
                                                                          {BodyPart::Gloves, &glovesCollection},
                                                                          {BodyPart::Armor, &armorCollection},
                                                                          {BodyPart::Belt, &beltsCollection},
                                                                          {BodyPart::Boots, &bootsCollection}};
    for (const auto& [part, grid] : equipment)
        if (QAEquipmentCollection* collection = grid->Get(); collection && collection->Built())
            SaveEquipment(part, *collection);
    if (QAEquipmentCollection* grid = partsCollection.Get(); grid && grid->Built()) SaveParts(*grid);
    // Comes after the fields and grids are written: a toggle that opens the panel reloads the
    // fields, and edits not yet applied would be lost.
    TogglePanel();
    // This field is read for its count here and picks the path: 0, or no such field, calls Save,
    // while 3 calls QA_RemoveDays(3) instead.
    const int days = daysToPast ? daysToPast->Count() : 0;
    if (days < 1)
        player->Save();
    else
        player->QA_RemoveDays(days);
    Reboot();
}

void QAEditor::SaveAndReboot() {
    TogglePanel();
    // The reboot goes ahead without a player too; there is just nothing to save.
    if (player) player->Save();
    Reboot();
}

void QAEditor::Reboot() {
    // Does nothing when there is no scene loader, and the current scene stays.
    if (UI::SceneLoader* loader = UI::SceneLoader::Instance()) loader->LoadScene(LogoScene);
}

void QAEditor::UnlockMissions() {
    // Acts on the profile directly and never calls Apply, so numbers typed into the fields or
    // touched in the grids are not part of what gets saved.
    if (SOUserData* profile = userData()) profile->Missions().QA_UnlockAll();
    SaveAndReboot();
}

void QAEditor::CompleteEvolution() {
    // The unlock needs the evolution tables as well as the profile, since they supply the elements
    // and the number of passives. If either is lacking, only the save and reboot remain.
    if (SOUserData* profile = userData(); profile && evolutionData)
        profile->Evolution().QA_UnlockAll(evolutionData->IngameElements,
                                          static_cast<int>(evolutionData->Pasives.size()));
    SaveAndReboot();
}

void QAEditor::CompleteLaunchChallenges() {
    if (SOUserData* profile = userData()) profile->LaunchChallenges().QA_UnlockAll();
    SaveAndReboot();
}

void QAEditor::CompleteGalacticPinata() {
    if (SOUserData* profile = userData()) profile->GalacticPinata().QA_UnlockAll();
    SaveAndReboot();
}

eng::Task<void> QAEditor::ResetPurchases() {
    if (!connector || !player) co_return;
    // The player's id goes into the path, so an id of 42 asks for players/42/reset.
    const std::string endPoint = fmt::format("players/{}/reset", player->Id());
    std::string failure;
    try {
        // The result of the request is not looked at, and success brings neither a save nor a
        // reboot.
        co_await connector->Env().Get().Send(endPoint);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // A failed request ends in the log instead of leaving the task as an exception.
    if (!failure.empty()) LogError(failure);
}

void QAEditorButton::Describe(Schema<QAEditorButton>& schema) {
    schema.Method("TogglePanel", &QAEditorButton::TogglePanel);
}

void QAEditorButton::TogglePanel() {
    // The editor is searched for on each press, so the button needs no link to it in the layout;
    // where there is none, the press does nothing.
    if (QAEditor* editor = Runtime::Active().FindObjectOfType<QAEditor>()) editor->TogglePanel();
}

}  // namespace Drovenix::Tools
