#pragma once

#include <string>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/user/so_evolution.h"

namespace Brackenspire::Data::Evolution {

/// One passive ability of the evolution track: the user level whose element
/// row carries it, its price in evolution tokens and how it reads.
struct EvolutionPasiveElementData {
    PasiveAbility Pasive = PasiveAbility::None;
    int RequiredPlayerLevel = 0;
    int RequiredEvolutionTokens = 0;
    std::string Icon;  ///< Sprite path.
    SOText* Title = nullptr;
    SOText* Bonus = nullptr;
    SOText* Description = nullptr;

    static void Describe(Schema<EvolutionPasiveElementData>& schema);
};

/// What the evolution track sells: the in-run elements in the order they
/// are bought (their levels never fall along the table) and the passive
/// abilities in the order of their enumeration.
class SOEvolution final : public DataAsset {
public:
    std::vector<EvolutionIngameElementData> IngameElements;
    std::vector<EvolutionPasiveElementData> Pasives;

    /// The index of the first entry with that ability; -1 when none.
    int GetPasiveIndex(PasiveAbility ability) const;

    static void Describe(Schema<SOEvolution>& schema);
};

}  // namespace Brackenspire::Data::Evolution
