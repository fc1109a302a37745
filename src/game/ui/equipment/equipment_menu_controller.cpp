/*
 * Builds the equipment screen from the player's profile and keeps its tiles, sort order, counters
 * and saved data in step. A showing puts the tiles of the last one into a pool, builds weapons,
 * pieces, parts and wildcards out of that pool, switches off what is left, then lays out and
 * culls. A worn piece sits in its slot and is held by selectedItems, the others are in
 * equipmentCollection, and Equip and UnEquip move a tile from one to the other. Culling compares
 * world rectangles, so it follows a layout rebuild. Changes of equipment save at once, and so does
 * hiding the screen.
 */
#include "game/ui/equipment/equipment_menu_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/text.h"
#include "game/backend/so_vantorel_player.h"
#include "game/characters/stat.h"
#include "game/common/shown.h"
#include "game/data/catalogues/so_body_parts.h"
#include "game/data/catalogues/so_gear.h"
#include "game/data/catalogues/so_gear_library.h"
#include "game/data/catalogues/so_survivors.h"
#include "game/data/so_text.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_user_survivor.h"
#include "game/data/user/so_wallet.h"
#include "game/ui/equipment/equipment_item.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
// The value itself is not read; the constant exists so that its initialiser registers both classes
// during static initialisation.
const bool registered = RegisterClasses<EquipmentMenuController, EquipmentRow>();

// The order here is the type order of the sort: weapons are numbered 0 in Setup, then necklaces 1,
// gloves 2, armour 3, belts 4 and boots 5.
constexpr BodyPart equipmentParts[] = {BodyPart::Necklace, BodyPart::Gloves, BodyPart::Armor, BodyPart::Belt,
                                       BodyPart::Boots};

// Tells whether raising the event would reach a view at all. An empty name counts as unanswered,
// even if some view lists an empty one.
bool AnyViewAnswers(const std::string& event) {
    if (event.empty()) return false;
    for (eng::View* shown : Views::All())
        if (std::ranges::find(shown->events, event) != shown->events.end()) return true;
    return false;
}

// The face is switched on by hand because Cull walks only the three collections. A tile equipped
// while its face was culled would otherwise stay a bare plate in the slot.
void StretchOver(EquipmentItem& item, SceneObject& slot) {
    item.Object().SetParent(&slot, false);
    RectOf(item.Object()).Stretch();
    SetShown(item.face, true);
}

void Rebuild(const Ref<eng::RectTransform>& rect) {
    if (eng::RectTransform* shown = rect.Get()) LayoutRebuilder::RebuildNow(*shown);
}
}  // namespace

