/*
 * Answers what a run's cards and wheels show for a piece of gear, whether it may be offered, and
 * how its level rises. Levelled pieces keep no level themselves: they look up their entry in the
 * shared player data by identifier, read the level (and for weapons the rarity) there, and raise
 * it there. Prestige pieces have fixed texts and need no player data. The catalogues refuse
 * duplicate identifiers when they are enabled, and SOIngameGears searches them for pictures, the
 * prestige ones first.
 */
#include "game/run/so_ingame_gear.h"

#include <algorithm>

#include "game/data/catalogues/so_gear.h"
#include "game/data/so_text.h"
#include "game/items/item.h"
#include "game/loot/power_up.h"
#include "game/run/so_player_data.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Gameplay {

namespace {
const auto registeredItem = RegisterClass<SOIngameItem>("SOIngameItem");
const auto registeredPowerUp = RegisterClass<SOIngamePowerUp>("SOIngamePowerUp");
const auto registeredPrestigeItem = RegisterClass<SOIngamePrestigeItem>("SOIngamePrestigeItem");
const auto registeredPrestigeWeapon = RegisterClass<SOIngamePrestigeWeapon>("SOIngamePrestigeWeapon");
const auto registeredWeapon = RegisterClass<SOIngameWeapon>("SOIngameWeapon");
const auto registeredWeapons = RegisterClass<SOIngameWeapons>("SOIngameWeapons");
const auto registeredItems = RegisterClass<SOIngameItems>("SOIngameItems");
const auto registeredPowerUps = RegisterClass<SOIngamePowerUps>("SOIngamePowerUps");
const auto registeredPrestigeWeapons = RegisterClass<SOIngamePrestigeWeapons>("SOIngamePrestigeWeapons");
const auto registeredPrestigeItems = RegisterClass<SOIngamePrestigeItems>("SOIngamePrestigeItems");
const auto registeredGears = RegisterClass<SOIngameGears>("SOIngameGears");

using Brackenspire::Data::Rarity;
using Brackenspire::Data::SOText;

// Stands in when the run does not hold the piece or no player data is linked. A piece that is held
// but has no texts gives an empty string instead.
constexpr const char* NoDescription = "Description not found";

// With three texts, level 5 reads the last one and level -1 the first. The empty list has to be
// handled before the clamp, whose upper bound would otherwise be -1, below its lower bound.
std::string TextAt(const std::vector<SOText*>& texts, int index) {
    if (texts.empty()) return {};
    return SOText::Of(texts[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(texts.size()) - 1))]);
}

// Takes the address only after the null test, so a piece without a template yields null rather
// than a reference through a null component.
SceneObject* ObjectOf(const Component* component) { return component ? &component->Object() : nullptr; }

// A look-up index keeps the first of two entries with the same identifier and would silently hide
// the second, so the clash is raised as a content error that names the identifier. Null entries
// are not counted.
template <class List>
void RejectDuplicates(const List& list, const char* what) {
    // Only the type of this expression is used: front() is never run, so an empty catalogue is
    // fine here. The value matters only once HasDuplicate has returned true and filled it in.
    auto duplicate = decltype(list.Entries().front()->Id()){};
    if (list.HasDuplicate(duplicate))
        throw ContentError(std::string("the ") + what + " catalogue holds " + std::string(NameOf(duplicate)) +
                           " twice");
}
}  // namespace

// Needs every flag: with mask 6, character 2 passes, but character 10 fails because 10 & 6 is 2. A
// character with no flags passes.
bool SOIngameGear::CanUse(PlayerCharacterId character) const { return (character & CharacterIdMask) == character; }

// One shared flag is enough here, so mask 6 accepts survivor 10, which the base CanUse refuses,
// and a survivor with no flags is turned down. The mask is read directly, so overrides of CanUse
// have no effect on this answer. The first chapter of availability itself counts as reached.
bool SOIngameGear::Offered(Brackenspire::Chapters chapter, PlayerCharacterId survivor) const {
    return Available && AvailableFromChapter <= chapter && static_cast<int>(CharacterIdMask & survivor) != 0;
}

void SOIngameGear::Describe(Schema<SOIngameGear>& schema) {
    schema.Field("Available", &SOIngameGear::Available)
        .Field("AvailableFromChapter", &SOIngameGear::AvailableFromChapter)
        .Field("CharacterIdMask", &SOIngameGear::CharacterIdMask);
}

// Items

std::string SOIngameItem::GetName() const { return SOText::Of(name); }
std::string SOIngameItem::DescriptionAt(int level) const { return TextAt(descriptions, level); }

// The held level is used as the text index without an offset, so an item at level 0 shows the
// first description.
std::string SOIngameItem::GetDescription() const {
    const auto* entry = playerData ? playerData->GetItem(id) : nullptr;
    return entry ? DescriptionAt(entry->Level) : NoDescription;
}

