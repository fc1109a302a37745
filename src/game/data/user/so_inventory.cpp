/*
 * Holds the owned weapons, equipment and wildcards as heap records and keeps three running bonus
 * totals for the gear that is equipped. A record's own events drive those totals: equipping or
 * unequipping adds or takes off its points, while a level change on equipped gear triggers a fresh
 * sum. Each handler updates the totals first and then raises the matching inventory event. Points
 * come from the two catalogues, so SetLibraries or the schema wiring has to run before the totals
 * can mean anything. Weapons and equipment have to be subscribed when they enter a list, or their
 * later changes go unnoticed.
 */
#include "game/data/user/so_inventory.h"

#include <algorithm>
#include <array>

#include "game/data/catalogues/so_gear_library.h"
#include "game/data/records/product.h"

namespace Brackenspire::Data::User {

namespace {
// Registration happens as a side effect of initialising this constant, during static
// initialisation.
const bool registered = RegisterClasses<SOInventory>();

using Items::SOGear;

/// An owned piece's events the inventory passes on, in the order of the
/// handler lists below.
template <class Record>
auto LifeEvents(Record& record) {
    // The position in this array is the only link between an event and its handler, so a new or
    // moved event needs the same change in both handler lists and in the size of Handlers.
    return std::array{&record.OnEquip,      &record.OnUnequip,       &record.OnLevelUp,
                      &record.OnResetLevel, &record.OnRarityRangeUp, &record.OnResetRarityRange};
}

template <class Record>
using Handler = void (SOInventory::*)(Record&);
template <class Record>
using Handlers = std::array<Handler<Record>, 6>;

template <class Record>
void Watch(SOInventory& inventory, Record& record, const Handlers<Record>& handlers) {
    const auto events = LifeEvents(record);
    // The inventory is passed as the owner of the handler, which is what lets Unwatch find and
    // drop it later.
    for (std::size_t i = 0; i < events.size(); ++i) events[i]->Add(&inventory, Handler<Record>{handlers[i]});
}

template <class Record>
void Unwatch(const SOInventory& inventory, Record& record) {
    // Removes by owner, so handlers that other objects added to the same events stay in place.
    for (auto* event : LifeEvents(record)) event->RemoveAll(&inventory);
}

template <class Record>
std::vector<Record*> Pointers(const std::vector<std::unique_ptr<Record>>& records) {
    // The list is a snapshot of borrowed pointers: the inventory still owns the records, and a
    // pointer dies when its record is removed or its list is cleared.
    std::vector<Record*> list;
    for (const auto& record : records) list.push_back(record.get());
    return list;
}

template <class Record>
std::vector<Record> Copies(const std::vector<std::unique_ptr<Record>>& records) {
    // Copies by value, because the schema properties exchange plain records rather than the owning
    // pointers.
    std::vector<Record> list;
    for (const auto& record : records) list.push_back(*record);
    return list;
}

template <class Record>
bool Holds(const std::vector<std::unique_ptr<Record>>& records, const Record* record) {
    // Compares addresses, not contents, so an equal copy of an owned record does not count as
    // held.
    return std::any_of(records.begin(), records.end(), [record](const auto& r) { return r.get() == record; });
}

/// The level-table entry of a record, or none with the reason logged.
template <class Record, class Gear>
const Items::ProgressionData* LevelEntry(const Gear* gear, const Record& record, bool log) {
    // The lookup narrows in three steps, catalogue entry, rarity, then level, and each step needs
    // the one before it. The log flag lets the frequent point queries stay quiet while a full
    // damage sum reports what is missing.
    if (!gear) {
        if (log) LogError("Data for {}", NameOf(record.Id()));
        return nullptr;
    }
    const Items::RarityData* rarity = gear->GetRarity(record.Rarity());
    if (!rarity) {
        if (log) LogError("Rarity for {} {}", NameOf(record.Id()), NameOf(record.Rarity()));
        return nullptr;
    }
    // Levels count from zero: with 10 progression entries, levels 0 to 9 pass and 10 gives no
    // entry.
    if (record.Level() < 0 || record.Level() >= static_cast<int>(rarity->progression.size())) {
        if (log) LogError("Progression for {} {} {}", NameOf(record.Id()), NameOf(record.Rarity()), record.Level());
        return nullptr;
    }
    return &rarity->progression[record.Level()];
}
}  // namespace

SOInventory::~SOInventory() = default;

std::vector<WeaponUserData*> SOInventory::Weapons() const { return Pointers(weapons); }
std::vector<EquipmentUserData*> SOInventory::Equipment() const { return Pointers(equipment); }
std::vector<WildcardUserData*> SOInventory::Wildcards() const { return Pointers(wildcards); }

int SOInventory::EpicEquipmentCount() const {
    // Counts exactly Epic, so pieces of any other rarity, higher or lower, are left out.
    return static_cast<int>(std::count_if(equipment.begin(), equipment.end(),
                                          [](const auto& piece) { return piece->Rarity() == Rarity::Epic; }));
}

int SOInventory::EpicWeaponCount() const {
    return static_cast<int>(std::count_if(weapons.begin(), weapons.end(),
                                          [](const auto& weapon) { return weapon->Rarity() == Rarity::Epic; }));
}

void SOInventory::SetLibraries(Items::SOWeapons* weaponsLibrary, Items::SOEquipments* equipmentsLibrary) {
    weaponLibrary = weaponsLibrary;
    equipmentLibrary = equipmentsLibrary;
}

const Items::SOEquipment* SOInventory::EntryOf(const EquipmentUserData& piece) const {
    // Gives null without a library. Callers treat that as an unknown piece that has no body part
    // and no category.
    return equipmentLibrary ? equipmentLibrary->GetEquipment(piece.Id()) : nullptr;
}

int SOInventory::Points(const WeaponUserData& weapon) const {
    // Gear without a level entry is worth 0 points, so adding and removing its bonus leaves the
    // totals unchanged.
    const auto* entry = LevelEntry(weaponLibrary ? weaponLibrary->GetWeapon(weapon.Id()) : nullptr, weapon, false);
    return entry ? entry->points : 0;
}

int SOInventory::Points(const EquipmentUserData& piece) const {
    const auto* entry = LevelEntry(EntryOf(piece), piece, false);
    return entry ? entry->points : 0;
}

// Clears the lists without unequipping anything, so no unequip events are relayed and the totals
// have to be zeroed by hand. That comes before the default weapon is created, because its points
// are added to these fields. The library pointers are kept, as that weapon needs them for its
// points.
void SOInventory::Reset() {
    lifeBonus = 0;
    damageBonus = 0;
    weaponDamageBonus = 0;
    weapons.clear();
    CreateDefaultWeapon(WeaponType::NutLauncher);
    equipment.clear();
    wildcards.clear();
    bodyParts.Reset();
}

WeaponUserData& SOInventory::CreateDefaultWeapon(WeaponType id) {
    auto& weapon = *weapons.emplace_back(std::make_unique<WeaponUserData>(id));
    // The weapon is equipped before it is subscribed, so the inventory's handler does not hear
    // this and the bonus is added by hand on the next line. Subscribing first as well would count
    // the points twice.
    weapon.Equip();
    AddBonus(weapon);
    Subscribe(weapon);
    return weapon;
}

void SOInventory::Load() {
    // Renews only the body part subscription. Weapons and equipment were subscribed when they
    // entered their lists, and both totals are recomputed from the flags and levels they hold now.
    Unsuscribe();
    UpdateDamageBonus();
    UpdateLifeBonus();
    Suscribe();
}

void SOInventory::Suscribe() {
    // This spelling covers the material parts only; the Subscribe overloads below handle single
    // gear records. Keeping the returned subscription in a member is what allows Unsuscribe to end
    // it.
    bodyPartsUpdated = bodyParts.OnUpdated.Subscribe(this, &SOInventory::OnAnyBodyPartUpdated);
}
void SOInventory::Unsuscribe() { bodyPartsUpdated.Reset(); }

void SOInventory::Subscribe(WeaponUserData& weapon) {
    // The two rarity range handlers just relay, since points depend on rarity and level but not on
    // the range.
    Watch(*this, weapon,
          {&SOInventory::OnAnyWeaponEquip, &SOInventory::OnAnyWeaponUnequip, &SOInventory::OnAnyWeaponLevelUp,
           &SOInventory::OnAnyWeaponResetLevel, &SOInventory::OnAnyWeaponRarityRangeUp,
           &SOInventory::OnAnyWeaponResetRarityRange});
}

void SOInventory::Unsubscribe(WeaponUserData& weapon) { Unwatch(*this, weapon); }

void SOInventory::Subscribe(EquipmentUserData& piece) {
    Watch(*this, piece,
          {&SOInventory::OnAnyEquipmentEquip, &SOInventory::OnAnyEquipmentUnequip, &SOInventory::OnAnyEquipmentLevelUp,
           &SOInventory::OnAnyEquipmentResetLevel, &SOInventory::OnAnyEquipmentRarityRangeUp,
           &SOInventory::OnAnyEquipmentResetRarityRange});
}

void SOInventory::Unsubscribe(EquipmentUserData& piece) { Unwatch(*this, piece); }

void SOInventory::AddBonus(const WeaponUserData& weapon) {
    // Weapon points go into both totals, so weaponDamageBonus is the weapon's share of damageBonus
    // and not an extra on top of it.
    int points = Points(weapon);
    damageBonus += points;
    weaponDamageBonus += points;
}

void SOInventory::RemoveBonus(const WeaponUserData& weapon) {
    // Subtracts the points at the current rarity and level, so these must still be the ones last
    // counted. Level changes on an equipped weapon keep to this by recomputing the whole total.
    int points = Points(weapon);
    damageBonus -= points;
    weaponDamageBonus -= points;
}

void SOInventory::AddBonus(const EquipmentUserData& piece) {
    const auto* entry = EntryOf(piece);
    if (!entry) return;
    // A piece feeds one total only: life for the Life category, damage for every other.
    if (entry->GetCategory() == SOGear::GearCategory::Life)
        lifeBonus += Points(piece);
    else
        damageBonus += Points(piece);
}

void SOInventory::RemoveBonus(const EquipmentUserData& piece) {
    const auto* entry = EntryOf(piece);
    if (!entry) return;
    if (entry->GetCategory() == SOGear::GearCategory::Life)
        lifeBonus -= Points(piece);
    else
        damageBonus -= Points(piece);
}

void SOInventory::UpdateBonus(const EquipmentUserData& piece) {
    const auto* entry = EntryOf(piece);
    // An unequipped piece adds nothing, so its level may change freely. For an equipped one the
    // whole total is summed again, because the points of its former level are no longer at hand to
    // subtract.
    if (!piece.Equiped() || !entry) return;
    if (entry->GetCategory() == SOGear::GearCategory::Life)
        UpdateLifeBonus();
    else
        UpdateDamageBonus();
}

void SOInventory::UpdateDamageBonus() {
    damageBonus = 0;
    weaponDamageBonus = 0;
    // The sum starts from the weapon. Without an equipped one both damage totals stay at 0,
    // whatever pieces are worn.
    const WeaponUserData* weapon = GetEquipedWeapon();
    if (!weapon) {
        LogError("Equiped Weapon");
        return;
    }
    const auto* entry = LevelEntry(weaponLibrary ? weaponLibrary->GetWeapon(weapon->Id()) : nullptr, *weapon, true);
    if (!entry) return;
    damageBonus += entry->points;
    weaponDamageBonus += entry->points;
    for (const EquipmentUserData* piece : GetEquipedEquipment()) {
        const auto* gear = EntryOf(*piece);
        // Life pieces belong to the other total. A piece without a catalogue entry passes this
        // test on purpose of the next call, which logs it.
        if (gear && gear->GetCategory() == SOGear::GearCategory::Life) continue;
        const auto* level = LevelEntry(gear, *piece, true);
        if (!level) return;
        damageBonus += level->points;
    }
}

void SOInventory::UpdateLifeBonus() {
    lifeBonus = 0;
    for (const EquipmentUserData* piece : GetEquipedEquipment()) {
        const auto* gear = EntryOf(*piece);
        // Uses the silent lookup, so a Life piece with no level entry simply adds 0.
        if (gear && gear->GetCategory() == SOGear::GearCategory::Life) lifeBonus += Points(*piece);
    }
}

bool SOInventory::Equip(WeaponUserData* weapon) {
    // Refuses null and records this inventory does not own, as their events would not reach the
    // totals.
    if (!weapon || !Holds(weapons, weapon)) return false;
    WeaponUserData* current = GetEquipedWeapon();
    if (current == weapon) return false;
    // The old weapon goes first, so that one weapon at most is equipped. Swapping a 10 point
    // weapon for a 15 point one takes its share from 10 to 0 and then to 15, and listeners hear
    // the unequip before the equip.
    if (current) current->Unequip();
    weapon->Equip();
    return true;
}

bool SOInventory::EquipWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(weapons.size())) return false;
    return Equip(weapons[index].get());
}