void EquipmentMenuController::Describe(Schema<EquipmentMenuController>& schema) {
    // The quoted names are plain strings, so the compiler does not notice when a member is renamed
    // and its string is not.
    schema.Field("player", &EquipmentMenuController::player)
        .Field("survivorsLibrary", &EquipmentMenuController::survivorsLibrary)
        .Field("survivorStats", &EquipmentMenuController::survivorStats)
        .Field("weaponsLibrary", &EquipmentMenuController::weaponsLibrary)
        .Field("equipmentLibrary", &EquipmentMenuController::equipmentLibrary)
        .Field("bodyPartsLibrary", &EquipmentMenuController::bodyPartsLibrary)
        .Field("weaponItemPrefab", &EquipmentMenuController::weaponItemPrefab)
        .Field("equipmentItemPrefab", &EquipmentMenuController::equipmentItemPrefab)
        .Field("partItemPrefab", &EquipmentMenuController::partItemPrefab)
        .Field("wildcardItemPrefab", &EquipmentMenuController::wildcardItemPrefab)
        .Field("equipmentGridContainer", &EquipmentMenuController::equipmentGridContainer)
        .Field("equipmentGrid", &EquipmentMenuController::equipmentGrid)
        .Field("partsGridContainer", &EquipmentMenuController::partsGridContainer)
        .Field("partsGrid", &EquipmentMenuController::partsGrid)
        .Field("wildcardsGridContainer", &EquipmentMenuController::wildcardsGridContainer)
        .Field("wildcardsGrid", &EquipmentMenuController::wildcardsGrid)
        .Field("scrollContainer", &EquipmentMenuController::scrollContainer)
        .Field("scrollView", &EquipmentMenuController::scrollView)
        .Field("viewport", &EquipmentMenuController::viewport)
        .Field("sortCriteriaText", &EquipmentMenuController::sortCriteriaText)
        .Field("characterCustomizationUpgradeNotification",
               &EquipmentMenuController::characterCustomizationUpgradeNotification)
        .Field("characterCustomizationButton", &EquipmentMenuController::characterCustomizationButton)
        .Field("characterCustomizationButtonEventMessage",
               &EquipmentMenuController::characterCustomizationButtonEventMessage)
        .Field("selectedWeaponSlot", &EquipmentMenuController::selectedWeaponSlot)
        .Field("selectedNecklaceSlot", &EquipmentMenuController::selectedNecklaceSlot)
        .Field("selectedGlovesSlot", &EquipmentMenuController::selectedGlovesSlot)
        .Field("selectedArmourSlot", &EquipmentMenuController::selectedArmourSlot)
        .Field("selectedBeltSlot", &EquipmentMenuController::selectedBeltSlot)
        .Field("selectedBootsSlot", &EquipmentMenuController::selectedBootsSlot)
        .Field("damageCounter", &EquipmentMenuController::damageCounter)
        .Field("lifeCounter", &EquipmentMenuController::lifeCounter)
        .Field("sortByLevel", &EquipmentMenuController::sortByLevel)
        .Field("sortByType", &EquipmentMenuController::sortByType)
        .Field("sortByValue", &EquipmentMenuController::sortByValue)
        .Field("sortByRarity", &EquipmentMenuController::sortByRarity)
        .Field("view", &EquipmentMenuController::view)
        .Method("SortEquipmentCollection", &EquipmentMenuController::SortEquipmentCollection)
        .Method("OpenCharacterCustomization", &EquipmentMenuController::OpenCharacterCustomization);
}

// UserData dereferences the player without a test, so this has to be true before it is called.
bool EquipmentMenuController::HasUserData() const { return player && player->Data().Loaded(); }

Brackenspire::Data::User::SOUserData& EquipmentMenuController::UserData() const { return player->Data(); }

// A view is hidden once as the scene starts: only a showing builds, and only
// a hiding after a showing saves.
void EquipmentMenuController::Awake() {
    if (eng::View* own = view.Get()) {
        // Both handlers are bound to this object, which is why the subscriptions are kept and
        // cleared in OnDestroy.
        subscriptions += own->OnShow.Subscribe(this, &EquipmentMenuController::Shown);
        subscriptions += own->OnHide.Subscribe(this, &EquipmentMenuController::Hidden);
    }
    // Scrolling moves the tiles without changing their layout, so a cull without a rebuild is
    // enough here.
    if (eng::ScrollRect* scroll = scrollView.Get())
        subscriptions += scroll->OnValueChanged.Subscribe([this](Vec2) { Cull(); });
}

// A locker of hundreds of pieces would lay out and draw every tile each
// frame; only the tiles within about two rows of the visible area show more
// than their plate.
void EquipmentMenuController::Cull() {
    const eng::RectTransform* area = viewport.Get();
    if (!area) return;
    constexpr float margin = 400;
    // With a visible area from 0 to 1000, a tile 200 high keeps its face from y -600 up to y 1400:
    // its far edge may lie 400 outside on one side, its near edge 400 outside on the other.
    const Rect seen = area->WorldRect();
    auto cull = [&](const std::vector<Ref<EquipmentItem>>& tiles) {
        for (const Ref<EquipmentItem>& tile : tiles) {
            EquipmentItem* shown = tile.Get();
            if (!shown || !shown->face) continue;
            const Rect own = RectOf(shown->Object()).WorldRect();
            const bool near = own.y <= seen.y + seen.height + margin && own.y + own.height >= seen.y - margin;
            // Only a change is passed on, since this runs for every tile at every scroll event.
            if (shown->face->ActiveSelf() != near) shown->face->SetActive(near);
        }
    };
    cull(equipmentCollection);
    cull(partsCollection);
    cull(wildcardsCollection);
}

