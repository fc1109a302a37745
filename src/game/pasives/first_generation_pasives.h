#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "game/characters/stat.h"
#include "game/enemies/damage_area.h"
#include "game/pasives/pasive_of.h"
#include "game/pasives/timed_pasives.h"

// An earlier generation of passive abilities. No ability type names them: a
// catalogue entry that pairs a type with one of their templates brings them
// into a run, where the controller builds and calls them like any other.
// Several keep their own clock beside the controller's periodic call.

namespace Brackenspire {

/// One value for each kind of enemy: the common ones, the elites, the
/// semi-bosses and the bosses.
struct ByEnemyKind {
    float common = 0, elite = 0, semiboss = 0, boss = 0;

    /// Describes the four as the fields `default<Name>`, `elite<Name>`,
    /// `semiboss<Name>` and `boss<Name>` of the table.
    template <class S>
    static void DescribeIn(Schema<S>& schema, std::string_view name, ByEnemyKind S::*member);
};

class SOAreaGenerationValues final : public SOPasiveValues {
public:
    BRACKEN_NESTED_ENUM(AreaCreationType, int, OnPlayerPosition, InsidePlayer, OnEnemyPosition, InsideEnemy)
    static void Describe(Schema<SOAreaGenerationValues>& schema);
    Drovenix::Gameplay::DamageArea* Area() const { return Pasives::AreaTemplate(damageArea); }

    int enemyCount = 0;
    AreaCreationType creationType = AreaCreationType::OnPlayerPosition;
    float refreshTime = 0;      ///< Game seconds.
    float cancelationTime = 0;  ///< Game seconds.
    /// The area's template path, loaded when a run first lays one.
    std::string damageArea;
};

class SOAttackCustomizationValues final : public SOPasiveValues {
public:
    static void Describe(Schema<SOAttackCustomizationValues>& schema);
    float AttackSpeed() const { return attackSpeedBonus; }
    float MaxAttackSpeed() const { return maxAttackSpeedBonus; }
    float DodgeProb() const { return projectilDodge; }
    bool NoTimeRapture() const { return noTimedRapture; }
    float MaxCriticDamageBonus() const { return maxCriticDamageProbBonus; }

    static constexpr float Unbounded = std::numeric_limits<float>::infinity();
    bool NeedToBeBoss = false;
    bool NeedToBeElite = false;
    int EnemyCount = 0;
    float EnabledTime = 0;
    float DisabledTime = 0;
    float attackSpeedBonus = 0, maxAttackSpeedBonus = Unbounded;
    float criticProbBonus = 0, maxCriticProbBonus = Unbounded;
    float criticDamageBonus = 0, maxCriticDamageProbBonus = Unbounded;
    float projectilDodge = 0, maxProjectilDodge = Unbounded;
    float resistence = 0, maxResistence = Unbounded;
    bool noTimedRapture = false;
    Pasives::GearPasiveController::ValueResetType valueReset = Pasives::GearPasiveController::ValueResetType::Full;
    float maxDamageFactor = Unbounded;
    ByEnemyKind factorBonus;
    ByEnemyKind damageBonus;
};

class SOEnableOtherPasiveValues final : public SOPasiveValues {
public:
    /// The ability to add and its values.
    struct OtherPasive {
        PasiveType Pasive = PasiveType::WeaponDamageModification;
        SOPasiveValues* Values = nullptr;
        static void Describe(Schema<OtherPasive>& schema);
    };
    static void Describe(Schema<SOEnableOtherPasiveValues>& schema);

    int activationCount = 0;
    OtherPasive otherPasive;
};

class SOEnemyDeathByLifeValues final : public SOPasiveValues {
public:
    static void Describe(Schema<SOEnemyDeathByLifeValues>& schema);

    ByEnemyKind lifePercent;
};

class SOFoodBonusValues final : public SOPasiveValues {
public:
    static void Describe(Schema<SOFoodBonusValues>& schema);

    float bonusFactor = 1;
    float maxBonusFactor = std::numeric_limits<float>::infinity();
};

class SOFreeResurrectionsValues final : public SOPasiveValues {
public:
    static void Describe(Schema<SOFreeResurrectionsValues>& schema);

    int count = 0;
    float extraLifeFactorOnResurrection = 0;
};

class SOGodShieldValues final : public SOPasiveValues {
public:
    static void Describe(Schema<SOGodShieldValues>& schema);

    int EnableEnemyCount = 0;
    int DisableEnemyCount = 0;
    float EnabledTime = 0;   ///< Game seconds.
    float DisabledTime = 0;  ///< Game seconds.
    float attackBonus = 0;
    float cancelationTime = std::numeric_limits<float>::infinity();  ///< Game seconds.
};

class SOLifeRecoverValues final : public SOPasiveValues {
public:
    static void Describe(Schema<SOLifeRecoverValues>& schema);

