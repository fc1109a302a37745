#pragma once

#include "game/characters/stat.h"
#include "game/enemies/damage_area.h"
#include "game/pasives/pasive_of.h"

// The abilities that keep their own clock on the game time, make objects or
// roll dice: bleeding, the god shield, generated areas, life regeneration,
// timed stat boosts and one-shot kills.

namespace Brackenspire {

class SOBleedingEffect final : public SOPasiveValues {
public:
    static void Describe(Schema<SOBleedingEffect>& schema);
    float Duration() const { return duration; }
    int MaxHits() const { return maxHits; }
    float DamageLifePercent() const { return damageLifePercent; }
    float DamageTime() const { return damageTime; }
    float DamageIncrement() const { return damageIncrement; }

    float duration = 0;  ///< Game seconds.
    int maxHits = 0;
    float damageLifePercent = 0;  ///< Of the victim's maximum life, a tick.
    float damageTime = 0;         ///< Game seconds between ticks.
    float damageIncrement = 0;    ///< Of the victim's maximum life, a hit.
};

class SOGodShield final : public SOPasiveValues {
public:
    static void Describe(Schema<SOGodShield>& schema);
    int KillsToEnable() const { return killsToEnable; }
    float EnabledTime() const { return enabledTime; }
    float DisabledTime() const { return disabledTime; }
    float DamageFactor() const { return damageFactor; }

    int killsToEnable = 0;
    float enabledTime = 0;   ///< Game seconds.
    float disabledTime = 0;  ///< Game seconds.
    float damageFactor = 0;
};

class SOGenerateArea final : public SOPasiveValues {
public:
    BRACKEN_NESTED_ENUM(AreaCreationType, int, OnPlayerPosition, InsidePlayer, OnEnemyPosition, InsideEnemy)
    static void Describe(Schema<SOGenerateArea>& schema);
    AreaCreationType CreationType() const { return creationType; }
    float RefreshTime() const { return refreshTime; }
    /// The area's template, or null when it names none.
    Drovenix::Gameplay::DamageArea* Area() const;

    AreaCreationType creationType = AreaCreationType::OnPlayerPosition;
    float refreshTime = 0;  ///< Game seconds.
    /// The area's template path: it is loaded when a run first lays one, so
    /// that the gear catalogues, which the menu loads, stay free of run art.
    std::string area;
};

class SOLifeRegeneration final : public SOPasiveValues {
public:
    static void Describe(Schema<SOLifeRegeneration>& schema);
    int EnemyCount() const { return enemyCount; }
    float LifeFactor() const { return lifeFactor; }
    float RefreshTime() const { return refreshTime; }

    int enemyCount = 0;
    float lifeFactor = 0;   ///< Of the maximum life, a heal.
    float refreshTime = 0;  ///< Game seconds.
};

class SOStatModification final : public SOPasiveValues {
public:
    static void Describe(Schema<SOStatModification>& schema);
    int KillsToEnable() const { return killsToEnable; }
    Drovenix::Gameplay::Stat::StatType Stat() const { return stat; }
    float Percent() const { return percent; }
    float Points() const { return points; }
    float Duration() const { return duration; }

    int killsToEnable = 0;
    Drovenix::Gameplay::Stat::StatType stat = Drovenix::Gameplay::Stat::StatType::life;
    float percent = 0;
    float points = 0;
    float duration = 0;  ///< Game seconds.
};

class SOOneShotKill final : public SOPasiveValues {
public:
    static void Describe(Schema<SOOneShotKill>& schema);
    float DefaultEnemiesProb() const { return defaultEnemiesProb; }

    float defaultEnemiesProb = 0;
};

}  // namespace Brackenspire

namespace Brackenspire::Pasives {

/// The damage area of a template path, or null for an empty path.
Drovenix::Gameplay::DamageArea* AreaTemplate(const std::string& path);

/// A copy of an area by the kind of placement: at the player of the run
/// `from` plays in or in it, at a unit or in it. Without a unit the two enemy
/// kinds place nothing.
Drovenix::Gameplay::DamageArea* PlaceArea(const Component& from, const Drovenix::Gameplay::DamageArea& model,
                                          SOGenerateArea::AreaCreationType creationType, Character* character);

/// The bleeding on one unit that the lever cut: a tick of damage every so
/// often, stronger with each further cut up to a count, until its time is
/// over or the unit dies.
class BleedingEffect final : public Component {
public:
    static inline Event<BleedingEffect&> OnBleedingFinished;
    static void Describe(Schema<BleedingEffect>& schema);

    void Setup(float duration, int maxHits, float damage, float damageTime, float damageIncrease, Character& character);
    void IncreaseHit();
    int HitCount() const { return hitCount; }
    float Damage() const { return damage; }

private:
    void Start() override;
    void Update() override;
    void OnDisable() override;

