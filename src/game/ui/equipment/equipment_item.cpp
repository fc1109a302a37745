/*
 * Draws owned records as tiles and works out from a gear's level table what levelling costs and
 * what recycling pays back. Levels count from 0 and double as indexes into that table, where entry
 * n prices the step to level n. Setup stores the record and catalogue pointers that the other gear
 * methods read, so it has to come first. A tap goes through UseItem to EquipmentItemPopup, which
 * asks the tile for prices, changes the record and has the tile redraw its label and arrow. The
 * popup's static events also make enabled tiles recheck their arrows.
 */
#include "game/ui/equipment/equipment_item.h"

#include <type_traits>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/catalogues/so_body_parts.h"
#include "game/data/catalogues/so_gear.h"
#include "game/data/user/so_inventory.h"
#include "game/data/user/so_user_data.h"
#include "game/data/user/so_wallet.h"
#include "game/ui/equipment/equipment_item_popup.h"
#include "game/ui/equipment/equipment_menu_controller.h"
#include "game/ui/kit/analytics_events.h"
#include "game/ui/kit/labels.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
// Initialising this constant is what runs the registration, while the program's statics are set
// up. The value itself is not read in this code.
const bool registered =
    RegisterClasses<EquipmentItem_Weapon, EquipmentItem_Equipment, EquipmentItem_Part, EquipmentItem_Wildcard>();

using Brackenspire::Data::Items::ProgressionData;

// Stored levels start at 0 and shown ones at 1, so a record at level 0 reads "Lv.1" and one at
// level 9 reads "Lv.10".
std::string LevelLabel(int level) { return "Lv." + std::to_string(level + 1); }
}  // namespace

void EquipmentItem::Describe(Schema<EquipmentItem>& schema) {
    schema.Field("itemImage", &EquipmentItem::itemImage)
        .Field("button", &EquipmentItem::button)
        .Field("rarities", &EquipmentItem::rarities)
        .Field("upgradeArrow", &EquipmentItem::upgradeArrow)
        .Field("omegaIcon", &EquipmentItem::omegaIcon)
        .Field("rarityMarks", &EquipmentItem::rarityMarks)
        .Field("icon", &EquipmentItem::icon)
        .Field("face", &EquipmentItem::face)
        .Base<BodyPartIcons>()
        .Method("UseItem", &EquipmentItem::UseItem);
}

// The events are static and outlive any tile, so OnDisable has to clear these subscriptions for
// the calls to stop while the tile is off.
void EquipmentItem::OnEnable() {
    subscriptions += EquipmentItemPopup::OnItemUpgraded.Subscribe(this, &EquipmentItem::OnItemUpgrade);
    subscriptions += EquipmentItemPopup::OnItemRecycled.Subscribe(this, &EquipmentItem::OnItemRecycled);
}

void EquipmentItem::OnDisable() { subscriptions.Clear(); }

// Gold and parts may have changed under any tile.
void EquipmentItem::OnItemUpgrade(int, int) { UpdateUpgradeArrow(); }
void EquipmentItem::OnItemRecycled() { UpdateUpgradeArrow(); }

// The arrow needs both an equipped tile and an affordable next level. Part and wildcard tiles keep
// the base answers, false for both, so this hides their arrow.
void EquipmentItem::UpdateUpgradeArrow() { SetShown(upgradeArrow, Equiped() && IsUpgradeAvailable()); }

void EquipmentItem::SetIcon(BodyPart part) { Picture(icon, IconOf(part)); }

// Returns null until Setup has stored both pointers. A non-null entry therefore also proves that
// UserData is set, and the price methods rely on that when they use the record without a check of
// its own.
template <class Gear, class Record>
const RarityData* GearItemOf<Gear, Record>::Entry() const {
    return Data && UserData ? Data->GetRarity(UserData->Rarity()) : nullptr;
}

// Keeps the tile's own flag and the record's in step. The controller's selection is not touched
// here: the popup calls Equip or UnEquip on it separately.
template <class Gear, class Record>
void GearItemOf<Gear, Record>::SetEquiped(bool value) {
    equiped = value;
    if (!UserData) return;
    if (value)
        UserData->Equip();
    else
        UserData->Unequip();
}

template <class Gear, class Record>
void GearItemOf<Gear, Record>::Setup(EquipmentMenuController& owner, Gear& data, Record& userData, int level,
                                     int order) {
    controller = &owner;
    Data = &data;
    UserData = &userData;
    // Named by its gear, so a script or a tester can find it.
    Object().SetName(std::string(NameOf(userData.Id())));
    // Copied straight into the field, since SetEquiped would write the same state back to the
    // record.
    equiped = userData.Equiped();
    bodyPart = data.GetPart();
    const RarityData* entry = Entry();
    Picture(itemImage, entry ? entry->Image() : std::string());
    UpdateLevel();
    SetShown(omegaIcon, data.Special());
    LevelOrder = level;
    TypeOrder = order;
    RarityOrder = static_cast<int>(userData.Rarity());
    // The same number that GetPoints gives, kept as an integer sort key. A level past the end of
    // the table, or a missing entry, sorts as 0 instead of reading out of bounds.
    ValueOrder = entry && userData.Level() < static_cast<int>(entry->progression.size())
                     ? entry->progression[userData.Level()].points
                     : 0;
    SetIcon(bodyPart);
    rarityMarks.Show(rarities, userData.Rarity(), userData.RarityRange());
    // Comes last because the check reads equiped, bodyPart, controller and the record, all set
    // above.
    UpdateUpgradeArrow();
}