void EquipmentMenuController::CullAfterLayout() {
    // The rebuild comes first: right after tiles are added, moved or reordered their rectangles
    // are still those of the old layout, and Cull would judge the wrong places.
    Rebuild(scrollContainer);
    Cull();
}

void EquipmentMenuController::OnDestroy() {
    subscriptions.Clear();
    characterCustomizationNotificationTween.Kill();
}

void EquipmentMenuController::Shown() {
    // Has to run before selectedItems is emptied, because the tiles in the slots are reached only
    // through that map and would never get back to the pool.
    Clear();
    SetGidSizes();
    selectedItems.clear();
    selectedSlots.clear();
    const std::pair<BodyPart, Ref<SceneObject>*> slots[] = {
        {BodyPart::Weapon, &selectedWeaponSlot}, {BodyPart::Necklace, &selectedNecklaceSlot},
        {BodyPart::Gloves, &selectedGlovesSlot}, {BodyPart::Armor, &selectedArmourSlot},
        {BodyPart::Belt, &selectedBeltSlot},     {BodyPart::Boots, &selectedBootsSlot}};
    for (const auto& [part, slot] : slots) {
        // Every part gets an entry, even without a tile. That makes the map non-empty, which is
        // how Hidden knows that a showing has taken place.
        selectedItems[part] = Ref<EquipmentItem>();
        selectedSlots[part] = *slot;
    }
    typeOrder = 0;
    Setup();
    // The button is offered only when some view listens for its event, so a press cannot lead
    // nowhere.
    SetShown(characterCustomizationButton, AnyViewAnswers(characterCustomizationButtonEventMessage));
    // CheckCharacterCustomizationUpgrade decides about the badge only when customization is
    // unlocked; in the other case the badge is switched off here.
    if (HasUserData() && UserData().Progress().CharacterCustomizationUnlocked())
        CheckCharacterCustomizationUpgrade();
    else if (eng::RectTransform* badge = characterCustomizationUpgradeNotification.Get())
        badge->Object().SetActive(false);
}

void EquipmentMenuController::Hidden() {
    // No entries means the screen has not been shown yet, as when views are hidden at the start of
    // the scene; there is nothing to save then.
    if (selectedItems.empty()) return;
    if (eng::RectTransform* content = scrollContainer.Get()) content->anchoredPosition = {0, 0};
    // The bobbing loops without end, so it has to be stopped here or it would run on behind a
    // hidden view.
    characterCustomizationNotificationTween.Kill();
    if (!HasUserData()) return;
    auto& inventory = UserData().Inventory();
    const auto weapons = inventory.Weapons();
    // A player who owns weapons does not leave the screen without one: if none is equipped, the
    // first record is. Only the record changes; the slot shows it at the next showing, when Setup
    // reads the records again.
    if (!inventory.GetEquipedWeapon() && !weapons.empty()) weapons.front()->Equip();
    SaveProfile();
}

void EquipmentMenuController::SaveProfile() {
    if (player) player->Save();
}

void EquipmentMenuController::Clear() {
    // The map still refers to the released tiles afterwards. Shown empties it straight after,
    // before Create can hand the same tiles out again.
    for (auto& [part, tile] : selectedItems)
        if (EquipmentItem* shown = tile.Get()) Release(*shown);
    ReleaseAll(equipmentCollection);
    ReleaseAll(partsCollection);
    ReleaseAll(wildcardsCollection);
}

// Tiles of a showing go back to a pool of their template and the next
// building sets them up afresh; only those left over are switched off. A
// locker of hundreds of pieces opens without making, freeing or waking
// hundreds of objects each time.
void EquipmentMenuController::Release(EquipmentItem& tile) { pool.emplace_back(&tile); }

// Call this after the last build of a pass: whatever is still in the pool then was not needed
// again.
void EquipmentMenuController::HideIdle() {
    for (const Ref<EquipmentItem>& tile : pool)
        if (EquipmentItem* idle = tile.Get()) idle->Object().SetActive(false);
}

