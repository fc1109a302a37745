/*
 * Turns the in-run gear catalogues and the recipes into flat rows for weapons, items and
 * power-ups, then into tables keyed by identifier. Gather rebuilds the rows, joining each piece
 * with the recipe that evolves it or, for a prestige piece, the recipe that makes it. Initialize
 * indexes those rows, so it has to run after Gather for new rows to show up in the tables. The
 * accessors read only the tables, and the setters replace a table without touching the rows.
 */
#include "game/run/tables/so_objects_data_base.h"

#include "game/data/catalogues/so_gear.h"
#include "game/data/catalogues/table_index.h"
#include "game/data/so_text.h"
#include "game/items/item.h"
#include "game/power_ups/power_up.h"
#include "game/run/tables/so_ingame_gear.h"
#include "game/run/tables/so_recipes.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Data {

namespace {
const bool registered = RegisterClasses<SOObjectsDataBase>();

using Brackenspire::Data::Rarity;
using Brackenspire::Data::SOText;
using Gameplay::Recipe;
using Gameplay::SORecipeElement;
using Gameplay::SORecipeItem;
using Gameplay::SORecipePowerUp;
using Gameplay::SORecipeWeapon;

// What a recipe is made of, one kind at a time.
template <class Element, class Id>
std::vector<Id> OfKind(const std::vector<SORecipeElement*>& elements, Id Element::*id) {
    std::vector<Id> found;
    // The cast yields null for elements of another kind and for null elements, so both are
    // skipped. Order and repeats are kept, which matters to callers that take the first match.
    for (const SORecipeElement* element : elements)
        if (const auto* one = dynamic_cast<const Element*>(element)) found.push_back(one->*id);
    return found;
}
std::vector<WeaponEnum> WeaponsOf(const std::vector<SORecipeElement*>& elements) {
    return OfKind(elements, &SORecipeWeapon::Weapon);
}
std::vector<ItemEnum> ItemsOf(const std::vector<SORecipeElement*>& elements) {
    return OfKind(elements, &SORecipeItem::Item);
}
std::vector<PowerUpEnum> PowerUpsOf(const std::vector<SORecipeElement*>& elements) {
    return OfKind(elements, &SORecipePowerUp::PowerUp);
}

template <class T>
T FirstOr(const std::vector<T>& values, T fallback) {
    // Stands in for a missing ingredient, so a row gets a definite "none" value rather than a read
    // from an empty list.
    return values.empty() ? fallback : values.front();
}

// The first recipe that evolves a piece of `id` into a piece of the result's kind.
template <class Id>
const Recipe* EvolutionOf(const Gameplay::SORecipes* recipes, Id id, bool (SORecipeElement::*resultIs)() const) {
    if (!recipes) return nullptr;
    // The kind of the result matters because one ingredient may serve several recipes: a weapon's
    // row wants a recipe that yields a weapon. The result is tested for null before the member
    // function is called on it. The returned pointer refers into the recipe list and lasts only as
    // long as that list is unchanged.
    for (const Recipe& recipe : recipes->Recipes)
        if (recipe.IsIngredient(id) && recipe.Result() && (recipe.Result()->*resultIs)()) return &recipe;
    return nullptr;
}

template <class Id>
std::vector<SORecipeElement*> IngredientsOf(const Gameplay::SORecipes* recipes, Id result) {
    // Searches the opposite way from EvolutionOf, from the finished piece back to its parts. No
    // recipes or no match gives an empty list, which callers turn into their fallback values.
    const Recipe* recipe = recipes ? recipes->GetRecipeFromResult(result) : nullptr;
    return recipe ? recipe->Ingredients() : std::vector<SORecipeElement*>{};
}

std::vector<std::string> TextsOf(const std::vector<SOText*>& texts) {
    std::vector<std::string> lines;
    lines.reserve(texts.size());
    for (const SOText* text : texts) lines.push_back(SOText::Of(text));
    return lines;
}

template <class Gear>
Ref<Gear> RefOf(Gear* gear) {
    return gear ? Ref<Gear>(gear) : Ref<Gear>();
}

// A new row for a catalogue piece: its id, template, picture and name, under
// the names the row's kind gives them.
template <class Entry, class Piece, class Id, class Prefab, class Portrait>
Entry& AddRow(std::vector<Entry>& rows, const Piece& piece, Id Entry::*id, Prefab Entry::*prefab,
              Portrait Entry::*portrait) {
    // The reference returned from here points at the vector's last element, and the next row added
    // may move it. Finish filling one row before adding another.
    Entry& entry = rows.emplace_back();
    // Member pointers are used because each kind of row has its own names for the identifier,
    // template and picture.
    entry.*id = piece.Id();
    entry.*prefab = RefOf(piece.Template());
    entry.*portrait = piece.GetImage();
    entry.name = piece.GetName();
    return entry;
}

// A prestige piece's row: one description, marked as prestige.
template <class Entry, class Piece, class Id, class Prefab, class Portrait>
Entry& AddPrestigeRow(std::vector<Entry>& rows, const Piece& piece, Id Entry::*id, Prefab Entry::*prefab,
                      Portrait Entry::*portrait) {
    Entry& entry = AddRow(rows, piece, id, prefab, portrait);
    // A prestige description does not depend on the run, so it can be read here without any player
    // data.
    entry.description = {piece.GetDescription()};
    entry.Prestige = true;
    return entry;
}
}  // namespace

