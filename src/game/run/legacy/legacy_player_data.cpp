/*
 * Holds the behaviour of the older run record and its conversion to and from JSON. The player
 * data's level getters, setters and removers share three templates that receive a pointer to the
 * entry's id member, so weapons, items and power-ups follow the same rules. Gold and experience go
 * through setters that notify listeners, and loading uses those same setters.
 */
#include "game/run/legacy/legacy_player_data.h"

#include <algorithm>

#include "engine/core/json_io.h"

namespace Drovenix::PlayerData {

namespace {

// Returns -1 for a piece that is not in the list, which keeps it apart from a held piece at level
// 0.
template <class Entry, class Id, class Member>
int LevelOf(const std::vector<Entry>& entries, Member member, Id id) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.*member == id; });
    return found == entries.end() ? -1 : found->Level;
}

// Changes every entry with the id, while RemoveFirstOf erases just one. An id that is not in the
// list is ignored, and no entry is added for it.
template <class Entry, class Id, class Member>
void SetLevels(std::vector<Entry>& entries, Member member, Id id, int level) {
    for (Entry& entry : entries)
        if (entry.*member == id) entry.Level = level;
}

template <class Entry, class Id, class Member>
void RemoveFirstOf(std::vector<Entry>& entries, Member member, Id id) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.*member == id; });
    if (found != entries.end()) entries.erase(found);
}

// The last line dereferences the result, so it depends on Fail not returning when the key is
// absent.
eng::JsonIn Required(const eng::JsonIn& root, const char* key) {
    auto member = root.Find(key);
    if (!member) root.Fail(std::string("no \"") + key + "\"");
    return *member;
}

std::int64_t Number(const eng::JsonIn& root, const char* key) {
    const eng::JsonIn value = Required(root, key);
    if (!value.IsNumber()) value.Fail("expected a number");
    return value.Integer();
}

// Entries are built by position, id first and level second, so the entry types have to declare
// their members in that order.
template <class Entry, class Id>
std::vector<Entry> ReadList(const eng::JsonIn& root, const char* key, const char* idKey) {
    const eng::JsonIn list = Required(root, key);
    if (!list.IsArray()) list.Fail("expected an array");
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < list.Size(); ++i)
        entries.push_back({static_cast<Id>(Number(list[i], idKey)), static_cast<int>(Number(list[i], "Level"))});
    return entries;
}

template <class Entry, class Member>
void WriteList(eng::JsonOut out, const std::vector<Entry>& entries, Member member, const char* idKey) {
    // Makes the member an array even when there are no entries, because ReadList refuses anything
    // else.
    out.EmptyArray();
    for (const Entry& entry : entries) {
        eng::JsonOut element = out.Append();
        element.Member(idKey).Integer(static_cast<std::int64_t>(entry.*member));
        element.Member("Level").Integer(entry.Level);
    }
}

}  // namespace

void SOPlayerData::SetGold(int value) {
    gold = value;
    OnGoldUpdated();
}

// Takes the new total within the current level, not a gain, and raises at most one level per call.
// With thresholds 5 and 10 at level 0, a value of 7 gives level 1 and leaves 2. An empty table
// counts as a threshold of 1. While the upgrade popup is open, the first value is queued whole and
// later ones add their difference to exp, which has not moved meanwhile.
void SOPlayerData::SetExp(int value) {
    // Past the table's end its last threshold holds.
    const int threshold =
        ExpByLevel.empty() ? 1 : ExpByLevel[static_cast<std::size_t>(std::clamp(level, 0, int(ExpByLevel.size()) - 1))];
    Brackenspire::Data::Gameplay::LevelUpDisplay* display = Display();
    if (value < threshold) {
        exp = value;
    } else if (display && display->UpgradePopupOpen()) {
        // Held back until the cards close.
        if (display->ExperienceQueued())
            display->AddQueuedExperience(value - exp);
        else
            display->QueueExperience(value);
    } else {
        // The remainder, the new level and the popup mark are in place before OnLevelUpdated, so
        // its listeners see the finished state.
        exp = value - threshold;
        ++level;
        if (display) display->MarkUpgradePopupOpen();
        OnLevelUpdated();
    }
    // Fires on all three paths, also when the value was only queued and exp is unchanged.
    OnExperienceUpdated();
}

