/*
 * Answers what a piece of gear is called, shows, says and may be used by while a run is on. Most
 * pieces store their own name and picture, but weapons read theirs from a catalogue entry at a
 * given rarity. Items, power-ups and weapons look themselves up by identifier in the player data;
 * the entry found there supplies the level for the text and is what Upgrade changes. Prestige
 * pieces have one fixed text and touch no run state. SOIngameGears sits above the lists and
 * resolves pictures, trying prestige entries first for weapons and items.
 */
#include "game/run/tables/so_ingame_gear.h"

#include <algorithm>

#include "game/data/catalogues/so_gear.h"
#include "game/data/so_text.h"
#include "game/items/item.h"
#include "game/power_ups/power_up.h"
#include "game/run/tables/so_player_data.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Gameplay {

namespace {
// Initialising this constant is what makes the registration call; nothing else here reads the
// value.
const bool registered = RegisterClasses<SOIngameItem, SOIngamePowerUp, SOIngamePrestigeItem, SOIngamePrestigeWeapon,
                                        SOIngameWeapon, SOIngameWeapons, SOIngameItems, SOIngamePowerUps,
                                        SOIngamePrestigeWeapons, SOIngamePrestigeItems, SOIngameGears>();

using Brackenspire::Data::Rarity;
using Brackenspire::Data::SOText;

constexpr const char* NoDescription = "Description not found";

std::string TextAt(const std::vector<SOText*>& texts, int index) {
    // The empty check has to come first: with no texts the upper bound would be -1, below the
    // lower bound 0, which std::clamp does not allow. With four texts, index 6 reads text 3 and
    // index -1 reads text 0.
    if (texts.empty()) return {};
    return SOText::Of(texts[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(texts.size()) - 1))]);
}

SceneObject* ObjectOf(const Component* component) { return component ? &component->Object() : nullptr; }

}  // namespace

// Stricter than Offered: with mask 3, character 6 leaves 2 after the AND, which is not 6, so the
// answer is no. A character with no flags at all passes.
bool SOIngameGear::CanUse(PlayerCharacterId character) const { return (character & CharacterIdMask) == character; }

bool SOIngameGear::Offered(Brackenspire::Chapters chapter, PlayerCharacterId survivor) const {
    // One shared flag is enough here, so mask 3 lets survivor 6 through. Chapters compare by
    // enumerator value, and the starting chapter itself already counts.
    return Available && AvailableFromChapter <= chapter && static_cast<int>(CharacterIdMask & survivor) != 0;
}

void SOIngameGear::Describe(Schema<SOIngameGear>& schema) {
    schema.Field("Available", &SOIngameGear::Available)
        .Field("AvailableFromChapter", &SOIngameGear::AvailableFromChapter)
        .Field("CharacterIdMask", &SOIngameGear::CharacterIdMask);
}

template <class Key, class Gear>
std::string SOIngamePieceOf<Key, Gear>::GetName() const {
    return SOText::Of(name);
}

template <class Key, class Gear>
SceneObject* SOIngamePieceOf<Key, Gear>::GetTemplate() const {
    return ObjectOf(gearTemplate.Get());
}

// The member bodies above are visible only in this unit, so other units link against these
// instantiations. A new pair of identifier and gear type needs its own line.
template class SOIngamePieceOf<ItemType, Items::Item>;
template class SOIngamePieceOf<PowerUpType, PowerUps::PowerUp>;
template class SOIngamePieceOf<WeaponType, Weapons::Weapon>;

// The run's entries

namespace {
// Overloading on the identifier type lets the shared templates below reach the right look-up
// without knowing which kind of piece they serve.
auto* RunEntry(Brackenspire::Data::Gameplay::SOPlayerData& data, ItemType id) { return data.GetItem(id); }
auto* RunEntry(Brackenspire::Data::Gameplay::SOPlayerData& data, PowerUpType id) { return data.GetPowerUp(id); }
auto* RunEntry(Brackenspire::Data::Gameplay::SOPlayerData& data, WeaponType id) { return data.GetWeapon(id); }

/// The run's entry of a piece (its level, and a weapon's rarity); null when the run lacks it.
template <class Key>
auto* RunEntry(Brackenspire::Data::Gameplay::SOPlayerData* data, Key id) {
    // Passing a reference selects one of the overloads above, so this is not a recursive call.
    return data ? RunEntry(*data, id) : nullptr;
}
}  // namespace

// Items and power-ups

template <class Key, class Gear>
std::string SOIngameLevelledOf<Key, Gear>::DescriptionAt(int level) const {
    return TextAt(descriptions, level);
}

template <class Key, class Gear>
std::string SOIngameLevelledOf<Key, Gear>::GetDescription() const {
    // The identifier lives in a base class that depends on the template arguments, so it is found
    // only through `this->`.
    const auto* entry = RunEntry(playerData, this->id);
    // A piece the run lacks gives the fixed message, whereas a held piece with an empty
    // description list gives an empty string.
    return entry ? DescriptionAt(entry->Level) : NoDescription;
}

template <class Key, class Gear>
void SOIngameLevelledOf<Key, Gear>::Upgrade() {
    // No ceiling is applied to the level here. Past the end of the list the text stays on the last
    // one: with four descriptions, levels 3 and 4 both show text 3.
    if (auto* entry = RunEntry(playerData, this->id)) ++entry->Level;
}