bool SOInventory::Equip(EquipmentUserData* piece) {
    if (!piece || !Holds(equipment, piece)) return false;
    const auto* entry = EntryOf(*piece);
    // The catalogue entry tells which body part the piece occupies; without it the piece to
    // replace cannot be found, so nothing is equipped.
    if (!entry) return false;
    EquipmentUserData* current = GetEquipedPart(entry->GetPart());
    if (current == piece) return false;
    if (current) current->Unequip();
    piece->Equip();
    return true;
}

bool SOInventory::EquipEquipment(int index) {
    if (index < 0 || index >= static_cast<int>(equipment.size())) return false;
    return Equip(equipment[index].get());
}

WeaponUserData& SOInventory::Add(std::unique_ptr<WeaponUserData> weapon) {
    // The reference is taken before the move empties the pointer. It stays valid as the list
    // grows, because the record itself lives on the heap.
    WeaponUserData& added = *weapon;
    Subscribe(added);
    weapons.push_back(std::move(weapon));
    OnWeaponAdded(added);
    return added;
}

void SOInventory::Remove(WeaponUserData& weapon) {
    bool wasEquiped = weapon.Equiped();
    // Unequipping has to come before Unsubscribe, as it is the inventory's own handler that takes
    // the points off the totals.
    if (wasEquiped) weapon.Unequip();
    Unsubscribe(weapon);
    std::unique_ptr<WeaponUserData> removed;
    if (auto it = std::find_if(weapons.begin(), weapons.end(), [&](const auto& w) { return w.get() == &weapon; });
        it != weapons.end()) {
        // Holding the record here keeps it alive through the removal event, whose listeners
        // receive a reference to it.
        removed = std::move(*it);
        weapons.erase(it);
    }
    OnWeaponRemoved(weapon);
    // Falls back to the first weapon left, and does nothing when the list is empty. During the
    // removal event above no replacement is equipped yet.
    if (wasEquiped) EquipWeapon(0);
}

