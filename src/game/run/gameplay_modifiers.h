#pragma once

#include <tuple>
#include <unordered_map>
#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/records/product.h"
#include "game/items/item_type.h"
#include "game/run/gameplay_stats.h"

namespace Drovenix::Gameplay {

/// The kinds of daily-challenge modifier, as the back-end names one bonus and one penalty a day.
BRACKEN_ENUM(DailyChallengeModifiers, int, PlayerExtraBullets, UpgradesByLevel, PlayerDamageByLife,
             PlayerSizeDamageLife, PlayerAttackSpeed, FreeStartPrestigeItems, StartPrestigeWeapon, PlayerFullLifeCharge,
             PlayerDamageByDirection, NoPushPower, RandomPoisonArea, EnemySpawnFactor, CameraCoockie,
             PlayerNotMovingDamage, EnemiesSpeed, PlayerLifeAfterBoss)

/// One rule of a challenge: it sets a few fields of the run's stat sheet
/// when the run starts; its description is what the player reads.
class SOGameplayModifier : public DataAsset {
public:
    bool Positive = false;
    Brackenspire::Data::SOText* Description = nullptr;

    virtual void ApplyModifier(GameplayStats&) {}

    static void Describe(Schema<SOGameplayModifier>& schema);
};

/// The shape most rules share: each parameter is copied onto one field of
/// the sheet, and a few switches are set to a fixed value. A rule lists
/// them once in `static constexpr auto Sets()`, as `Copy` and `Switch`
/// entries; that list both applies the rule and describes its fields.
template <class Self>
class SOSheetModifierOf : public SOGameplayModifier {
public:
    /// A parameter of the rule and the field of the sheet it is copied to;
    /// with a record type `R`, the field of that record on the sheet.
    template <class V, class R = void>
    struct Copy {
        const char* name;
        V Self::*own;
        R GameplayStats::*record;
        V R::*field;
    };
    template <class V>
    struct Copy<V, void> {
        const char* name;
        V Self::*own;
        V GameplayStats::*sheet;
    };
    /// A field of the sheet that the rule sets to `value`.
    template <class V>
    struct Switch {
        V GameplayStats::*sheet;
        V value;
    };

    void ApplyModifier(GameplayStats& stats) override {
        std::apply([&](const auto&... entry) { (Set(stats, entry), ...); }, Self::Sets());
    }

    static void Describe(Schema<Self>& schema) {
        schema.template Base<SOGameplayModifier>();
        std::apply([&](const auto&... entry) { (Name(schema, entry), ...); }, Self::Sets());
    }

private:
    template <class V>
    void Set(GameplayStats& stats, const Copy<V>& entry) const {
        stats.*entry.sheet = static_cast<const Self&>(*this).*entry.own;
    }
    template <class V, class R>
    void Set(GameplayStats& stats, const Copy<V, R>& entry) const {
        (stats.*entry.record).*entry.field = static_cast<const Self&>(*this).*entry.own;
    }
    template <class V>
    void Set(GameplayStats& stats, const Switch<V>& entry) const {
        stats.*entry.sheet = entry.value;
    }
    template <class V, class R>
    static void Name(Schema<Self>& schema, const Copy<V, R>& entry) {
        schema.Field(entry.name, entry.own);
    }
    template <class V>
    static void Name(Schema<Self>&, const Switch<V>&) {}
};

/// A rule on the player, the enemies or both.
class SOCharacterModifier : public SOGameplayModifier {
public:
    BRACKEN_NESTED_ENUM(CharacterType, int, Player, Enemies, All)
    CharacterType Type = CharacterType::Player;

    static void Describe(Schema<SOCharacterModifier>& schema);

protected:
    using SheetTerms = StatTerms GameplayStats::*;

    /// Sets these terms on the player's stat, the enemies' or both, as `Type` says.
    void ApplyTo(GameplayStats& stats, SheetTerms player, SheetTerms enemies, StatTerms terms) const;
};

class SOModifier_CharacterDamage final : public SOCharacterModifier {
public:
    float DamageFactor = 1;
    float DamageBonus = 0;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_CharacterDamage>& schema);
};

class SOModifier_CharacterLife final : public SOCharacterModifier {
public:
    float LifeFactor = 1;
    float LifeBonus = 0;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_CharacterLife>& schema);
};

class SOModifier_CharacterSpeed final : public SOCharacterModifier {
public:
    float SpeedFactor = 1;
    float SpeedBonus = 0;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_CharacterSpeed>& schema);
};

/// Applies its modifiers in order, as if they were listed one after another.
class SOModifier_Composite final : public SOGameplayModifier {
public:
    std::vector<SOGameplayModifier*> modifiers;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_Composite>& schema);
};

