#pragma once

#include <string>
#include <vector>

#include "game/backend/vantorel_scriptable_object.h"
#include "game/common/engine.h"

// The evolution catalogue and profile of the game's first releases. No screen
// reads them any more; old back-end documents of this shape still load.

namespace Drovenix::Data {

/// The passive-ability part of the first releases' profile: one value per ability.
struct SOUserData {
    int UpgradesBeforeGameStart = 0;
    int UpgradesAfterResurrection = 0;
    float SpeedBonus = 0;
    float BurguerFactor = 1;
    int EndLevelEquipment = 0;
    float DarkVisionFactor = 1;
    float AliensGiveFoodChance = 0;
    float GodTimeBeforeDeath = 0;
    float AliensGiveGoldChance = 0;
    float HealOnLevelUp = 0;
    float WeaponsRatioFactor = 1;
    float CriticChanceFactor = 1;
    float x10DamageChance = 0;
    float EquipmentFactor = 1;
    float ProjectilSizeFactor = 1;
    float ProjectilSpeedFactor = 1;
    float ItemsDamageFactor = 1;
    float ItemsCooldownFactor = 1;
    float SpeedFactor = 1;
    float ExpFactor = 1;
    bool PrestigeWeapon = false;
    int FreeResurrections = 0;
};

}  // namespace Drovenix::Data

namespace Drovenix::UI {

BRACKEN_ENUM(LegacyCurrency, int, Gold, Stars, Keys)
BRACKEN_ENUM(LegacyPasive, int, None, UpgradesBeforeGameStart, UpgradesAfterResurrection, SpeedBonus, BurguerFactor,
             EndLevelEquipment, DarkVisionFactor, AliensGiveFoodChance, GodTimeBeforeDeath, AliensGiveGoldChance,
             HealOnLevelUp, WeaponsRatioFactor, CriticPossibilityFactor, x10DamageChance, EquipmentFactor,
             ProjectilSizeFactor, ProjectilSpeedFactor, ItemsDamageFactor, ItemsCooldownFactor, SpeedFactor, ExpFactor,
             PrestigeWeapon, FreeResurrections)
BRACKEN_ENUM(LegacyElementType, int, Attack, Life, BurguerLife, BombDamage)

struct EvolutionIngameElementData {
    LegacyElementType Type = LegacyElementType::Attack;
    float Points = 0;
    int Level = 0;
    LegacyCurrency Currency = LegacyCurrency::Gold;
    int Price = 0;

    static void Describe(Schema<EvolutionIngameElementData>& schema);
};

struct EvolutionPasiveElementData {
    int Level = 0;
    LegacyPasive Pasive = LegacyPasive::None;
    int Price = 0;
    std::string Icon, Title, Bonus, Description;

    /// Writes the ability's one fixed value into the field of its name.
    static void GetPasive(Drovenix::Data::SOUserData& userData, LegacyPasive ability);

    static void Describe(Schema<EvolutionPasiveElementData>& schema);
};

class SOEvolution final : public Brackenspire::Vantorel::VantorelScriptableObjectOf<SOEvolution> {
public:
    std::vector<EvolutionIngameElementData> IngameElements;
    std::vector<EvolutionPasiveElementData> Pasives;

    /// The first entry with that ability; -1 when none.
    int GetPasiveIndex(LegacyPasive ability) const;

    static void Describe(Schema<SOEvolution>& schema);
};

}  // namespace Drovenix::UI