// Fills the popup before showing it. The branch is chosen at compile time, so each instantiation
// casts to its own concrete tile class and picks the matching Setup overload.
template <class Gear, class Record>
void GearItemOf<Gear, Record>::UseItem() {
    if (!controller) return;
    Popup& popup = Popups::Get("EquipmentItemPopup");
    if (auto* view = popup.Object().Get<EquipmentItemPopup>()) {
        if constexpr (std::is_same_v<Gear, SOWeapon>)
            view->Setup(*controller, static_cast<EquipmentItem_Weapon&>(*this));
        else
            view->Setup(*controller, static_cast<EquipmentItem_Equipment&>(*this));
    }
    popup.Show();
}

// Refreshes the arrow but not the level text, so the caller has to follow with UpdateLevel, as the
// popup's Recycle does.
template <class Gear, class Record>
void GearItemOf<Gear, Record>::ResetLevelProgress() {
    if (UserData) UserData->ResetLevel();
    UpdateUpgradeArrow();
}

template <class Gear, class Record>
void GearItemOf<Gear, Record>::ResetRarityProgress() {
    if (UserData) UserData->ResetRarityRange();
    rarityMarks.HideRange();
}

// Counts the levels open at the record's current range, not those of the whole table, so resetting
// the range can lower it. The highest level a record can be raised to is this count minus one.
template <class Gear, class Record>
int GearItemOf<Gear, Record>::GetMaxLevel() const {
    const RarityData* entry = Entry();
    return entry ? static_cast<int>(entry->GetFullProgression(UserData->RarityRange()).size()) : 0;
}

// Here level is the one to be reached, so callers pass the current level plus one. With 10 levels
// open, a record at level 9 asks for 10 and gets no price, which is how the popup and the arrow
// learn that the top is reached. LevelCount stays 0.
template <class Gear, class Record>
std::optional<ProgressionPrice> GearItemOf<Gear, Record>::GetLevelUpdatePrice(int level) const {
    const RarityData* entry = Entry();
    if (!entry || level < 0 || level >= GetMaxLevel()) return std::nullopt;
    const ProgressionData& step = entry->progression[level];
    return ProgressionPrice{.Gold = step.goldPrice, .Parts = step.partPrice};
}

template <class Gear, class Record>
std::optional<ProgressionPrice> GearItemOf<Gear, Record>::GetFullUpdatePrice(int level, int userGold,
                                                                             int userParts) const {
    const RarityData* entry = Entry();
    if (!entry || level < 0) return std::nullopt;
    const std::vector<ProgressionData> levels = entry->GetFullProgression(UserData->RarityRange());
    ProgressionPrice price;
    // Buys levels in order and stops at the first one that gold or parts can't cover; later,
    // cheaper ones are not tried. With 350 gold, enough parts and next prices of 100, 200 and 300,
    // it takes two levels for 300 gold, as the third would bring the sum to 600.
    for (std::size_t at = static_cast<std::size_t>(level); at < levels.size(); ++at) {
        if (price.Gold + levels[at].goldPrice > userGold || price.Parts + levels[at].partPrice > userParts) break;
        price.Gold += levels[at].goldPrice;
        price.Parts += levels[at].partPrice;
        ++price.LevelCount;
    }
    // Not even one level is affordable, or none is left. The caller gets no price rather than a
    // price of zero.
    if (price.LevelCount == 0) return std::nullopt;
    return price;
}

// Entry 0, the starting level that levelling never charges, is paid back too.
template <class Gear, class Record>
std::optional<ProgressionPrice> GearItemOf<Gear, Record>::GetRecyclePrice(int level) const {
    const RarityData* entry = Entry();
    if (!entry) return std::nullopt;
    const std::vector<ProgressionData> levels = entry->GetFullProgression(UserData->RarityRange());
    ProgressionPrice price;
    // The bound is inclusive: with gold prices of 50, 100 and 200 in entries 0 to 2, a record at
    // level 2 gets back 350. Levels beyond the open range add nothing.
    for (int at = 0; at <= level && at < static_cast<int>(levels.size()); ++at) {
        price.Gold += levels[at].goldPrice;
        price.Parts += levels[at].partPrice;
    }
    return price;
}

template <class Gear, class Record>
float GearItemOf<Gear, Record>::GetPoints() const {
    const RarityData* entry = Entry();
    if (!entry || UserData->Level() >= static_cast<int>(entry->progression.size())) return 0;
    return static_cast<float>(entry->progression[UserData->Level()].points);
}