/// Starts the run with items drawn from a pool, each at most once.
class SOModifier_FreeItemsAtStart final : public SOGameplayModifier {
public:
    int itemCount = 0;
    std::vector<Brackenspire::ItemType> itemPool;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_FreeItemsAtStart>& schema);
};

/// The evolution and passive fields take the values of nothing claimed.
class SOModifier_DisableEvolution final : public SOGameplayModifier {
public:
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_DisableEvolution>& schema);
};

class SOModifier_CharacterSize final : public SOSheetModifierOf<SOModifier_CharacterSize> {
public:
    float sizeFactor = 1;
    float sizeBonus = 0;
    static constexpr auto Sets() {
        using M = SOModifier_CharacterSize;
        return std::tuple{
            Copy<float, StatTerms>{"sizeFactor", &M::sizeFactor, &GameplayStats::PlayerSize, &StatTerms::factor},
            Copy<float, StatTerms>{"sizeBonus", &M::sizeBonus, &GameplayStats::PlayerSize, &StatTerms::bonus}};
    }
};

class SOModifier_DuplicateBosses final : public SOSheetModifierOf<SOModifier_DuplicateBosses> {
public:
    static constexpr auto Sets() { return std::tuple{Switch<bool>{&GameplayStats::DuplicateBosses, true}}; }
};

class SOModifier_EnemiesShield final : public SOSheetModifierOf<SOModifier_EnemiesShield> {
public:
    Ref<Items::Item> shieldPowerUp;
    static auto Sets() {
        using M = SOModifier_EnemiesShield;
        return std::tuple{Copy<Ref<Items::Item>>{"shieldPowerUp", &M::shieldPowerUp, &GameplayStats::EnenemiesShield}};
    }
};

class SOModifier_FreeUpgradesAndNoExp final : public SOSheetModifierOf<SOModifier_FreeUpgradesAndNoExp> {
public:
    int upgrades = 0;
    static constexpr auto Sets() {
        using M = SOModifier_FreeUpgradesAndNoExp;
        return std::tuple{Copy<int>{"upgrades", &M::upgrades, &GameplayStats::UpgradesBeforeGameStart},
                          Switch<bool>{&GameplayStats::DisableExperience, true}};
    }
};

class SOModifier_IncreaseEnemySpawn final : public SOSheetModifierOf<SOModifier_IncreaseEnemySpawn> {
public:
    float increaseFactor = 1;
    static constexpr auto Sets() {
        using M = SOModifier_IncreaseEnemySpawn;
        return std::tuple{Copy<float>{"increaseFactor", &M::increaseFactor, &GameplayStats::EnemySpawnFactor}};
    }
};

/// Ground areas dropped round the player every `spawnTime` game seconds.
class SOModifier_LevelRandomDamageAreas final : public SOSheetModifierOf<SOModifier_LevelRandomDamageAreas> {
public:
    Ref<DamageArea> damageArea;
    Vec2 distanceToPlayer = {0, 0};  ///< The least and the most distance.
    float spawnTime = 0;
    static auto Sets() {
        using M = SOModifier_LevelRandomDamageAreas;
        return std::tuple{
            Copy<Ref<DamageArea>>{"damageArea", &M::damageArea, &GameplayStats::RandomDamageArea},
            Copy<Vec2>{"distanceToPlayer", &M::distanceToPlayer, &GameplayStats::RandomDamageAreaDistance},
            Copy<float>{"spawnTime", &M::spawnTime, &GameplayStats::RandomDamageAreaTime}};
    }
};

/// Waves of shots falling round the player: wave n comes `bulletTimes[n]`
/// game seconds after the one before and drops `bulletCounts[n]` shots;
/// the schedule starts over after its last wave.
class SOModifier_LevelRandomFallingProjectiles final
    : public SOSheetModifierOf<SOModifier_LevelRandomFallingProjectiles> {
public:
    Ref<Weapons::StraightToAreaBullet> bullet;
    float bulletDistance = 0;
    std::vector<float> bulletTimes;
    std::vector<int> bulletCounts;
    static auto Sets() {
        using M = SOModifier_LevelRandomFallingProjectiles;
        return std::tuple{
            Copy<Ref<Weapons::StraightToAreaBullet>>{"bullet", &M::bullet, &GameplayStats::FallingAsteroid},
            Copy<float>{"bulletDistance", &M::bulletDistance, &GameplayStats::AsteroidDistance},
            Copy<std::vector<float>>{"bulletTimes", &M::bulletTimes, &GameplayStats::AsteroidTimes},
            Copy<std::vector<int>>{"bulletCounts", &M::bulletCounts, &GameplayStats::AsteroidCounts}};
    }
};

