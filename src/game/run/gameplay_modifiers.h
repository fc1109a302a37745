#pragma once

#include <unordered_map>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/product.h"
#include "game/items/item_type.h"
#include "game/run/gameplay_stats.h"

namespace Brackenspire::Data {
class SOText;
}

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

/// A rule on the player, the enemies or both.
class SOCharacterModifier : public SOGameplayModifier {
public:
    BRACKEN_NESTED_ENUM(CharacterType, int, Player, Enemies, All)
    CharacterType Type = CharacterType::Player;

    static void Describe(Schema<SOCharacterModifier>& schema);

protected:
    /// Where one kind of stat sits on the sheet: its factor and its bonus.
    struct StatPair {
        float GameplayStats::*factor;
        float GameplayStats::*bonus;
    };

    /// Sets the factor and the bonus on the player's pair, the enemies' or both, as `Type` says.
    void ApplyTo(GameplayStats& stats, StatPair player, StatPair enemies, float factor, float bonus) const;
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

class SOModifier_CharacterSize final : public SOGameplayModifier {
public:
    float sizeFactor = 1;
    float sizeBonus = 0;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_CharacterSize>& schema);
};

class SOModifier_DisableEvolution final : public SOGameplayModifier {
public:
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_DisableEvolution>& schema);
};

class SOModifier_DuplicateBosses final : public SOGameplayModifier {
public:
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_DuplicateBosses>& schema);
};

class SOModifier_EnemiesShield final : public SOGameplayModifier {
public:
    Ref<Items::Item> shieldPowerUp;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_EnemiesShield>& schema);
};

class SOModifier_FreeUpgradesAndNoExp final : public SOGameplayModifier {
public:
    int upgrades = 0;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_FreeUpgradesAndNoExp>& schema);
};

class SOModifier_IncreaseEnemySpawn final : public SOGameplayModifier {
public:
    float increaseFactor = 1;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_IncreaseEnemySpawn>& schema);
};

class SOModifier_LevelRandomDamageAreas final : public SOGameplayModifier {
public:
    Ref<DamageArea> damageArea;
    Vec2 distanceToPlayer = {0, 0};
    float spawnTime = 0;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_LevelRandomDamageAreas>& schema);
};

class SOModifier_LootReduction final : public SOGameplayModifier {
public:
    int lootDivisor = 0;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_LootReduction>& schema);
};

class SOModifier_NoBurguers final : public SOGameplayModifier {
public:
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_NoBurguers>& schema);
};

class SOModifier_PlayerAttackSpeed final : public SOGameplayModifier {
public:
    float speedFactor = 1;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_PlayerAttackSpeed>& schema);
};

class SOModifier_PlayerDamageByDirection final : public SOGameplayModifier {
public:
    float damageFactor = 1;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_PlayerDamageByDirection>& schema);
};

class SOModifier_PlayerDamageByLife final : public SOGameplayModifier {
public:
    float lifePercentOnCondition = 0;
    GameplayStats::Comparator lifeConditionDirection = GameplayStats::Comparator::BiggerOrEqual;
    float DamageFactor = 1;
    float DamageBonus = 0;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_PlayerDamageByLife>& schema);
};

class SOModifier_PlayerDamageBySpeed final : public SOGameplayModifier {
public:
    float damageBySpeedBonus = 1.1f;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_PlayerDamageBySpeed>& schema);
};

class SOModifier_PlayerDamageByTime final : public SOGameplayModifier {
public:
    float generationTime = 0;
    float damageFactor = 1;
    float damageBonus = 0;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_PlayerDamageByTime>& schema);
};

class SOModifier_PlayerExtraBullet final : public SOGameplayModifier {
public:
    int extraBullets = 0;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_PlayerExtraBullet>& schema);
};

class SOModifier_PlayerFullLifeCharge final : public SOGameplayModifier {
public:
    float time = 0;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_PlayerFullLifeCharge>& schema);
};

class SOModifier_PlayerLifeAfterBoss final : public SOGameplayModifier {
public:
    float lifeFactor = 1;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_PlayerLifeAfterBoss>& schema);
};

class SOModifier_PlayerNotMovingDamage final : public SOGameplayModifier {
public:
    float damage = 0;
    float time = 0;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_PlayerNotMovingDamage>& schema);
};

class SOModifier_PrestigeWeapon final : public SOGameplayModifier {
public:
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_PrestigeWeapon>& schema);
};

class SOModifier_PushPower final : public SOGameplayModifier {
public:
    float pushPowerFactor = 1;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_PushPower>& schema);
};

class SOModifier_UpgradesByLevel final : public SOGameplayModifier {
public:
    int upgrades = 1;
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_UpgradesByLevel>& schema);
};

class SOModifier_UseCameraCoockie final : public SOGameplayModifier {
public:
    void ApplyModifier(GameplayStats& stats) override;
    static void Describe(Schema<SOModifier_UseCameraCoockie>& schema);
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

/// Every modifier; a modifier's number is its place here, and snapshots keep these numbers.
class SOModifiersLibrary final : public DataAsset {
public:
    BRACKEN_NESTED_ENUM(ModifierType, int, NotFound = -1, MainCameraCookie, MainDuplicateBosses, MainEnemiesDamage,
                        MainEnemiesLife, MainEnemiesSpeed, MainLootReduction, DailyPlayerDamage, DailyPlayerLife,
                        DailyPlayerSize, DailyCameraCookie, DailyEnemiesSpeed, DailyEnemiesSpawn,
                        DailyStartPrestigeItems, DailyNoPushPower, DailyPlayerAttackSpeed, DailyPlayerDamageByDirection,
                        DailyPlayerDamageByLife, DailyPlayerExtraBullets, DailyPlayerFullLifeCharge,
                        DailyPlayerLifeAfterBoss, DailyPlayerNotMovingDamage, DailyPlayerPrestigeWeapon,
                        DailyRandomPoisonArea, DailySizeDamageLife, DailyUpgradesByLevel)

    std::vector<SOGameplayModifier*> Modifiers;
    ModifierType GetType(const SOGameplayModifier* modifier) const;
    /// The modifier of a stored number, or null for one the library lacks.
    SOGameplayModifier* At(int type) const;

    static void Describe(Schema<SOModifiersLibrary>& schema);
};

}  // namespace Drovenix::Gameplay