    int hitCount = 0;
    int maxHits = 0;
    float duration = 0;
    float damage = 0;
    float damageTime = 0;
    float damageIncreaseByHit = 0;
    Ref<Character> character;
    float startTime = 0;
    float lastDamageTime = 0;
    bool finished = false;
};

/// The lever's cuts make enemies bleed.
class Bleeding final : public PasiveOf<SOBleedingEffect> {
public:
    static void Describe(Schema<Bleeding>& schema);
    void Execute() override { Subscribe(); }
    void Execute(Character&) override { Subscribe(); }
    void Cancel() override { hooks.Clear(); }
    void Cancel(Character&) override { hooks.Clear(); }
    void OnLeverHit(Character& character);
    void OnBleedingFinished(BleedingEffect& effect);
    /// The bleeding on a unit, or null.
    BleedingEffect* EffectOn(const Character& character) const;

protected:
    void Start() override;
    void Resume() override { RunStartRule(); }

private:
    void Subscribe();

    Subscriptions hooks;

    Ref<BleedingEffect> bleedingEffect;
    std::unordered_map<Ref<Character>, Ref<BleedingEffect>> effects;
    std::unordered_map<Ref<BleedingEffect>, Ref<Character>> characters;
};

/// A shield that takes the player's blows and adds to its damage, on and
/// off by its own clock, or once every so many kills until it takes a blow.
class GodShield final : public PasiveOf<SOGodShield> {
public:
    static void Describe(Schema<GodShield>& schema);
    void Execute() override;
    void Execute(Character&) override;
    void Cancel() override;
    void Enable();
    void Disable();
    void OnGodModeUsed();
    void DisableAfterTime(float time);
    bool Shown() const { return shown; }
    void SaveState(std::vector<float>& state) const override;

protected:
    void Start() override;
    void Resume() override;
    void Update() override;
    void OnDisable() override;
    void RestoreState(SavedState& state) override;

private:
    void ShowShield(bool on);
    void WatchGodMode(bool on);
    Routine WaitAndDisable(float time);
    Data::Gameplay::SOPlayerData* PlayerData() const;

    Data::Gameplay::SOPlayerData* playerData = nullptr;
    Ref<SceneObject> visuals;
    float nextUpdateTime = 0;
    float playerDataDamage = 0;
    int killCount = 0;
    /// The shield is up (by the clock or by kills) and its damage is added.
    bool shown = false;
    bool watchingGodMode = false;
    Subscription godModeWatch;
    bool godGiven = false;
};

/// Leaves damage areas round the player or where enemies are.
class GenerateArea final : public PasiveOf<SOGenerateArea> {
public:
    static void Describe(Schema<GenerateArea>& schema);
    void Execute() override;
    void Execute(Character& character) override { Generate(&character); }
    void Generate(Character* character);
    void EnableArea();
    void DisableArea();
    void DesactiveAfterTime(float time);
    Drovenix::Gameplay::DamageArea* LastArea() const { return lastArea.Get(); }

protected:
    void Start() override;
    void Resume() override;
    void Update() override;
    void OnDisable() override;

private:
    Routine WaitAndClear(float time);

    float nextGenerationTime = 0;
    bool continuous = false;
    bool permanentArea = false;
    Ref<Drovenix::Gameplay::DamageArea> lastArea;
};

/// Heals a share of the maximum life every so often while the player is
/// hurt, or every so many kills.
class LifeRegeneration final : public PasiveOf<SOLifeRegeneration> {
public:
    static void Describe(Schema<LifeRegeneration>& schema);
    void Execute() override;
    void Execute(Character&) override;
    void Cancel() override { active = true; }
    void Heal();
    void SaveState(std::vector<float>& state) const override;

protected:
    void Start() override;
    void Resume() override {}
    void OnDisable() override { lifeWatch.Reset(); }
    void RestoreState(SavedState& state) override;

private:
    float nextRecoverTime = 0;
    int enemyCount = 0;
    Subscription lifeWatch;
};

/// Raises one of the player's stats, for good or, by kills, for a while.
class StatModification final : public PasiveOf<SOStatModification> {
public:
    static void Describe(Schema<StatModification>& schema);
    void Execute() override { IncreaseValues(); }
    void Execute(Character&) override;
    void IncreaseValues();
    void DecreaseValues();
    void DecreaseAfterTime(float time);
    void SaveState(std::vector<float>& state) const override;

protected:
    void Resume() override;
    void RestoreState(SavedState& state) override;

private:
    Routine WaitAndDecrease(float time);

    float valueAdded = 0;
    int killCount = 0;
    /// Game time at which a boost by kills ends; 0 when none is running.
    float boostEnd = 0;
    float resumedBoostLeft = 0;
};

/// A chance that an ordinary enemy dies of one blow.
class OneShotKill final : public PasiveOf<SOOneShotKill> {
public:
    static void Describe(Schema<OneShotKill>& schema);
    void Execute(Character& character) override;
};

}  // namespace Brackenspire::Pasives
