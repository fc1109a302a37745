/*
 * Holds what a player has gathered in one run and turns experience into levels. The three gear
 * lists share two small searches by identifier, so each look-up or removal walks a list from its
 * front. Experience passes through AddExp, which either raises the level or leaves the gain with
 * the display while a card popup is up. Listeners hear of gold, experience and level through
 * events raised after the member is set. CopyFromOtherPlayerData replaces the state with that of
 * another instance.
 */
#include "game/run/tables/so_player_data.h"

#include <algorithm>

namespace Brackenspire::Data::Gameplay {

namespace {
const auto registered = eng::RegisterClass<SOPlayerData>("SOPlayerData");

// The pointer leads into the vector itself, so it holds only until that list grows, shrinks or is
// assigned anew.
template <class Entries, class Id>
auto* FirstOf(Entries& entries, Id id) {
    auto found = std::find_if(entries.begin(), entries.end(), [id](const auto& entry) { return entry.Id == id; });
    return found == entries.end() ? nullptr : &*found;
}

// Later entries move up one place and keep their order; a second entry with the same identifier
// stays.
template <class Entries, class Id>
void RemoveFirst(Entries& entries, Id id) {
    auto found = std::find_if(entries.begin(), entries.end(), [id](const auto& entry) { return entry.Id == id; });
    if (found != entries.end()) entries.erase(found);
}
}  // namespace

void SOPlayerData::WeaponEntry::Describe(eng::Schema<WeaponEntry>& schema) {
    schema.Field("Id", &WeaponEntry::Id).Field("Rarity", &WeaponEntry::Rarity).Field("Level", &WeaponEntry::Level);
}
void SOPlayerData::ItemEntry::Describe(eng::Schema<ItemEntry>& schema) {
    schema.Field("Id", &ItemEntry::Id).Field("Level", &ItemEntry::Level);
}
void SOPlayerData::PowerUpEntry::Describe(eng::Schema<PowerUpEntry>& schema) {
    schema.Field("Id", &PowerUpEntry::Id).Field("Level", &PowerUpEntry::Level);
}

void SOPlayerData::Describe(eng::Schema<SOPlayerData>& schema) {
    schema.Field("DamageBonus", &SOPlayerData::DamageBonus)
        .Field("WeaponDamageBonus", &SOPlayerData::WeaponDamageBonus)
        .Field("defaultPlayerData", &SOPlayerData::defaultPlayerData)
        .Field("gold", &SOPlayerData::gold)
        .Field("exp", &SOPlayerData::exp)
        .Field("level", &SOPlayerData::level)
        .Field("stats", &SOPlayerData::stats)
        .Field("Weapons", &SOPlayerData::weapons)
        .Field("Items", &SOPlayerData::items)
        .Field("PowerUps", &SOPlayerData::powerUps)
        .Field("ExpByLevel", &SOPlayerData::ExpByLevel);
}

// With thresholds 10, 20 and 30, level 1 gives 20, level 7 gives 30 and level -1 gives 10. An
// empty table answers 1 first, as the clamp needs an upper bound of at least 0.
int SOPlayerData::Threshold(int at) const {
    if (ExpByLevel.empty()) return 1;
    const auto index = static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(ExpByLevel.size()) - 1));
    return ExpByLevel[index];
}

void SOPlayerData::AddExp(int rewardExp) {
    const int total = exp + rewardExp;
    const int threshold = Threshold(level);
    if (display && display->ExperienceQueued()) {
        // Whatever is gained behind the popup lands with the queued total.
        display->AddQueuedExperience(rewardExp);
    } else if (total < threshold) {
        exp = total;
    } else if (display && display->UpgradePopupOpen()) {
        if (!display->ExperienceQueued())
            display->QueueExperience(total);
        else
            display->AddQueuedExperience(rewardExp);
    } else {
        // With 8 held, 15 gained and a threshold of 10, 13 is carried into the next level, even if
        // that already reaches the next threshold.
        exp = total - threshold;
        ++level;
        if (display) display->MarkUpgradePopupOpen();
        OnLevelUpdated();
    }
    // Raised on every path, also when the gain went to the display and exp did not change.
    OnExperienceUpdated();
}

SOPlayerData::WeaponEntry* SOPlayerData::GetWeapon(WeaponType weapon) { return FirstOf(weapons, weapon); }
SOPlayerData::ItemEntry* SOPlayerData::GetItem(ItemType item) { return FirstOf(items, item); }
SOPlayerData::PowerUpEntry* SOPlayerData::GetPowerUp(PowerUpType powerUp) { return FirstOf(powerUps, powerUp); }

int SOPlayerData::GetPowerUpLevel(PowerUpType powerUp) const {
    for (const auto& entry : powerUps)
        if (entry.Id == powerUp) return entry.Level;
    // Tells a power-up that is not held from one held at level 0.
    return -1;
}

void SOPlayerData::SetPowerUpLevel(PowerUpType powerUp, int value) {
    for (auto& entry : powerUps)
        if (entry.Id == powerUp) entry.Level = value;
}

void SOPlayerData::RemoveWeapon(WeaponType weapon) { RemoveFirst(weapons, weapon); }
void SOPlayerData::RemoveItem(ItemType item) { RemoveFirst(items, item); }
void SOPlayerData::RemovePowerUp(PowerUpType powerUp) { RemoveFirst(powerUps, powerUp); }

void SOPlayerData::SetGold(int value) {
    gold = value;
    OnGoldUpdated();
}

// Entries are values here; the snapshot copy and the live data hold equal lists.
void SOPlayerData::CopyFromOtherPlayerData(const SOPlayerData& copy) {
    // Listeners run here, while level, experience and gear still hold their former values.
    SetGold(copy.gold);
    level = copy.level;
    exp = copy.exp;
    // The numbers are copied into this object's own sheet; the pointer to the sheet stays as it
    // was.
    if (stats && copy.stats) stats->CopyStats(*copy.stats);
    WeaponDamageBonus = copy.WeaponDamageBonus;
    DamageBonus = copy.DamageBonus;
    if (defaultPlayerData) ExpByLevel = defaultPlayerData->ExpByLevel;
    weapons = copy.weapons;
    items = copy.items;
    powerUps = copy.powerUps;
    pasives.clear();
}

}  // namespace Brackenspire::Data::Gameplay