EquipmentUserData& SOInventory::Add(std::unique_ptr<EquipmentUserData> piece) {
    EquipmentUserData& added = *piece;
    Subscribe(added);
    equipment.push_back(std::move(piece));
    OnEquipmentAdded(added);
    return added;
}

void SOInventory::Remove(EquipmentUserData& piece) {
    // Same order as for weapons, but nothing takes the place of a removed piece: its body part
    // stays empty.
    if (piece.Equiped()) piece.Unequip();
    Unsubscribe(piece);
    std::unique_ptr<EquipmentUserData> removed;
    if (auto it = std::find_if(equipment.begin(), equipment.end(), [&](const auto& p) { return p.get() == &piece; });
        it != equipment.end()) {
        removed = std::move(*it);
        equipment.erase(it);
    }
    OnEquipmentRemoved(piece);
}

void SOInventory::Add(const Product& product) {
    switch (product.type) {
        case Product::Type::Equipment:
            Add(std::make_unique<EquipmentUserData>(product));
            break;
        case Product::Type::EquipmentPart:
            bodyParts.Add(product);
            break;
        case Product::Type::Weapon:
            Add(std::make_unique<WeaponUserData>(product));
            break;
        default:
            break;
    }
}

WildcardUserData& SOInventory::Add(std::unique_ptr<WildcardUserData> stack) {
    WildcardUserData& added = *wildcards.emplace_back(std::move(stack));
    OnWildcardAdded(added);
    return added;
}