void SOObjectsDataBase::Describe(Schema<SOObjectsDataBase>& schema) {
    schema.Field("gears", &SOObjectsDataBase::gears).Field("recipes", &SOObjectsDataBase::recipes);
}

void SOObjectsDataBase::Gather() {
    weapons.clear();
    items.clear();
    powerups.clear();
    // The rows are cleared before this check, so a database without gears ends up empty rather
    // than keeping old rows.
    if (!gears) return;
    const int levels = gears->MaxCardLevel();
    if (const auto* list = gears->Weapons())
        for (const Gameplay::SOIngameWeapon* weapon : list->Weapons()) {
            if (!weapon) continue;
            // Weapon rows are filled by hand because the weapon's GetName and GetImage depend on
            // what the run holds. The versions that take a rarity work without a run, and Common
            // is used throughout the row.
            WeaponEntry& entry = weapons.emplace_back();
            entry.WeaponType = weapon->Id();
            entry.WeaponPrefab = RefOf(weapon->Template());
            entry.WeaponRarity = Rarity::Common;
            entry.WeaponPortrait = weapon->ImageAt(Rarity::Common);
            entry.name = weapon->NameAt(Rarity::Common);
            // The bound is inclusive: a top level of 3 gives four lines, for levels 0 to 3. A
            // weapon with only three texts repeats its last one, and one without Common data gets
            // four empty lines.
            for (int level = 0; level <= levels; ++level)
                entry.description.push_back(weapon->DescriptionAt(Rarity::Common, level));
            if (const auto* gear = weapon->Weapon())
                if (const auto* common = gear->GetRarity(Rarity::Common))
                    entry.effectsDescription = common->EffectsDescription();
            // Without a matching recipe both evolution fields keep the defaults of a new row.
            if (const Recipe* evolution = EvolutionOf(recipes, entry.WeaponType, &SORecipeElement::IsWeapon)) {
                entry.MakePresigeWithPowerup = FirstOr(PowerUpsOf(evolution->Ingredients()), NoPowerUp);
                // The result is wrapped in a one-element list so that the same filter can extract
                // its weapon identifier.
                entry.prestigeVersion = FirstOr(WeaponsOf({evolution->Result()}), WeaponEnum::NotNeeded);
            }
        }
    // Prestige weapons are appended to the same rows as the plain ones, so a single table covers
    // both.
    if (const auto* list = gears->PrestigeWeapons())
        for (const Gameplay::SOIngamePrestigeWeapon* weapon : list->PrestigeWeapons()) {
            if (!weapon) continue;
            WeaponEntry& entry = AddPrestigeRow(weapons, *weapon, &WeaponEntry::WeaponType, &WeaponEntry::WeaponPrefab,
                                                &WeaponEntry::WeaponPortrait);
            const auto made = IngredientsOf(recipes, entry.WeaponType);
            // Only the first weapon and the first power-up of the recipe are kept.
            entry.weaponComponent = FirstOr(WeaponsOf(made), WeaponEnum::NotNeeded);
            entry.PowerUpComponent = FirstOr(PowerUpsOf(made), NoPowerUp);
        }
    if (const auto* list = gears->Items())
        for (const Gameplay::SOIngameItem* item : list->Items()) {
            if (!item) continue;
            ItemEntry& entry =
                AddRow(items, *item, &ItemEntry::ItemType, &ItemEntry::ItemPrefab, &ItemEntry::ItemPortrait);
            // Items list every description they have; unlike weapons, the count is not tied to the
            // top card level.
            entry.description = TextsOf(item->Descriptions());
            if (const Recipe* evolution = EvolutionOf(recipes, entry.ItemType, &SORecipeElement::IsItem)) {
                // The item is itself one of the ingredients, so it must be skipped to find its
                // partner. For a recipe of items A and B, A's row gets B and B's row gets A. If
                // the only other ingredient is a power-up, no partner is found and the field keeps
                // its default.
                for (const ItemEnum partner : ItemsOf(evolution->Ingredients()))
                    if (partner != entry.ItemType) {
                        entry.MakePrestigeWithItem = partner;
                        break;
                    }
                entry.MakePresigeWithPowerup = FirstOr(PowerUpsOf(evolution->Ingredients()), NoPowerUp);
            }
        }
    if (const auto* list = gears->PrestigeItems())
        for (const Gameplay::SOIngamePrestigeItem* item : list->PrestigeItems()) {
            if (!item) continue;
            ItemEntry& entry =
                AddPrestigeRow(items, *item, &ItemEntry::ItemType, &ItemEntry::ItemPrefab, &ItemEntry::ItemPortrait);
            const auto made = IngredientsOf(recipes, entry.ItemType);
            // Prestige items keep the full lists of ingredients, where prestige weapons keep one
            // of each kind.
            entry.ItemComponents = ItemsOf(made);
            entry.PowerUpComponents = PowerUpsOf(made);
        }
    if (const auto* list = gears->PowerUps())
        for (const Gameplay::SOIngamePowerUp* powerUp : list->PowerUps()) {
            if (!powerUp) continue;
            PowerUpEntry& entry = AddRow(powerups, *powerUp, &PowerUpEntry::PowerUpType, &PowerUpEntry::PowerUpPrefab,
                                         &PowerUpEntry::PowerUpPortrait);
            entry.description = TextsOf(powerUp->Descriptions());
            const auto partners =
                recipes ? recipes->GetRecipesFromIngredient(entry.PowerUpType) : std::vector<const Recipe*>{};
            // Only the first recipe using the power-up is shown, even when there are more. If that
            // recipe pairs it with a weapon and no item, the component is NoItem and the weapon
            // flag is true.
            if (!partners.empty()) {
                entry.OtherPrestigeComponent = FirstOr(ItemsOf(partners.front()->Ingredients()), NoItem);
                entry.OtherPrestigeWeapon = !WeaponsOf(partners.front()->Ingredients()).empty();
            }
        }
}