template <class Gear, class Record>
void GearItemOf<Gear, Record>::UpdateLevel() {
    if (eng::Text* text = levelText.Get(); text && UserData) text->SetText(LevelLabel(UserData->Level()));
}

// Entries are indexed by the level they lead to, hence the plus one. Holding exactly the price is
// enough, and a record at its top level has no price and so no upgrade.
template <class Gear, class Record>
bool GearItemOf<Gear, Record>::IsUpgradeAvailable() const {
    if (!UserData || !controller || !controller->HasUserData()) return false;
    const std::optional<ProgressionPrice> price = GetLevelUpdatePrice(UserData->Level() + 1);
    if (!price) return false;
    auto& profile = controller->UserData();
    return profile.Inventory().BodyParts().Get(bodyPart) >= price->Parts &&
           profile.Wallet().Get(CurrencyType::Gold) >= price->Gold;
}

// The template bodies live in this source file, so these two lines supply the code that other
// files link against. A new pair of gear and record types needs its own line here.
template class GearItemOf<SOWeapon, WeaponUserData>;
template class GearItemOf<SOEquipment, EquipmentUserData>;

void EquipmentItem_Weapon::Describe(Schema<EquipmentItem_Weapon>& schema) {
    schema.Base<EquipmentItem>()
        .Field("levelText", &EquipmentItem_Weapon::levelText)
        .Field("analyticsEventLauncher", &EquipmentItem_Weapon::analyticsEventLauncher)
        .Field("analyticsSlotName_Weapon", &EquipmentItem_Weapon::analyticsSlotName_Weapon)
        .Field("analyticsSlotName_Unequiped", &EquipmentItem_Weapon::analyticsSlotName_Unequiped)
        .Method("LaunchAnalyticEvent", &EquipmentItem_Weapon::LaunchAnalyticEvent);
}

// The slot name follows the tile's own flag at the moment of the call, so calling this after the
// tile has been equipped or unequipped would report the other slot.
void EquipmentItem_Weapon::LaunchAnalyticEvent() {
    if (auto* launcher = analyticsEventLauncher.Get())
        launcher->LaunchButtonUsedEvent(equiped ? analyticsSlotName_Weapon : analyticsSlotName_Unequiped);
}

void EquipmentItem_Equipment::Describe(Schema<EquipmentItem_Equipment>& schema) {
    schema.Base<EquipmentItem>()
        .Field("levelText", &EquipmentItem_Equipment::levelText)
        .Field("analyticsEventLauncher", &EquipmentItem_Equipment::analyticsEventLauncher)
        .Field("analyticsSlotName_Equiped", &EquipmentItem_Equipment::analyticsSlotName_Equiped)
        .Field("analyticsSlotName_Unequiped", &EquipmentItem_Equipment::analyticsSlotName_Unequiped)
        .Method("LaunchAnalyticsEvent", &EquipmentItem_Equipment::LaunchAnalyticsEvent);
}

// The body part's name is appended to the slot name, so one pair of configured names serves every
// equipment part.
void EquipmentItem_Equipment::LaunchAnalyticsEvent() {
    if (auto* launcher = analyticsEventLauncher.Get())
        launcher->LaunchButtonUsedEvent((equiped ? analyticsSlotName_Equiped : analyticsSlotName_Unequiped) +
                                        std::string(NameOf(bodyPart)));
}

void EquipmentItem_Part::Describe(Schema<EquipmentItem_Part>& schema) {
    schema.Base<EquipmentItem>().Field("counter", &EquipmentItem_Part::counter);
}

// Leaves controller and the equipped flag alone, so the tile stays a plain counter: its UseItem is
// the empty base version.
void EquipmentItem_Part::Setup(const Brackenspire::Data::Items::SOBodyPart& data, int count) {
    bodyPart = data.Id();
    Picture(itemImage, data.Image());
    if (eng::Text* text = counter.Get()) text->SetText("x" + std::to_string(count));
}

void EquipmentItem_Wildcard::Describe(Schema<EquipmentItem_Wildcard>& schema) {
    schema.Base<EquipmentItem>()
        .Field("wildcards", &EquipmentItem_Wildcard::wildcards)
        .Field("counter", &EquipmentItem_Wildcard::counter);
}

// Shows the rarity alone, with no range, unlike gear tiles. The picture depends on both part and
// rarity, and an empty name is passed on when the catalogue is not set or has no wildcard for the
// part.
void EquipmentItem_Wildcard::Setup(Brackenspire::Data::User::WildcardUserData& data) {
    bodyPart = data.Part();
    rarityMarks.ShowRarity(rarities, data.Rarity());
    const auto* wildcard = wildcards ? wildcards->GetWildcard(data.Part()) : nullptr;
    Picture(itemImage, wildcard ? wildcard->GetImage(data.Rarity()) : std::string());
    if (eng::Text* text = counter.Get()) text->SetText("x" + std::to_string(data.Count()));
}

}  // namespace Drovenix::UI
