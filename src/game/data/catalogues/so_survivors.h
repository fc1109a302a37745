#pragma once

#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/catalogues/so_gear.h"
#include "game/data/records/gear_types.h"

namespace Brackenspire::Data::Survivors {

/// One playable survivor and the passive abilities its levels unlock, in
/// ascending unlock level.
class SOSurvivor final : public DataAsset {
public:
    struct SurvivorPasiveData {
        Items::PasiveData pasive;
        SOText* description = nullptr;
        int unlockLevel = 0;
        /// Applies to whichever survivor is selected, not only this one.
        bool allSurvivors = false;

        const Items::PasiveData& Pasive() const { return pasive; }
        SOText* Description() const { return description; }
        int UnlockLevel() const { return unlockLevel; }
        bool AllSurvivors() const { return allSurvivors; }

        static void Describe(Schema<SurvivorPasiveData>& schema);
    };

    PlayerCharacterId SurvivorName = PlayerCharacterId::Lenny;
    std::vector<SurvivorPasiveData> pasives;
    SOText* name = nullptr;
    SOText* description = nullptr;
    std::string image;  ///< Sprite path.

    static void Describe(Schema<SOSurvivor>& schema);
};

/// Every survivor, and the one upgrade table that all survivors climb:
/// entry L is survivor level L (from 0), its bonuses and what reaching it costs.
class SOSurvivors final : public DataAsset {
public:
    struct SurvivorUpgrade {
        int GoldPrice = 0;
        int EssencesPrice = 0;
        int Damage = 0;
        int Life = 0;

        static void Describe(Schema<SurvivorUpgrade>& schema);
    };

    std::vector<SOSurvivor*> Survivors;
    std::vector<SurvivorUpgrade> Upgrades;

    SOSurvivor* GetSurvivor(PlayerCharacterId id) const;
    int MaxLevel() const { return static_cast<int>(Upgrades.size()) - 1; }

    static void Describe(Schema<SOSurvivors>& schema);
};

}  // namespace Brackenspire::Data::Survivors