class SOModifier_LootReduction final : public SOSheetModifierOf<SOModifier_LootReduction> {
public:
    int lootDivisor = 0;
    static constexpr auto Sets() {
        using M = SOModifier_LootReduction;
        return std::tuple{Copy<int>{"lootDivisor", &M::lootDivisor, &GameplayStats::LootReduction}};
    }
};

class SOModifier_NoBurguers final : public SOSheetModifierOf<SOModifier_NoBurguers> {
public:
    static constexpr auto Sets() { return std::tuple{Switch<bool>{&GameplayStats::UseBurguers, false}}; }
};

class SOModifier_PlayerAttackSpeed final : public SOSheetModifierOf<SOModifier_PlayerAttackSpeed> {
public:
    float speedFactor = 1;  ///< Scales the time between attacks.
    static constexpr auto Sets() {
        using M = SOModifier_PlayerAttackSpeed;
        return std::tuple{Copy<float>{"speedFactor", &M::speedFactor, &GameplayStats::PlayerAttackSpeedFactor}};
    }
};

class SOModifier_PlayerDamageByDirection final : public SOSheetModifierOf<SOModifier_PlayerDamageByDirection> {
public:
    float damageFactor = 1;
    static constexpr auto Sets() {
        using M = SOModifier_PlayerDamageByDirection;
        return std::tuple{Copy<float>{"damageFactor", &M::damageFactor, &GameplayStats::DamageByDirectionFactor}};
    }
};

class SOModifier_PlayerDamageByLife final : public SOSheetModifierOf<SOModifier_PlayerDamageByLife> {
public:
    float lifePercentOnCondition = 0;
    GameplayStats::Comparator lifeConditionDirection = GameplayStats::Comparator::BiggerOrEqual;
    float DamageFactor = 1;
    float DamageBonus = 0;
    static constexpr auto Sets() {
        using M = SOModifier_PlayerDamageByLife;
        return std::tuple{Copy<float>{"lifePercentOnCondition", &M::lifePercentOnCondition,
                                      &GameplayStats::PlayerLifePercenCondition},
                          Copy<GameplayStats::Comparator>{"lifeConditionDirection", &M::lifeConditionDirection,
                                                          &GameplayStats::PlayerLifeConditionDirection},
                          Copy<float, StatTerms>{"DamageFactor", &M::DamageFactor,
                                                 &GameplayStats::PlayerDamageWithCondition, &StatTerms::factor},
                          Copy<float, StatTerms>{"DamageBonus", &M::DamageBonus,
                                                 &GameplayStats::PlayerDamageWithCondition, &StatTerms::bonus}};
    }
};

class SOModifier_PlayerDamageBySpeed final : public SOSheetModifierOf<SOModifier_PlayerDamageBySpeed> {
public:
    float damageBySpeedBonus = 1.1f;
    static constexpr auto Sets() {
        using M = SOModifier_PlayerDamageBySpeed;
        return std::tuple{
            Copy<float>{"damageBySpeedBonus", &M::damageBySpeedBonus, &GameplayStats::DamageBySpeedBonus}};
    }
};

/// Damage that builds up over `generationTime` game seconds without a hit taken.
class SOModifier_PlayerDamageByTime final : public SOSheetModifierOf<SOModifier_PlayerDamageByTime> {
public:
    float generationTime = 0;
    float damageFactor = 1;
    float damageBonus = 0;
    static constexpr auto Sets() {
        using M = SOModifier_PlayerDamageByTime;
        return std::tuple{Copy<float>{"generationTime", &M::generationTime, &GameplayStats::PlayerDamageGenerationTime},
                          Copy<float, StatTerms>{"damageFactor", &M::damageFactor,
                                                 &GameplayStats::PlayerDamageWithCondition, &StatTerms::factor},
                          Copy<float, StatTerms>{"damageBonus", &M::damageBonus,
                                                 &GameplayStats::PlayerDamageWithCondition, &StatTerms::bonus}};
    }
};

class SOModifier_PlayerExtraBullet final : public SOSheetModifierOf<SOModifier_PlayerExtraBullet> {
public:
    int extraBullets = 0;
    static constexpr auto Sets() {
        using M = SOModifier_PlayerExtraBullet;
        return std::tuple{Copy<int>{"extraBullets", &M::extraBullets, &GameplayStats::PlayerExtraBullets}};
    }
};

class SOModifier_PlayerFullLifeCharge final : public SOSheetModifierOf<SOModifier_PlayerFullLifeCharge> {
public:
    float time = 0;
    static constexpr auto Sets() {
        using M = SOModifier_PlayerFullLifeCharge;
        return std::tuple{Copy<float>{"time", &M::time, &GameplayStats::PlayerLifeChargeTime}};
    }
};