int SOPlayerData::GetWeaponLevel(WeaponEnum weapon) const { return LevelOf(weapons, &WeaponEntry::Weapon, weapon); }
int SOPlayerData::GetItemLevel(ItemEnum item) const { return LevelOf(items, &ItemEntry::Item, item); }
int SOPlayerData::GetPowerUpLevel(PowerUpEnum powerUp) const {
    return LevelOf(powerUps, &PowerUpEntry::PowerUp, powerUp);
}
void SOPlayerData::SetWeaponLevel(WeaponEnum weapon, int value) {
    SetLevels(weapons, &WeaponEntry::Weapon, weapon, value);
}
void SOPlayerData::SetItemLevel(ItemEnum item, int value) { SetLevels(items, &ItemEntry::Item, item, value); }
void SOPlayerData::SetPowerUpLevel(PowerUpEnum powerUp, int value) {
    SetLevels(powerUps, &PowerUpEntry::PowerUp, powerUp, value);
}
void SOPlayerData::RemoveWeapon(WeaponEnum weapon) { RemoveFirstOf(weapons, &WeaponEntry::Weapon, weapon); }
void SOPlayerData::RemoveItem(ItemEnum item) { RemoveFirstOf(items, &ItemEntry::Item, item); }
void SOPlayerData::RemovePowerUp(PowerUpEnum powerUp) { RemoveFirstOf(powerUps, &PowerUpEntry::PowerUp, powerUp); }

std::string DataSerlializer::ToJson(const SOPlayerData& data) {
    eng::JsonDocument document;
    eng::JsonOut root = document.Writer();
    root.Member("Gold").Integer(data.Gold());
    root.Member("Level").Integer(data.Level());
    root.Member("Exp").Integer(data.Exp());
    // The id keys have to match those FromJson passes to ReadList. Ids are written as their enum
    // numbers, so renumbering an enum would change what a saved document means.
    WriteList(root.Member("Weapons"), data.Weapons(), &SOPlayerData::WeaponEntry::Weapon, "Weapon");
    WriteList(root.Member("Items"), data.Items(), &SOPlayerData::ItemEntry::Item, "Item");
    WriteList(root.Member("PowerUps"), data.PowerUps(), &SOPlayerData::PowerUpEntry::PowerUp, "PowerUp");
    std::string json = document.Dump(2);
    eng::LogDebug("SAVE:\n" + json);
    return json;
}

void DataSerlializer::FromJson(SOPlayerData& data, const std::string& json) {
    eng::LogDebug("LOAD:\n" + json);
    const eng::JsonDocument document = eng::JsonDocument::Parse(json, "run document");
    const eng::JsonIn root = document.Root();
    data.SetGold(static_cast<int>(Number(root, "Gold")));
    // The level has to be set before the experience, because SetExp picks its threshold by the
    // current level. Loaded the other way round, a value valid for a high level could be taken as
    // a level-up.
    data.SetLevel(static_cast<int>(Number(root, "Level")));
    data.SetExp(static_cast<int>(Number(root, "Exp")));
    // The lists replace what the data held and are not merged with it.
    data.SetWeapons(ReadList<SOPlayerData::WeaponEntry, WeaponEnum>(root, "Weapons", "Weapon"));
    data.SetItems(ReadList<SOPlayerData::ItemEntry, ItemEnum>(root, "Items", "Item"));
    data.SetPowerUps(ReadList<SOPlayerData::PowerUpEntry, PowerUpEnum>(root, "PowerUps", "PowerUp"));
}

}  // namespace Drovenix::PlayerData
