#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/vantorel_scriptable_object.h"
#include "game/run/legacy/legacy_user_data.h"

// The evolution catalogue of the game's first releases, which writes into the
// previous generation's user record. No screen reads it any more; old
// back-end documents of this shape still load.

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