    bool needsToBeBoss = false;
    bool needsToBeElite = false;
    int enemyCount = 0;
    float value = 0;           ///< Of the maximum life, a heal.
    float continuousTime = 0;  ///< Game seconds between heals.
};

class SOOneHitKillValues final : public SOPasiveValues {
public:
    static void Describe(Schema<SOOneHitKillValues>& schema);

    ByEnemyKind lifeProb;
};

class SOUpdateDamageAreasValues final : public SOPasiveValues {
public:
    static void Describe(Schema<SOUpdateDamageAreasValues>& schema);

    Drovenix::Gameplay::DamageArea::AreaType areaType = Drovenix::Gameplay::DamageArea::AreaType::Fire;
    float damage = 0;
    float duration = 0;  ///< Game seconds.
};

class SOUpdateOtherPasiveValues final : public SOPasiveValues {
public:
    static void Describe(Schema<SOUpdateOtherPasiveValues>& schema);

    SOPasiveValues* otherPasiveValues = nullptr;
    SOPasiveValues* newPasiveValues = nullptr;
};

template <class S>
void ByEnemyKind::DescribeIn(Schema<S>& schema, std::string_view name, ByEnemyKind S::*member) {
    const auto kind = [&](std::string_view prefix, float ByEnemyKind::*value) {
        schema.Property(
            std::string(prefix).append(name), [member, value](const S& s) { return (s.*member).*value; },
            [member, value](S& s, float given) { (s.*member).*value = given; });
    };
    kind("default", &ByEnemyKind::common);
    kind("elite", &ByEnemyKind::elite);
    kind("semiboss", &ByEnemyKind::semiboss);
    kind("boss", &ByEnemyKind::boss);
}

}  // namespace Brackenspire

namespace Brackenspire::Pasives {

/// The kill count of this generation: the action comes every n + 1 calls.
inline bool PassKillCount(int& counter, int n) {
    if (++counter <= n) return false;
    counter = 0;
    return true;
}

/// Leaves an area round the player or where enemies fall, on its own clock
/// until its stop time, or every so many kills.
class AreaGeneration final : public PasiveOf<SOAreaGenerationValues> {
public:
    static void Describe(Schema<AreaGeneration>& schema);
    void Execute(Character& character) override;
    void Cancel(Character&) override { active = true; }
    void Generate(Character* character);

protected:
    void Start() override;
    void Resume() override { Start(); }
    void Update() override;

private:
    float nextGenerationTime = 0;
    bool continuous = false;
    float cancelationTime = 0;  ///< Game time it stops for good; 0 for never.
    int enemyCount = 0;
};

/// Moves the damage, critical, dodge and resistance factors, for a while, by
/// the player's life, or by the quarters of life lost.
class AttackCustomization final : public LifeWindowPasiveOf<SOAttackCustomizationValues> {
public:
    static void Describe(Schema<AttackCustomization>& schema);
    void Execute() override;
    void Execute(Character& character) override;
    void Cancel() override;
    void Cancel(Character&) override;
    void IncreaseValues() override;
    void DecreaseValues() override;
    void SaveState(std::vector<float>& state) const override;

protected:
    void Start() override;
    void Resume() override;
    void Update() override;
    void RestoreState(SavedState& state) override;
    bool Applied() const override { return applied; }
    void Apply(bool on) override;

private:
    bool applied = false;
    bool continuous = false;
    float nextUpdateTime = 0;
    int enemyCount = 0;
    int timesApplied = 0;
};

/// Adds another ability to the run, a number of times at most.
class EnableOtherPasive final : public PasiveOf<SOEnableOtherPasiveValues> {
public:
    static void Describe(Schema<EnableOtherPasive>& schema);
    void Execute() override { AddOther(); }
    void Execute(Character&) override { AddOther(); }
    void SaveState(std::vector<float>& state) const override;

protected:
    void Start() override;
    void Resume() override;
    void RestoreState(SavedState& state) override;

private:
    void AddOther();