void EquipmentMenuController::ReleaseAll(std::vector<Ref<EquipmentItem>>& tiles) {
    for (const Ref<EquipmentItem>& tile : tiles)
        if (EquipmentItem* shown = tile.Get()) Release(*shown);
    // Emptying the list keeps a tile from being both pooled and in use.
    tiles.clear();
}

void EquipmentMenuController::SetGidSizes() {
    const std::pair<Ref<eng::RectTransform>*, Ref<eng::GridLayoutGroup>*> grids[] = {
        {&equipmentGridContainer, &equipmentGrid},
        {&partsGridContainer, &partsGrid},
        {&wildcardsGridContainer, &wildcardsGrid}};
    for (const auto& [container, grid] : grids) {
        eng::RectTransform* area = container->Get();
        eng::GridLayoutGroup* layout = grid->Get();
        // A column count below 1 would make the division below meaningless, so such a grid keeps
        // its cell size.
        if (!area || !layout || layout->constraintCount < 1) continue;
        const float columns = static_cast<float>(layout->constraintCount);
        // One gap more than there are columns is taken off, which leaves room at both edges. A
        // width of 1000 with 4 columns and a spacing of 20 gives (1000 - 5 * 20) / 4 = 225. The
        // cells are square, so the width sets the height too.
        const float side = (area->Size().x - layout->spacing.x * (columns + 1)) / columns;
        layout->cellSize = {side, side};
    }
}

// Takes a pooled tile if one fits and makes a new one only if none does. A reused tile still
// carries its old contents, so every caller runs the tile's Setup right after.
EquipmentItem& EquipmentMenuController::Create(const EquipmentItem& prefab, SceneObject* parent) {
    const ClassInfo& kind = prefab.Class();
    for (auto at = pool.rbegin(); at != pool.rend(); ++at) {
        EquipmentItem* kept = at->Get();
        // Tiles are matched by class, not by template: two templates of the same class would share
        // their tiles.
        if (!kept || &kept->Class() != &kind) continue;
        // A reverse iterator's base lies one element further on, so the next one's base is the
        // element found. At index 4 of 5, at.base() is the end and std::next(at).base() is index
        // 4. Erasing invalidates the loop's iterators, which is fine only because the method
        // returns from here.
        pool.erase(std::next(at).base());
        if (kept->Object().Parent() != parent) kept->Object().SetParent(parent, false);
        // HideIdle may have switched the tile off after an earlier build.
        kept->Object().SetActive(true);
        return *kept;
    }
    EquipmentItem& made = Instantiate(prefab, parent);
    made.Object().SetActive(true);
    return made;
}

void EquipmentMenuController::Setup() {
    if (!HasUserData()) return;
    auto& inventory = UserData().Inventory();
    SceneObject* grid = equipmentGrid ? &equipmentGrid->Object() : nullptr;
    if (const EquipmentItem* prefab = weaponItemPrefab.Get(); prefab && weaponsLibrary) {
        for (auto* record : inventory.Weapons()) {
            auto* data = weaponsLibrary->GetWeapon(record->Id());
            // A record whose id the library does not know gets no tile; it stays in the profile
            // untouched.
            if (!data) continue;
            SceneObject* slot = selectedWeaponSlot.Get();
            // The slot takes the first equipped record. A second one marked as equipped, or any
            // when there is no slot, goes to the grid instead.
            const bool selected = record->Equiped() && slot && !selectedItems[BodyPart::Weapon];
            EquipmentItem& tile = Create(*prefab, selected ? slot : grid);
            tile.Setup(*this, *data, *record, record->Level(), typeOrder);
            if (selected) {
                StretchOver(tile, *slot);
                selectedItems[BodyPart::Weapon] = &tile;
            } else {
                equipmentCollection.emplace_back(&tile);
            }
        }
    }
    ++typeOrder;
    const EquipmentItem* prefab = equipmentItemPrefab.Get();
    for (BodyPart part : equipmentParts) {
        if (prefab && equipmentLibrary)
            for (auto* record : inventory.GetEquipment(part)) {
                auto* data = equipmentLibrary->GetEquipment(record->Id());
                if (!data) continue;
                // The slot follows the part in the catalogue entry, not the part of the list the
                // record was found in.
                SceneObject* slot = selectedSlots[data->GetPart()].Get();
                const bool selected = record->Equiped() && slot && !selectedItems[data->GetPart()];
                EquipmentItem& tile = Create(*prefab, selected ? slot : grid);
                tile.Setup(*this, *data, *record, record->Level(), typeOrder);
                if (selected) {
                    StretchOver(tile, *slot);
                    selectedItems[data->GetPart()] = &tile;
                } else {
                    equipmentCollection.emplace_back(&tile);
                }
            }
        // Counted even when nothing was built for the part, so the type numbers do not depend on
        // what the player owns.
        ++typeOrder;
    }
    // Passing false keeps the chosen order and only applies it to the new tiles.
    SortEquipmentCollection(false);
    UpdateDamageAndLife();
    BuildParts();
    BuildWildcards();
    // Not earlier: parts and wildcards draw on the same pool as the pieces above.
    HideIdle();
    CullAfterLayout();
    RefreshScroll();
}