void SOInventory::Remove(WildcardUserData& stack) {
    std::unique_ptr<WildcardUserData> removed;
    // The last wildcard takes its stack out of the list; a larger stack stays and shrinks by one.
    // The event is raised in both cases, so it means one wildcard was taken, not that the stack is
    // gone.
    if (stack.Count() == 1) {
        auto it = std::find_if(wildcards.begin(), wildcards.end(), [&](const auto& s) { return s.get() == &stack; });
        if (it != wildcards.end()) {
            removed = std::move(*it);
            wildcards.erase(it);
        }
    } else {
        stack.Remove(1);
    }
    OnWildcardRemoved(stack);
}

WeaponUserData* SOInventory::GetEquipedWeapon() const {
    // Returns the first match, relying on the rule of one equipped weapon that Equip keeps.
    for (const auto& weapon : weapons)
        if (weapon->Equiped()) return weapon.get();
    return nullptr;
}

std::vector<EquipmentUserData*> SOInventory::GetEquipedEquipment() const {
    std::vector<EquipmentUserData*> equiped;
    for (const auto& piece : equipment)
        if (piece->Equiped()) equiped.push_back(piece.get());
    return equiped;
}

std::vector<EquipmentUserData*> SOInventory::GetEquipment(BodyPart part) const {
    std::vector<EquipmentUserData*> found;
    // Pieces without a catalogue entry have no known body part and are in no result, so
    // GetEquipedPart cannot find them either.
    for (const auto& piece : equipment)
        if (const auto* entry = EntryOf(*piece); entry && entry->GetPart() == part) found.push_back(piece.get());
    return found;
}

