/*
 * Binds the fields of the evolution track's tables and finds a passive's row by its ability.
 */
#include "game/data/catalogues/so_evolution_catalogue.h"

#include "game/data/so_text.h"

namespace Brackenspire::Data::Evolution {

namespace {
// The name given here differs from the class's own, so renaming the class leaves the registered
// name unchanged.
const auto registered = RegisterClass<SOEvolution>("SOEvolutionCatalogue");
}

void EvolutionPasiveElementData::Describe(Schema<EvolutionPasiveElementData>& schema) {
    schema.Field("Pasive", &EvolutionPasiveElementData::Pasive)
        .Field("RequiredPlayerLevel", &EvolutionPasiveElementData::RequiredPlayerLevel)
        .Field("RequiredEvolutionTokens", &EvolutionPasiveElementData::RequiredEvolutionTokens)
        .Field("Icon", &EvolutionPasiveElementData::Icon)
        .Field("Title", &EvolutionPasiveElementData::Title)
        .Field("Bonus", &EvolutionPasiveElementData::Bonus)
        .Field("Description", &EvolutionPasiveElementData::Description);
}

// A linear search from the front: if rows 1 and 3 hold the same ability, the result is 1. Check
// for -1 before using the result as an index.
int SOEvolution::GetPasiveIndex(PasiveAbility ability) const {
    for (std::size_t i = 0; i < Pasives.size(); ++i)
        if (Pasives[i].Pasive == ability) return static_cast<int>(i);
    return -1;
}

void SOEvolution::Describe(Schema<SOEvolution>& schema) {
    schema.Field("IngameElements", &SOEvolution::IngameElements).Field("Pasives", &SOEvolution::Pasives);
}

}  // namespace Brackenspire::Data::Evolution
