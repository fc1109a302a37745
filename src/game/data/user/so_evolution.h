#pragma once

#include "game/common/engine.h"
#include "game/data/records/currency.h"
#include "game/data/user/pasive_values.h"

namespace Brackenspire::Data::Evolution {

BRACKEN_ENUM(EvolutionElementType, int, Attack, Life, BurguerLife, BombDamage)

BRACKEN_ENUM(PasiveAbility, int, None, UpgradesBeforeGameStart, UpgradesAfterResurrection, SpeedBonus, BurguerFactor,
             EndLevelEquipment, DarkVisionFactor, AliensGiveFoodChance, GodTimeBeforeDeath, AliensGiveGoldChance,
             HealOnLevelUp, WeaponsRatioFactor, CriticPossibilityFactor, x10DamageChance, EquipmentFactor,
             ProjectilSizeFactor, ProjectilSpeedFactor, ItemsDamageFactor, ItemsCooldownFactor, SpeedFactor, ExpFactor,
             PrestigeWeapon, FreeResurrections)

/// One element of the in-run line of the evolution catalogue.
struct EvolutionIngameElementData {
    EvolutionElementType Type = EvolutionElementType::Attack;
    float Points = 0;
    int Level = 0;  ///< The user level it needs.
    Currency Price;

    static void Describe(Schema<EvolutionIngameElementData>& schema);
};

}  // namespace Brackenspire::Data::Evolution

namespace Brackenspire::Data::User {

/// The bought in-run evolution elements, as the bonuses they add up to.
class ClaimedIngameElementsUserData final {
public:
    using ElementData = Evolution::EvolutionIngameElementData;
    static inline Event<ClaimedIngameElementsUserData&, const ElementData&> OnClaimed;

    void Reset() { *this = ClaimedIngameElementsUserData(); }
    void CopyFromOther(const ClaimedIngameElementsUserData& other) { *this = other; }
    void Claim(const ElementData& data);
    float Get(Evolution::EvolutionElementType type) const;

    int Current() const { return lastClaimedElement + 1; }
    int LastClaimedElement() const { return lastClaimedElement; }
    float DamageBonus() const { return damageBonus; }
    int LifeBonus() const { return lifeBonus; }
    float BombDamageFactor() const { return bombDamageFactor; }
    int BurguerLifeBonus() const { return burguerLifeBonus; }

    static void Describe(Schema<ClaimedIngameElementsUserData>& schema);

private:
    int lastClaimedElement = -1;
    float damageBonus = 0;
    int lifeBonus = 0;
    float bombDamageFactor = 1;
    int burguerLifeBonus = 0;
};

/// The bought passive abilities. A new record is the neutral set that a
/// run without evolution plays with.
class ClaimedPasiveElementsUserData final : public Evolution::PasiveValues {
public:
    using PasiveAbility = Evolution::PasiveAbility;
    static inline Event<ClaimedPasiveElementsUserData&, PasiveAbility> OnClaimed;

    void Reset() { *this = ClaimedPasiveElementsUserData(); }
    void CopyFromOther(const ClaimedPasiveElementsUserData& other) { *this = other; }
    /// Sets the ability's value (buying it twice changes nothing more).
    void Claim(PasiveAbility ability);
    /// The ability's value as a number (flags as 0 or 1).
    float Get(PasiveAbility ability) const;

    int Current() const { return lastClaimedElement + 1; }
    int LastClaimedElement() const { return lastClaimedElement; }

    static void Describe(Schema<ClaimedPasiveElementsUserData>& schema);

private:
    int lastClaimedElement = -1;
};

/// What the player has bought on the evolution track. The screen decides
/// what may be bought; the records only apply a purchase.
class SOEvolution final : public DataAsset {
public:
    void Reset();
    float DamageBonus() const { return ingameElements.DamageBonus(); }
    int LifeBonus() const { return ingameElements.LifeBonus(); }
    ClaimedIngameElementsUserData& IngameElements() { return ingameElements; }
    ClaimedPasiveElementsUserData& PasiveElements() { return pasiveElements; }
    const ClaimedIngameElementsUserData& IngameElements() const { return ingameElements; }
    const ClaimedPasiveElementsUserData& PasiveElements() const { return pasiveElements; }
    /// Buys, free, every element and passive from the next one to the end.
    void QA_UnlockAll(const std::vector<Evolution::EvolutionIngameElementData>& elements, int passives);

    static void Describe(Schema<SOEvolution>& schema);

private:
    ClaimedIngameElementsUserData ingameElements;
    ClaimedPasiveElementsUserData pasiveElements;
};

}  // namespace Brackenspire::Data::User