void SOObjectsDataBase::Initialize() const {
    // Each assignment replaces the whole table, including one installed earlier by a setter. The
    // tables change inside a const method, so a const database can still be indexed.
    weaponTable = IndexRows<WeaponEnum>(
        weapons, [](const WeaponEntry& row) { return row.WeaponType; }, "the weapons' object table");
    itemTable = IndexRows<ItemEnum>(
        items, [](const ItemEntry& row) { return row.ItemType; }, "the items' object table");
    powerUpTable = IndexRows<PowerUpEnum>(
        powerups, [](const PowerUpEntry& row) { return row.PowerUpType; }, "the power-ups' object table");
}

// Gather changes rows only, so this table keeps its earlier content until Initialize or SetWeapons
// runs.
const SOObjectsDataBase::WeaponTable& SOObjectsDataBase::Weapons() const { return Indexed(weaponTable); }

const SOObjectsDataBase::ItemTable& SOObjectsDataBase::Items() const { return Indexed(itemTable); }

const SOObjectsDataBase::PowerUpTable& SOObjectsDataBase::PowerUps() const { return Indexed(powerUpTable); }

// The table is taken by value and moved on, so a caller that passes a temporary or moves its own
// avoids a copy. The weapon rows stay as Gather left them.
void SOObjectsDataBase::SetWeapons(WeaponTable table) { Replace(weaponTable, std::move(table)); }

void SOObjectsDataBase::SetItems(ItemTable table) { Replace(itemTable, std::move(table)); }

void SOObjectsDataBase::SetPowerUps(PowerUpTable table) { Replace(powerUpTable, std::move(table)); }

}  // namespace Drovenix::Data
