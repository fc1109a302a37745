/*
 * Binds the survivors and their shared upgrade table to content and finds a survivor by id.
 */
#include "game/data/catalogues/so_survivors.h"

#include "game/data/so_text.h"

namespace Brackenspire::Data::Survivors {

namespace {
const bool registered = RegisterClasses<SOSurvivor, SOSurvivors>();
}  // namespace

void SOSurvivor::SurvivorPasiveData::Describe(Schema<SurvivorPasiveData>& schema) {
    schema.Field("pasive", &SurvivorPasiveData::pasive)
        .Field("description", &SurvivorPasiveData::description)
        .Field("unlockLevel", &SurvivorPasiveData::unlockLevel)
        .Field("allSurvivors", &SurvivorPasiveData::allSurvivors);
}

void SOSurvivor::Describe(Schema<SOSurvivor>& schema) {
    // SurvivorName is the id that GetSurvivor compares; the text asset is the separate name field.
    schema.Field("SurvivorName", &SOSurvivor::SurvivorName)
        .Field("pasives", &SOSurvivor::pasives)
        .Field("name", &SOSurvivor::name)
        .Field("description", &SOSurvivor::description)
        .Field("image", &SOSurvivor::image);
}

void SOSurvivors::SurvivorUpgrade::Describe(Schema<SurvivorUpgrade>& schema) {
    schema.Field("GoldPrice", &SurvivorUpgrade::GoldPrice)
        .Field("EssencesPrice", &SurvivorUpgrade::EssencesPrice)
        .Field("Damage", &SurvivorUpgrade::Damage)
        .Field("Life", &SurvivorUpgrade::Life);
}

// A plain scan in list order: empty entries are skipped and the first of two survivors with one id
// wins, where the gear catalogues would throw. An unknown id gives null.
SOSurvivor* SOSurvivors::GetSurvivor(PlayerCharacterId id) const {
    for (SOSurvivor* survivor : Survivors)
        if (survivor && survivor->SurvivorName == id) return survivor;
    return nullptr;
}

void SOSurvivors::Describe(Schema<SOSurvivors>& schema) {
    // The row count of Upgrades also fixes the top level: 41 rows give MaxLevel 40, and an empty
    // table gives -1.
    schema.Field("Survivors", &SOSurvivors::Survivors).Field("Upgrades", &SOSurvivors::Upgrades);
}

}  // namespace Brackenspire::Data::Survivors