SceneObject* SOIngameItem::GetTemplate() const { return ObjectOf(itemTemplate.Get()); }

// The new level is written to the player data, not to this asset, so the next GetDescription
// already reads the following text. No upper limit is applied here; past the last text the
// description just stays the same.
void SOIngameItem::Upgrade() {
    if (auto* entry = playerData ? playerData->GetItem(id) : nullptr) ++entry->Level;
}

void SOIngameItem::Describe(Schema<SOIngameItem>& schema) {
    schema.Base<SOIngameGear>()
        .Field("playerData", &SOIngameItem::playerData)
        .Field("id", &SOIngameItem::id)
        .Field("name", &SOIngameItem::name)
        .Field("descriptions", &SOIngameItem::descriptions)
        .Field("image", &SOIngameItem::image)
        .Field("template", &SOIngameItem::itemTemplate);
}

// Power-ups

std::string SOIngamePowerUp::GetName() const { return SOText::Of(name); }
std::string SOIngamePowerUp::DescriptionAt(int level) const { return TextAt(descriptions, level); }

// Works as for items, but through the power-up entries of the player data.
std::string SOIngamePowerUp::GetDescription() const {
    const auto* entry = playerData ? playerData->GetPowerUp(id) : nullptr;
    return entry ? DescriptionAt(entry->Level) : NoDescription;
}

SceneObject* SOIngamePowerUp::GetTemplate() const { return ObjectOf(powerUpTemplate.Get()); }

void SOIngamePowerUp::Upgrade() {
    if (auto* entry = playerData ? playerData->GetPowerUp(id) : nullptr) ++entry->Level;
}

void SOIngamePowerUp::Describe(Schema<SOIngamePowerUp>& schema) {
    schema.Base<SOIngameGear>()
        .Field("playerData", &SOIngamePowerUp::playerData)
        .Field("id", &SOIngamePowerUp::id)
        .Field("name", &SOIngamePowerUp::name)
        .Field("descriptions", &SOIngamePowerUp::descriptions)
        .Field("image", &SOIngamePowerUp::image)
        .Field("template", &SOIngamePowerUp::powerUpTemplate);
}

// Prestige pieces

std::string SOIngamePrestigeItem::GetName() const { return SOText::Of(name); }
// A single text, whatever the run holds, so this also works before the piece has been gained.
std::string SOIngamePrestigeItem::GetDescription() const { return SOText::Of(description); }
SceneObject* SOIngamePrestigeItem::GetTemplate() const { return ObjectOf(itemTemplate.Get()); }

void SOIngamePrestigeItem::Describe(Schema<SOIngamePrestigeItem>& schema) {
    schema.Base<SOIngameGear>()
        .Field("id", &SOIngamePrestigeItem::id)
        .Field("name", &SOIngamePrestigeItem::name)
        .Field("description", &SOIngamePrestigeItem::description)
        .Field("image", &SOIngamePrestigeItem::image)
        .Field("template", &SOIngamePrestigeItem::itemTemplate);
}

std::string SOIngamePrestigeWeapon::GetName() const { return SOText::Of(name); }
std::string SOIngamePrestigeWeapon::GetDescription() const { return SOText::Of(description); }
SceneObject* SOIngamePrestigeWeapon::GetTemplate() const { return ObjectOf(weaponTemplate.Get()); }

void SOIngamePrestigeWeapon::Describe(Schema<SOIngamePrestigeWeapon>& schema) {
    schema.Base<SOIngameGear>()
        .Field("id", &SOIngamePrestigeWeapon::id)
        .Field("name", &SOIngamePrestigeWeapon::name)
        .Field("description", &SOIngamePrestigeWeapon::description)
        .Field("image", &SOIngamePrestigeWeapon::image)
        .Field("template", &SOIngamePrestigeWeapon::weaponTemplate);
}

// Weapons

WeaponType SOIngameWeapon::Id() const { return weapon ? weapon->Id() : WeaponType::NotNeeded; }

// Either step may come up empty: no weapon linked, or no data for that rarity. Both give an empty
// string.
std::string SOIngameWeapon::NameAt(Rarity rarity) const {
    const auto* data = weapon ? weapon->GetRarity(rarity) : nullptr;
    return data ? SOText::Of(data->Name()) : std::string();
}

std::string SOIngameWeapon::ImageAt(Rarity rarity) const {
    const auto* data = weapon ? weapon->GetRarity(rarity) : nullptr;
    return data ? data->Image() : std::string();
}

// The rarity chooses the list of texts and the level a place in it, clamped to its ends.
std::string SOIngameWeapon::DescriptionAt(Rarity rarity, int level) const {
    const auto* data = weapon ? weapon->GetRarity(rarity) : nullptr;
    return data ? TextAt(data->LevelDescriptions(), level) : std::string();
}