void EquipmentMenuController::BuildParts() {
    const EquipmentItem* prefab = partItemPrefab.Get();
    if (!prefab || !bodyPartsLibrary || !partsGrid || !HasUserData()) return;
    const auto& stock = UserData().Inventory().BodyParts();
    for (BodyPart part : EnumValues<BodyPart>()) {
        const int count = stock.Get(part);
        const auto* data = bodyPartsLibrary->Get(part);
        // A part with none in stock gets no tile, and neither does one without a catalogue entry.
        if (count < 1 || !data) continue;
        EquipmentItem& tile = Create(*prefab, &partsGrid->Object());
        tile.Setup(*data, count);
        partsCollection.emplace_back(&tile);
    }
}

void EquipmentMenuController::BuildWildcards() {
    const EquipmentItem* prefab = wildcardItemPrefab.Get();
    if (!prefab || !wildcardsGrid || !HasUserData()) return;
    for (auto* record : UserData().Inventory().Wildcards()) {
        EquipmentItem& tile = Create(*prefab, &wildcardsGrid->Object());
        tile.Setup(*record);
        wildcardsCollection.emplace_back(&tile);
    }
}

void EquipmentMenuController::Refresh(const Ref<eng::GridLayoutGroup>& grid) {
    if (eng::GridLayoutGroup* layout = grid.Get()) LayoutRebuilder::RebuildNow(RectOf(layout->Object()));
}

void EquipmentMenuController::RefreshScroll() { StartRoutine(ScrollRefresh()); }

// Waits one frame and then lays out and culls. Setup has already done so once, but for
// RefreshParts and RefreshWildcards this is the only pass, so their new tiles are culled a frame
// late.
Routine EquipmentMenuController::ScrollRefresh() {
    co_await NextFrame{};
    CullAfterLayout();
}

void EquipmentMenuController::SortEquipmentCollection(bool updateMode) {
    // Runs through 0 type, 1 level, 2 rarity, 3 value and back to 0.
    if (updateMode) sortCriteria = (sortCriteria + 1) % 4;
    // The comparison dereferences both tiles without a test, so references to destroyed tiles have
    // to go first.
    std::erase_if(equipmentCollection, [](const Ref<EquipmentItem>& tile) { return !tile; });
    auto byKeys = [this](const Ref<EquipmentItem>& a, const Ref<EquipmentItem>& b) {
        const EquipmentItem& x = *a;
        const EquipmentItem& y = *b;
        // Putting y on the left sorts from high to low. At equal level 5, rarity 3 comes before
        // rarity 2. Only the type order runs from low to high. Tiles equal in every key may land
        // either way round, as std::sort is not stable.
        switch (sortCriteria) {
            case 1:
                return std::tie(y.LevelOrder, y.RarityOrder) < std::tie(x.LevelOrder, x.RarityOrder);
            case 2:
                return std::tie(y.RarityOrder, y.LevelOrder) < std::tie(x.RarityOrder, x.LevelOrder);
            case 3:
                return std::tie(y.ValueOrder, y.RarityOrder, y.LevelOrder) <
                       std::tie(x.ValueOrder, x.RarityOrder, x.LevelOrder);
            default:
                if (x.TypeOrder != y.TypeOrder) return x.TypeOrder < y.TypeOrder;
                return std::tie(y.RarityOrder, y.LevelOrder) < std::tie(x.RarityOrder, x.LevelOrder);
        }
    };
    std::sort(equipmentCollection.begin(), equipmentCollection.end(), byKeys);
    // The label names the order the next press applies.
    SOText* const labels[] = {sortByLevel, sortByRarity, sortByValue, sortByType};
    // Entry i names criterion i + 1, and the last one wraps to 0: while sorting by value,
    // criterion 3, the label reads the type text. A new criterion needs its place here, in the
    // switch and in the modulus.
    if (eng::Text* label = sortCriteriaText.Get()) label->SetText(SOText::Of(labels[sortCriteria]));
    // The sort reorders only the list; the sibling indexes carry that order over to the scene.
    for (std::size_t i = 0; i < equipmentCollection.size(); ++i)
        equipmentCollection[i]->Object().SetSiblingIndex(static_cast<int>(i));
    // Only a press of the button lays out here. Setup, Equip and UnEquip call this with false and
    // do their own layout later.
    if (updateMode) CullAfterLayout();
}