EquipmentUserData* SOInventory::GetEquipedPart(BodyPart part) const {
    for (EquipmentUserData* piece : GetEquipment(part))
        if (piece->Equiped()) return piece;
    return nullptr;
}

WeaponUserData* SOInventory::GetWeapon(WeaponType id) const {
    for (const auto& weapon : weapons)
        if (weapon->Id() == id) return weapon.get();
    return nullptr;
}

namespace {
template <class Record, class SamePart>
bool CountIngredients(const std::vector<std::unique_ptr<Record>>& owned, const Record& gear, bool sameGear, int count,
                      int rarityRange, SamePart samePart) {
    int found = 0;
    for (const auto& record : owned) {
        // The piece being upgraded is not its own ingredient. Rarity must equal that of the piece,
        // while the range is compared with the argument, which may differ from the piece's own
        // range.
        if (record.get() == &gear || record->Rarity() != gear.Rarity() || record->RarityRange() != rarityRange)
            continue;
        if (record->Id() == gear.Id() || (!sameGear && samePart(*record))) ++found;
        // Stops as soon as enough are found. With a count of 2 and three matching records, the
        // second match returns true and the third is not looked at.
        if (found == count) return true;
    }
    return found == count;
}
}  // namespace

bool SOInventory::HasIngredients(const WeaponUserData& gear, bool sameGear, int count, int rarityRange) const {
    // Weapons have no body parts, so without sameGear every other weapon of the right rarity and
    // range counts.
    return CountIngredients(weapons, gear, sameGear, count, rarityRange, [](const WeaponUserData&) { return true; });
}

bool SOInventory::HasIngredients(const EquipmentUserData& gear, bool sameGear, int count, int rarityRange) const {
    const auto* own = EntryOf(gear);
    return CountIngredients(equipment, gear, sameGear, count, rarityRange, [&](const EquipmentUserData& other) {
        const auto* entry = EntryOf(other);
        // If either catalogue entry is missing the parts cannot be compared, and only a piece with
        // the same id counts.
        return own && entry && entry->GetPart() == own->GetPart();
    });
}