class SOModifier_PlayerLifeAfterBoss final : public SOSheetModifierOf<SOModifier_PlayerLifeAfterBoss> {
public:
    float lifeFactor = 1;
    static constexpr auto Sets() {
        using M = SOModifier_PlayerLifeAfterBoss;
        return std::tuple{Copy<float>{"lifeFactor", &M::lifeFactor, &GameplayStats::PlayerLifeFactorAfterBoss}};
    }
};

class SOModifier_PlayerNotMovingDamage final : public SOSheetModifierOf<SOModifier_PlayerNotMovingDamage> {
public:
    float damage = 0;
    float time = 0;
    static constexpr auto Sets() {
        using M = SOModifier_PlayerNotMovingDamage;
        return std::tuple{
            Copy<float, StandStillRule>{"damage", &M::damage, &GameplayStats::PlayerNotMoving, &StandStillRule::damage},
            Copy<float, StandStillRule>{"time", &M::time, &GameplayStats::PlayerNotMoving, &StandStillRule::time}};
    }
};

class SOModifier_PrestigeWeapon final : public SOSheetModifierOf<SOModifier_PrestigeWeapon> {
public:
    static constexpr auto Sets() { return std::tuple{Switch<bool>{&GameplayStats::PrestigeWeapon, true}}; }
};

class SOModifier_PushPower final : public SOSheetModifierOf<SOModifier_PushPower> {
public:
    float pushPowerFactor = 1;
    static constexpr auto Sets() {
        using M = SOModifier_PushPower;
        return std::tuple{Copy<float>{"pushPowerFactor", &M::pushPowerFactor, &GameplayStats::PushPowerFactor}};
    }
};

class SOModifier_UpgradesByLevel final : public SOSheetModifierOf<SOModifier_UpgradesByLevel> {
public:
    int upgrades = 1;
    static constexpr auto Sets() {
        using M = SOModifier_UpgradesByLevel;
        return std::tuple{Copy<int>{"upgrades", &M::upgrades, &GameplayStats::UpgradesByLevel}};
    }
};

class SOModifier_UseCameraCoockie final : public SOSheetModifierOf<SOModifier_UseCameraCoockie> {
public:
    static constexpr auto Sets() { return std::tuple{Switch<bool>{&GameplayStats::UseCameraCoockie, true}}; }
};

/// The modifiers of the run being launched, its challenge's rewards and
/// numbers, and the table of the daily challenge's kinds.
class SOModifiersCollection final : public DataAsset {
public:
    using DailyKind = Gameplay::DailyChallengeModifiers;
    struct ModifierEnumRelation {
        DailyKind EnumValue{};
        SOGameplayModifier* Modifier = nullptr;
        static void Describe(Schema<ModifierEnumRelation>& schema);
    };

    int MainChallengeTier = -1;
    int MegaChallenge = -1;
    std::vector<SOGameplayModifier*> Modifiers;
    std::vector<Brackenspire::Data::Product> rewards;

    /// The modifier of each daily kind; the table holds each kind once.
    const std::unordered_map<DailyKind, SOGameplayModifier*>& DailyChallengeModifiers();
    void CopyModifiersAndRewards(const SOModifiersCollection& other);

    static void Describe(Schema<SOModifiersCollection>& schema);

private:
    std::vector<ModifierEnumRelation> DailyChallengeModifiersValues;
    std::unordered_map<DailyKind, SOGameplayModifier*> dailyChallengeModifiers;
    bool dailyBuilt = false;
};

/// Every modifier; a modifier's number is its place here, and snapshots keep these numbers (so a new one
/// goes last).
class SOModifiersLibrary final : public DataAsset {
public:
    BRACKEN_NESTED_ENUM(ModifierType, int, NotFound = -1, MainCameraCookie, MainDuplicateBosses, MainEnemiesDamage,
                        MainEnemiesLife, MainEnemiesSpeed, MainLootReduction, DailyPlayerDamage, DailyPlayerLife,
                        DailyPlayerSize, DailyCameraCookie, DailyEnemiesSpeed, DailyEnemiesSpawn,
                        DailyStartPrestigeItems, DailyNoPushPower, DailyPlayerAttackSpeed, DailyPlayerDamageByDirection,
                        DailyPlayerDamageByLife, DailyPlayerExtraBullets, DailyPlayerFullLifeCharge,
                        DailyPlayerLifeAfterBoss, DailyPlayerNotMovingDamage, DailyPlayerPrestigeWeapon,
                        DailyRandomPoisonArea, DailySizeDamageLife, DailyUpgradesByLevel, MainEnemiesShield)

    std::vector<SOGameplayModifier*> Modifiers;
    ModifierType GetType(const SOGameplayModifier* modifier) const;
    /// The modifier of a stored number, or null for one the library lacks.
    SOGameplayModifier* At(int type) const;

    static void Describe(Schema<SOModifiersLibrary>& schema);
};

}  // namespace Drovenix::Gameplay