// Moves tiles only. It does not mark any record as equipped, so the caller has to have done that
// for the save below to store it.
void EquipmentMenuController::Equip(EquipmentItem& item) {
    const BodyPart part = item.Part();
    // The old tile takes the parent of the new one, so this has to happen before the new one moves
    // into the slot. Equipping the tile already worn skips the swap and does not list it twice.
    if (EquipmentItem* old = selectedItems[part].Get(); old && old != &item) {
        old->Object().SetParent(item.Object().Parent(), false);
        equipmentCollection.emplace_back(old);
    }
    selectedItems[part] = &item;
    // A worn tile must not stay in the collection, or sorting would give it a sibling index and
    // culling could hide its face.
    std::erase(equipmentCollection, Ref<EquipmentItem>(&item));
    if (SceneObject* slot = selectedSlots[part].Get()) StretchOver(item, *slot);
    SortEquipmentCollection(false);
    Refresh(equipmentGrid);
    CullAfterLayout();
    UpdateDamageAndLife();
    SaveProfile();
    // Raised last, when tiles, counters and the saved profile already agree.
    OnItemEquiped();
}

// Expects a tile that is in its slot: it is appended to the collection without a check, so one
// from the grid would be listed twice.
void EquipmentMenuController::UnEquip(EquipmentItem& item) {
    if (eng::GridLayoutGroup* grid = equipmentGrid.Get()) item.Object().SetParent(&grid->Object(), false);
    // The entry is emptied rather than erased, so Hidden still sees that the screen was shown.
    selectedItems[item.Part()] = Ref<EquipmentItem>();
    equipmentCollection.emplace_back(&item);
    Refresh(equipmentGrid);
    SortEquipmentCollection(false);
    CullAfterLayout();
    UpdateDamageAndLife();
    SaveProfile();
}

void EquipmentMenuController::UpdateDamageAndLife() {
    if (!HasUserData() || !survivorsLibrary || survivorsLibrary->Upgrades.empty()) return;
    int epics = 0;
    // Counts worn pieces that are exactly epic, going by the tiles in the slots and not by the
    // records.
    for (const auto& [part, tile] : selectedItems)
        if (const EquipmentItem* shown = tile.Get();
            shown && shown->RarityOrder == static_cast<int>(Brackenspire::Data::Rarity::Epic))
            ++epics;
    auto& profile = UserData();
    auto& survivors = profile.Survivor();
    const auto* entry = survivors.Get(survivors.SelectedSurvivor());
    const int last = static_cast<int>(survivorsLibrary->Upgrades.size()) - 1;
    // A survivor without an entry counts as level 0, and a level past the table reads its last
    // row: with 10 rows, level 12 uses row 9.
    const auto& upgrade = survivorsLibrary->Upgrades[std::clamp(entry ? entry->Level : 0, 0, last)];
    // The sum is rounded up, not each share: a bonus of 12.2 and an upgrade of 3 show 16.
    if (eng::Text* text = damageCounter.Get())
        text->SetText(std::to_string(static_cast<int>(std::ceil(profile.DamageBonus() + upgrade.Damage))));
    // The life a run starts with: the survivor's own before any piece or level adds to it.
    const Drovenix::Gameplay::Stat* base =
        survivorStats ? survivorStats->GetStat(Drovenix::Gameplay::Stat::StatType::life) : nullptr;
    const int baseLife = base ? static_cast<int>(base->Value()) : 0;
    if (eng::Text* text = lifeCounter.Get())
        text->SetText(std::to_string(baseLife + profile.LifeBonus() + upgrade.Life));
    // Raised at every recount with at least one epic worn, so also when the screen opens and after
    // a piece is taken off, not just when an epic is put on.
    if (epics >= 1) OnEpicItemEquiped(epics);
}

