/*
 * Tells whether a passive's life bounds restrict it, and lists the fields of its values and of its
 * saved state.
 */
#include "game/data/records/pasive_values.h"

namespace Brackenspire {

// Infinite bounds mean no limit, so one finite bound is enough: a minimum of 0.3 with the default
// maximum gives true.
bool SOPasiveValues::DependsOnLife() const {
    return MinPlayerLife != -std::numeric_limits<float>::infinity() ||
           MaxPlayerLife != std::numeric_limits<float>::infinity();
}

void SOPasiveValues::Describe(Schema<SOPasiveValues>& schema) {
    schema.Field("ActivationEvent", &SOPasiveValues::ActivationEvent)
        .Field("CancelationEvent", &SOPasiveValues::CancelationEvent)
        .Field("SurvivorsMask", &SOPasiveValues::SurvivorsMask)
        .Field("MinPlayerLife", &SOPasiveValues::MinPlayerLife)
        .Field("MaxPlayerLife", &SOPasiveValues::MaxPlayerLife)
        .Field("ActiveTime", &SOPasiveValues::ActiveTime);
}

void SavedPasive::Describe(Schema<SavedPasive>& schema) {
    schema.Field("Values", &SavedPasive::Values).Field("State", &SavedPasive::State);
}

}  // namespace Brackenspire