void SOInventory::OnAnyWeaponEquip(WeaponUserData& weapon) {
    // The totals change before the event is relayed, so a listener that reads DamageBonus already
    // sees the new value. The other handlers keep this order too.
    AddBonus(weapon);
    OnWeaponEquiped(weapon);
}

void SOInventory::OnAnyWeaponUnequip(WeaponUserData& weapon) {
    RemoveBonus(weapon);
    OnWeaponUnequiped(weapon);
}

void SOInventory::OnAnyWeaponLevelUp(WeaponUserData& weapon) {
    if (weapon.Equiped()) UpdateDamageBonus();
    OnWeaponLevelUp(weapon);
}

void SOInventory::OnAnyWeaponResetLevel(WeaponUserData& weapon) {
    if (weapon.Equiped()) UpdateDamageBonus();
    OnWeaponResetLevel(weapon);
}

void SOInventory::OnAnyEquipmentEquip(EquipmentUserData& piece) {
    AddBonus(piece);
    OnEquipmentEquip(piece);
}

void SOInventory::OnAnyEquipmentUnequip(EquipmentUserData& piece) {
    RemoveBonus(piece);
    OnEquipmentUnequip(piece);
}

void SOInventory::OnAnyEquipmentLevelUp(EquipmentUserData& piece) {
    UpdateBonus(piece);
    OnEquipmentLevelUp(piece);
}

void SOInventory::OnAnyEquipmentResetLevel(EquipmentUserData& piece) {
    UpdateBonus(piece);
    OnEquipmentResetLevel(piece);
}

void SOInventory::SetWeapons(const std::vector<WeaponUserData>& records) {
    weapons.clear();
    // Records arrive with their equipped state already set, so no equip event adds their points;
    // the sum after the loop does.
    for (const WeaponUserData& record : records)
        Subscribe(*weapons.emplace_back(std::make_unique<WeaponUserData>(record)));
    UpdateDamageBonus();
}

void SOInventory::SetEquipment(const std::vector<EquipmentUserData>& records) {
    equipment.clear();
    for (const EquipmentUserData& record : records)
        Subscribe(*equipment.emplace_back(std::make_unique<EquipmentUserData>(record)));
    // Both totals are needed, as the new pieces may feed either. Damage is summed here and in
    // SetWeapons, so whichever list is set last sees both.
    UpdateDamageBonus();
    UpdateLifeBonus();
}

void SOInventory::SetWildcards(const std::vector<WildcardUserData>& records) {
    wildcards.clear();
    // Wildcards carry no bonus and are not watched, so there is nothing to subscribe or recompute.
    for (const WildcardUserData& record : records) wildcards.push_back(std::make_unique<WildcardUserData>(record));
}

void SOInventory::Describe(Schema<SOInventory>& schema) {
    // Wiring first: copying the lists recomputes the totals from the catalogues.
    schema.Wiring("weaponLibrary", &SOInventory::weaponLibrary)
        .Wiring("equipmentLibrary", &SOInventory::equipmentLibrary)
        .ReadOnly("LifeBonus", &SOInventory::LifeBonus)
        .ReadOnly("DamageBonus", &SOInventory::DamageBonus)
        .ReadOnly("WeaponDamageBonus", &SOInventory::WeaponDamageBonus)
        .Property(
            "Weapons", [](const SOInventory& i) { return Copies(i.weapons); }, &SOInventory::SetWeapons)
        .Property(
            "Equipment", [](const SOInventory& i) { return Copies(i.equipment); }, &SOInventory::SetEquipment)
        .Property(
            "Wildcards", [](const SOInventory& i) { return Copies(i.wildcards); }, &SOInventory::SetWildcards)
        .Field("BodyParts", &SOInventory::bodyParts);
}

}  // namespace Brackenspire::Data::User