void EquipmentMenuController::RefreshParts() {
    // The old tiles go to the pool first so that the build can take them again. If a part has run
    // out, its tile stays in the pool and HideIdle switches it off.
    ReleaseAll(partsCollection);
    BuildParts();
    HideIdle();
    RefreshScroll();
}

void EquipmentMenuController::RefreshWildcards() {
    ReleaseAll(wildcardsCollection);
    BuildWildcards();
    HideIdle();
    RefreshScroll();
}

void EquipmentMenuController::OpenCharacterCustomization() {
    if (!characterCustomizationButtonEventMessage.empty()) Views::Raise(characterCustomizationButtonEventMessage);
}

void EquipmentMenuController::CheckCharacterCustomizationUpgrade() {
    eng::RectTransform* badge = characterCustomizationUpgradeNotification.Get();
    if (!badge || !HasUserData() || !survivorsLibrary || survivorsLibrary->Upgrades.empty()) return;
    auto& profile = UserData();
    auto& survivors = profile.Survivor();
    const auto* entry = survivors.Get(survivors.SelectedSurvivor());
    const int level = entry ? entry->Level : 0;
    const int last = survivorsLibrary->MaxLevel();
    // The price is that of the next level, capped at the top: at level 9 of 9 it reads entry 9,
    // not 10. Whether a further level is allowed is settled by SurvivorCanLevelUp below.
    const auto& next = survivorsLibrary->Upgrades[std::min(level + 1, last)];
    const auto& wallet = profile.Wallet();
    // The badge needs all three: the level up is allowed, and gold and essences each cover the
    // price. Holding exactly the price is enough.
    const bool shown =
        Brackenspire::Data::User::SurvivorCanLevelUp(level, profile.Progress().Level(), *survivorsLibrary) &&
        wallet.Get(CurrencyType::Gold) >= next.GoldPrice && wallet.Get(CurrencyType::Essences) >= next.EssencesPrice;
    // Stopped before the outcome is known, since an older loop would go on moving the badge
    // whether it is shown or not.
    characterCustomizationNotificationTween.Kill();
    badge->Object().SetActive(shown);
    if (!shown) return;
    // A stopped tween can leave the badge anywhere on its way. Starting again from 0 keeps the
    // bobbing between the same two heights.
    badge->anchoredPosition.y = 0;
    // The tween's functions hold a reference they can test, so a badge destroyed while it runs is
    // skipped and not written to.
    Ref<eng::RectTransform> bobbing(badge);
    // Rises from 0 to 20 in half a second and returns in the next. It never ends by itself;
    // Hidden, OnDestroy and the next check stop it.
    characterCustomizationNotificationTween =
        TweenTo<float>(
            this, [bobbing] { return bobbing ? bobbing->anchoredPosition.y : 0.f; },
            [bobbing](float y) {
                if (bobbing) bobbing->anchoredPosition.y = y;
            },
            20.f, 0.5f)
            .SetLoops(-1, LoopType::Yoyo);
}

void EquipmentRow::Describe(Schema<EquipmentRow>& schema) {
    schema.Field("itemContainer", &EquipmentRow::itemContainer);
}

void EquipmentRow::AddItem(SceneObject& item) {
    // Without a container the item keeps the parent it has.
    if (SceneObject* container = itemContainer.Get()) item.SetParent(container, false);
}

}  // namespace Drovenix::UI
