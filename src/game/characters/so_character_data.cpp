#include "game/characters/so_character_data.h"

#include "game/characters/animator_2d.h"
#include "game/items/item.h"
#include "game/loot/power_up.h"
#include "game/loot/so_loot_drop.h"
#include "game/run/so_player_data.h"
#include "game/weapons/weapon.h"

namespace Drovenix::Gameplay {

namespace {
const auto registered = RegisterClass<SOCharacterData>("SOCharacterData");
}

void SOCharacterData::Describe(Schema<SOCharacterData>& schema) {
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
        .Field("WeaponTemplates", &SOCharacterData::WeaponTemplates)
        .Field("Items", &SOCharacterData::Items)
        .Field("PowerUps", &SOCharacterData::PowerUps)
        .Field("Loot", &SOCharacterData::Loot)
        .Field("ExpReward", &SOCharacterData::ExpReward)
        .Field("ShieldScale", &SOCharacterData::ShieldScale)
        .Field("RunSpeed", &SOCharacterData::RunSpeed)
        .Field("WalkTimes", &SOCharacterData::WalkTimes)
        .Field("RunTimes", &SOCharacterData::RunTimes)
        .Field("DistanceToTurn", &SOCharacterData::DistanceToTurn);
}

// The run's weapons, in its order, each from the template of its kind; the
// run's levels are written into the templates.
void SOCharacterData::LoadDataState(Brackenspire::Data::Gameplay::SOPlayerData& data, SOIngameGears*) {
    Stats = data.Stats();
    if (!WeaponTemplates.empty() && !data.Weapons().empty()) {
        std::vector<Ref<Weapons::Weapon>> held;
        for (const auto& entry : data.Weapons())
            for (const auto& model : WeaponTemplates)
                if (model && model->Name == entry.Id) {
                    held.push_back(model);
                    break;
                }
        if (!held.empty()) Weapons = std::move(held);
    }
    for (const auto& weapon : Weapons) {
        if (!weapon) continue;
        if (const auto* entry = data.GetWeapon(weapon->Name)) weapon->SetLevel(entry->Level);
    }
}

}  // namespace Drovenix::Gameplay