    int count = 0;
};

/// An ability that judges every blow an enemy takes while it listens. With
/// no event to switch it on it listens from the start; once cancelled it
/// stops for good.
template <class Values>
class BlowJudgeOf : public PasiveOf<Values> {
public:
    static void Describe(Schema<BlowJudgeOf>& schema) { schema.template Base<PasiveOf<Values>>(); }
    virtual void OnCharacterDamaged(Character& character, float damage, int criticType, WeaponType weapon) = 0;

protected:
    void Start() override {
        if (this->values->ActivationEvent == GearPasiveEventType::None && !this->active) Listen(true);
    }
    void Resume() override { Start(); }
    void Listen(bool on);
    void StopForGood() {
        this->active = true;
        Listen(false);
    }

private:
    Subscription hook;
};

/// Enemies hurt below a share of their life die at once.
class EnemyDeathByLife final : public BlowJudgeOf<SOEnemyDeathByLifeValues> {
public:
    static void Describe(Schema<EnemyDeathByLife>& schema);
    void Execute() override { Listen(true); }
    void Cancel() override { StopForGood(); }
    void OnCharacterDamaged(Character& character, float damage, int criticType, WeaponType weapon) override;
};

/// Food heals more; a factor of its own that nothing else reads.
class FoodBonus final : public PasiveOf<SOFoodBonusValues> {
public:
    static inline Drovenix::Gameplay::RunValue<float> BonusFactor{Drovenix::Gameplay::RunValueGroup::Pasives, 1,
                                                                  "PasiveFoodBonusFactor"};
    static void Describe(Schema<FoodBonus>& schema);
    void Execute() override;
    void Cancel() override;

protected:
    void Start() override;
};

/// More revives, each bringing the player back with more life.
class FreeResurrectionsV1 final : public PasiveOf<SOFreeResurrectionsValues> {
public:
    static void Describe(Schema<FreeResurrectionsV1>& schema);
    void Execute() override;
    void Cancel() override;
    void SaveState(std::vector<float>& state) const override;

protected:
    void Resume() override;
    void RestoreState(SavedState& state) override;

private:
    int applied = 0;
};

/// A shield on its own clock or by kills, with a damage bonus while the
/// clock or the controller has it up.
class GodShieldV1 final : public PasiveOf<SOGodShieldValues> {
public:
    static void Describe(Schema<GodShieldV1>& schema);
    void Execute() override;
    void Execute(Character&) override;
    void Cancel() override;
    void Cancel(Character&) override;
    void Enable();
    void Disable();
    bool On() const { return on; }
    void SaveState(std::vector<float>& state) const override;

protected:
    void Start() override;
    void Resume() override;
    void Update() override;
    void RestoreState(SavedState& state) override;

private:
    void AddBonus(bool add);
    /// Invulnerability that the player did not already have, and only that.
    void GiveGod(bool give);

    Ref<SceneObject> visuals;
    float nextUpdateTime = 0;
    bool continuous = false;
    int enableEnemyCount = 0;
    int disableEnemyCount = 0;
    bool on = false;
    bool bonusAdded = false;
    bool godGiven = false;
};

/// Heals a share of the maximum life every so often, or by kills.
class LifeRecover final : public PasiveOf<SOLifeRecoverValues> {
public:
    static void Describe(Schema<LifeRecover>& schema);
    void Execute() override;
    void Execute(Character& character) override;
    void Cancel() override { active = true; }
    void Cancel(Character&) override { active = true; }
    void Heal();

protected:
    void Start() override;
    void Resume() override { Start(); }
    void Update() override;

private:
    bool continuous = false;
    float nextRecoverTime = 0;
    int enemyCount = 0;
};

/// A chance, by the kind of enemy, that a blow kills outright.
class OneHitKill final : public BlowJudgeOf<SOOneHitKillValues> {
public:
    static void Describe(Schema<OneHitKill>& schema);
    void Execute(Character& character) override { OnCharacterDamaged(character, 0, 0, WeaponType::NotNeeded); }
    void Cancel(Character&) override { StopForGood(); }
    void OnCharacterDamaged(Character& character, float damage, int criticType, WeaponType weapon) override;
};

/// Gives the areas of one kind that appear a damage and a duration of its own.
class UpdateDamageAreas final : public PasiveOf<SOUpdateDamageAreasValues> {
public:
    static void Describe(Schema<UpdateDamageAreas>& schema);
    void Execute(Character&) override { Subscribe(true); }
    void Cancel(Character&) override { Subscribe(false); }
    void OnAreaCreated(Drovenix::Gameplay::DamageArea& area, const std::string& audioName);

protected:
    void Start() override;
    void Resume() override { Start(); }

private:
    void Subscribe(bool on);
    Subscription hook;
};

/// Hands another of the run's abilities new values.
class UpdateOtherPasive final : public PasiveOf<SOUpdateOtherPasiveValues> {
public:
    static void Describe(Schema<UpdateOtherPasive>& schema);
    void Execute() override;

protected:
    void Resume() override { RunStartRule(); }
};

}  // namespace Brackenspire::Pasives