// The name follows the rarity the run holds the weapon at. For a weapon not held it is empty;
// NameAt serves callers that know the rarity themselves.
std::string SOIngameWeapon::GetName() const {
    const auto* entry = playerData ? playerData->GetWeapon(Id()) : nullptr;
    return entry ? NameAt(entry->Rarity) : std::string();
}

// Has two different fallbacks: the fixed text when the run lacks the weapon, and an empty string
// when it holds it at a rarity without data.
std::string SOIngameWeapon::GetDescription() const {
    const auto* entry = playerData ? playerData->GetWeapon(Id()) : nullptr;
    return entry ? DescriptionAt(entry->Rarity, entry->Level) : NoDescription;
}

std::string SOIngameWeapon::GetImage() const {
    const auto* entry = playerData ? playerData->GetWeapon(Id()) : nullptr;
    return entry ? ImageAt(entry->Rarity) : std::string();
}

SceneObject* SOIngameWeapon::GetTemplate() const { return ObjectOf(weaponTemplate.Get()); }

// Raises the level only; the rarity stays, so name and picture do not change.
void SOIngameWeapon::Upgrade() {
    if (auto* entry = playerData ? playerData->GetWeapon(Id()) : nullptr) ++entry->Level;
}

// The linked weapon decides instead of this piece's own mask, and without one nobody can use it.
// Offered still goes by the mask.
bool SOIngameWeapon::CanUse(PlayerCharacterId character) const { return weapon && weapon->CanUse(character); }

void SOIngameWeapon::Describe(Schema<SOIngameWeapon>& schema) {
    schema.Base<SOIngameGear>()
        .Field("playerData", &SOIngameWeapon::playerData)
        .Field("weapon", &SOIngameWeapon::weapon)
        .Field("template", &SOIngameWeapon::weaponTemplate);
}

// Catalogues

void SOIngameWeapons::OnEnableAsset() { RejectDuplicates(*this, "in-run weapon"); }
void SOIngameItems::OnEnableAsset() { RejectDuplicates(*this, "in-run item"); }
void SOIngamePowerUps::OnEnableAsset() { RejectDuplicates(*this, "in-run power-up"); }
void SOIngamePrestigeWeapons::OnEnableAsset() { RejectDuplicates(*this, "prestige weapon"); }
void SOIngamePrestigeItems::OnEnableAsset() { RejectDuplicates(*this, "prestige item"); }

void SOIngameWeapons::Describe(Schema<SOIngameWeapons>& schema) { schema.Field("weapons", &SOIngameWeapons::entries); }
void SOIngameItems::Describe(Schema<SOIngameItems>& schema) { schema.Field("items", &SOIngameItems::entries); }
void SOIngamePowerUps::Describe(Schema<SOIngamePowerUps>& schema) {
    schema.Field("powerUps", &SOIngamePowerUps::entries);
}
void SOIngamePrestigeWeapons::Describe(Schema<SOIngamePrestigeWeapons>& schema) {
    schema.Field("prestigeWeapons", &SOIngamePrestigeWeapons::entries);
}
void SOIngamePrestigeItems::Describe(Schema<SOIngamePrestigeItems>& schema) {
    schema.Field("prestigeItems", &SOIngamePrestigeItems::entries);
}

// A prestige entry wins and ignores the rarity. Its picture is returned even when empty, without
// falling back to the ordinary weapon. An unlinked catalogue counts as one that lacks the
// identifier.
std::string SOIngameGears::WeaponImage(WeaponType id, Rarity rarity) const {
    if (const auto* prestige = prestigeWeapons ? prestigeWeapons->GetWeapon(id) : nullptr) return prestige->GetImage();
    const auto* entry = weapons ? weapons->GetWeapon(id) : nullptr;
    return entry ? entry->ImageAt(rarity) : std::string();
}

// Both item catalogues share one identifier type, so the caller need not know which kind it has.
std::string SOIngameGears::ItemImage(ItemType id) const {
    if (const auto* prestige = prestigeItems ? prestigeItems->GetItem(id) : nullptr) return prestige->GetImage();
    const auto* entry = items ? items->GetItem(id) : nullptr;
    return entry ? entry->GetImage() : std::string();
}

// Power-ups have no prestige catalogue, so there is a single place to search.
std::string SOIngameGears::PowerUpImage(PowerUpType id) const {
    const auto* entry = powerUps ? powerUps->GetPowerUp(id) : nullptr;
    return entry ? entry->GetImage() : std::string();
}

void SOIngameGears::Describe(Schema<SOIngameGears>& schema) {
    schema.Field("Weapons", &SOIngameGears::weapons)
        .Field("Items", &SOIngameGears::items)
        .Field("PowerUps", &SOIngameGears::powerUps)
        .Field("PrestigeWeapons", &SOIngameGears::prestigeWeapons)
        .Field("PrestigeItems", &SOIngameGears::prestigeItems);
}

}  // namespace Drovenix::Gameplay
