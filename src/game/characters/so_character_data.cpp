/*
 * Binds the fields of a unit definition to named schema keys and refills the player's definition
 * from a run's data. LoadDataState takes the run's stats, weapons, items and power-ups, looks up
 * each entry's Id in the catalogues that gears holds, and puts the templates found into this
 * asset's lists. Levels are set on the very objects Template() returns, not on copies made here.
 * Without catalogues the stats and weapon levels are still loaded, while the item and power-up
 * lists stay as they were.
 */
#include "game/characters/so_character_data.h"

#include "game/characters/animator_2d.h"
#include "game/items/item.h"
#include "game/loot/so_loot_drop.h"
#include "game/power_ups/power_up.h"
#include "game/run/tables/so_ingame_gear.h"
#include "game/run/tables/so_player_data.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Gameplay {

namespace {
// The constant exists for its initialiser, which runs the registration during static
// initialisation.
const bool registered = RegisterClasses<SOCharacterData>();
}

void SOCharacterData::InvisibilitySettings::Describe(Schema<InvisibilitySettings>& schema) {
    schema.Field("Enabled", &InvisibilitySettings::Enabled)
        .Field("InvisibleSpeed", &InvisibilitySettings::InvisibleSpeed)
        .Field("TransitionTime", &InvisibilitySettings::TransitionTime)
        .Field("VisibleTimes", &InvisibilitySettings::VisibleTimes)
        .Field("InvisibleTimes", &InvisibilitySettings::InvisibleTimes);
}

void SOCharacterData::Describe(Schema<SOCharacterData>& schema) {
    // A key is a string apart from the member's own name, as "CharacterType" for characterType
    // shows, so renaming a member need not change its key.
    schema.Field("Name", &SOCharacterData::Name)
        .Field("CharacterType", &SOCharacterData::characterType)
        .Field("AnimationData", &SOCharacterData::AnimationData)
        .Field("SkeletalAnimation", &SOCharacterData::SkeletalAnimation)
        .Field("BodyRadius", &SOCharacterData::BodyRadius)
        .Field("BodyOffset", &SOCharacterData::BodyOffset)
        .Field("TargetOffset", &SOCharacterData::TargetOffset)
        .Field("useExternalShadow", &SOCharacterData::useExternalShadow)
        .Field("Elite", &SOCharacterData::Elite)
        .Field("Stats", &SOCharacterData::Stats)
        .Field("Input", &SOCharacterData::Input)
        .Field("Pushable", &SOCharacterData::Pushable)
        .Field("DestroyDistanceFactor", &SOCharacterData::DestroyDistanceFactor)
        .Field("Weapons", &SOCharacterData::Weapons)
        .Field("Items", &SOCharacterData::Items)
        .Field("PowerUps", &SOCharacterData::PowerUps)
        .Field("Loot", &SOCharacterData::Loot)
        .Field("ExpReward", &SOCharacterData::ExpReward)
        .Field("ShieldScale", &SOCharacterData::ShieldScale)
        .Field("RunSpeed", &SOCharacterData::RunSpeed)
        .Field("WalkTimes", &SOCharacterData::WalkTimes)
        .Field("RunTimes", &SOCharacterData::RunTimes)
        .Field("DistanceToTurn", &SOCharacterData::DistanceToTurn)
        .Field("Invisibility", &SOCharacterData::Invisibility);
}

// The run's weapons, in its order, each from the run catalogue's template
// (base or evolved); a weapon the catalogue does not hold keeps the listed
// template of its kind. The run's items and power-ups come from the
// catalogues alone. The run's levels are written into the templates.
void SOCharacterData::LoadDataState(Brackenspire::Data::Gameplay::SOPlayerData& data, SOIngameGears* gears) {
    // The pointer is shared, so later changes to the run's stats asset show here too.
    Stats = data.Stats();
    if (gears && !data.Weapons().empty()) {
        // Filled apart from Weapons, because the fallback below still searches the old list for
        // each entry.
        std::vector<Ref<Weapons::Weapon>> held;
        for (const auto& entry : data.Weapons()) {
            Weapons::Weapon* model = nullptr;
            if (const SOIngameWeapons* weapons = gears->Weapons())
                if (const SOIngameWeapon* gear = weapons->GetWeapon(entry.Id)) model = gear->Template();
            // The base catalogue wins: the evolved one is asked only while no template has been
            // found.
            if (const SOIngamePrestigeWeapons* evolved = gears->PrestigeWeapons(); !model && evolved)
                if (const SOIngamePrestigeWeapon* gear = evolved->GetWeapon(entry.Id)) model = gear->Template();
            for (const auto& listed : Weapons)
                if (!model && listed && listed->Name == entry.Id) model = listed.Get();
            // An Id found nowhere is dropped. With A in the base catalogue, B only in the evolved
            // one and C in neither nor listed, held ends as A, B.
            if (model) held.emplace_back(model);
        }
        // When no entry resolves, the listed weapons stay, so the player is not left without any.
        if (!held.empty()) Weapons = std::move(held);
    }
    // Runs for replaced and kept lists alike. The match is by the weapon's Name, and one the run
    // has no entry for keeps its level.
    for (const auto& weapon : Weapons) {
        if (!weapon) continue;
        if (const auto* entry = data.GetWeapon(weapon->Name)) weapon->SetLevel(entry->Level);
    }
    // The items and power-ups are the run's own, none in a new run: the
    // definition outlives a run, and a player made again (a resumed run) gets
    // them back at their run levels from here alone.
    if (!gears) return;
    // Cleared first, so loading twice does not double the entries.
    Items.clear();
    for (const auto& entry : data.Items()) {
        Drovenix::Items::Item* model = nullptr;
        if (const SOIngameItems* items = gears->Items())
            if (const SOIngameItem* gear = items->GetItem(entry.Id)) model = gear->Template();
        if (const SOIngamePrestigeItems* evolved = gears->PrestigeItems(); !model && evolved)
            if (const SOIngamePrestigeItem* gear = evolved->GetItem(entry.Id)) model = gear->Template();
        // Unlike weapons, an unknown item has no listed template to fall back on and is skipped.
        if (!model) continue;
        model->SetLevel(entry.Level);
        Items.emplace_back(model);
    }
    PowerUps.clear();
    for (const auto& entry : data.PowerUps()) {
        const SOIngamePowerUps* powerUps = gears->PowerUps();
        // A missing catalogue and an unknown Id both end as null, and the entry is passed over.
        const SOIngamePowerUp* gear = powerUps ? powerUps->GetPowerUp(entry.Id) : nullptr;
        if (Drovenix::PowerUps::PowerUp* model = gear ? gear->Template() : nullptr) {
            model->SetLevel(entry.Level);
            PowerUps.emplace_back(model);
        }
    }
}

}  // namespace Drovenix::Gameplay