template class SOIngameLevelledOf<ItemType, Items::Item>;
template class SOIngameLevelledOf<PowerUpType, PowerUps::PowerUp>;

void SOIngameItem::Describe(Schema<SOIngameItem>& schema) { DescribeLevelled(schema); }
void SOIngamePowerUp::Describe(Schema<SOIngamePowerUp>& schema) { DescribeLevelled(schema); }

// Prestige pieces

template <class Key, class Gear>
std::string SOIngamePrestigeOf<Key, Gear>::GetDescription() const {
    return SOText::Of(description);
}

template class SOIngamePrestigeOf<ItemType, Items::Item>;
template class SOIngamePrestigeOf<WeaponType, Weapons::Weapon>;

void SOIngamePrestigeItem::Describe(Schema<SOIngamePrestigeItem>& schema) { DescribePrestige(schema); }
void SOIngamePrestigeWeapon::Describe(Schema<SOIngamePrestigeWeapon>& schema) { DescribePrestige(schema); }

// Weapons

WeaponType SOIngameWeapon::Id() const { return weapon ? weapon->Id() : WeaponType::NotNeeded; }

std::string SOIngameWeapon::NameAt(Rarity rarity) const {
    // A missing catalogue weapon and a rarity it has no data for both end in an empty string.
    const auto* data = weapon ? weapon->GetRarity(rarity) : nullptr;
    return data ? SOText::Of(data->Name()) : std::string();
}

std::string SOIngameWeapon::ImageAt(Rarity rarity) const {
    const auto* data = weapon ? weapon->GetRarity(rarity) : nullptr;
    return data ? data->Image() : std::string();
}

std::string SOIngameWeapon::DescriptionAt(Rarity rarity, int level) const {
    const auto* data = weapon ? weapon->GetRarity(rarity) : nullptr;
    return data ? TextAt(data->LevelDescriptions(), level) : std::string();
}

std::string SOIngameWeapon::GetName() const {
    // The run's entry supplies the rarity, so the name follows it. Without an entry the name is
    // empty, though NameAt can still be asked directly.
    const auto* entry = RunEntry(playerData, Id());
    return entry ? NameAt(entry->Rarity) : std::string();
}

std::string SOIngameWeapon::GetDescription() const {
    const auto* entry = RunEntry(playerData, Id());
    // Rarity picks the list of texts, then the level picks the line within it.
    return entry ? DescriptionAt(entry->Rarity, entry->Level) : NoDescription;
}

std::string SOIngameWeapon::GetImage() const {
    const auto* entry = RunEntry(playerData, Id());
    return entry ? ImageAt(entry->Rarity) : std::string();
}

SceneObject* SOIngameWeapon::GetTemplate() const { return ObjectOf(weaponTemplate.Get()); }

void SOIngameWeapon::Upgrade() {
    if (auto* entry = RunEntry(playerData, Id())) ++entry->Level;
}

// The catalogue weapon decides here, not CharacterIdMask. Offered is not virtual and still tests
// the mask, so the two answers come from different data.
bool SOIngameWeapon::CanUse(PlayerCharacterId character) const { return weapon && weapon->CanUse(character); }

void SOIngameWeapon::Describe(Schema<SOIngameWeapon>& schema) {
    schema.Base<SOIngameGear>()
        .Field("playerData", &SOIngameWeapon::playerData)
        .Field("weapon", &SOIngameWeapon::weapon)
        .Field("template", &SOIngameWeapon::weaponTemplate);
}

std::string SOIngameGears::WeaponImage(WeaponType id, Rarity rarity) const {
    // A prestige entry settles the answer even when its picture is empty, and `rarity` then has no
    // effect. A null list counts as not found.
    if (const auto* prestige = prestigeWeapons ? prestigeWeapons->GetWeapon(id) : nullptr) return prestige->GetImage();
    const auto* entry = weapons ? weapons->GetWeapon(id) : nullptr;
    return entry ? entry->ImageAt(rarity) : std::string();
}

std::string SOIngameGears::ItemImage(ItemType id) const {
    if (const auto* prestige = prestigeItems ? prestigeItems->GetItem(id) : nullptr) return prestige->GetImage();
    const auto* entry = items ? items->GetItem(id) : nullptr;
    return entry ? entry->GetImage() : std::string();
}

std::string SOIngameGears::PowerUpImage(PowerUpType id) const {
    const auto* entry = powerUps ? powerUps->GetPowerUp(id) : nullptr;
    return entry ? entry->GetImage() : std::string();
}

void SOIngameGears::Describe(Schema<SOIngameGears>& schema) {
    schema.Field("Weapons", &SOIngameGears::weapons)
        .Field("Items", &SOIngameGears::items)
        .Field("PowerUps", &SOIngameGears::powerUps)
        .Field("PrestigeWeapons", &SOIngameGears::prestigeWeapons)
        .Field("PrestigeItems", &SOIngameGears::prestigeItems)
        .Field("maxCardLevel", &SOIngameGears::maxCardLevel);
}

}  // namespace Drovenix::Gameplay
