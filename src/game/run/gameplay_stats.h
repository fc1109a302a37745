#pragma once

#include <vector>

#include "game/common/assets_fwd.h"
#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/common/gear_fwd.h"
#include "game/data/records/product.h"
#include "game/data/user/pasive_values.h"
#include "game/items/item_type.h"

namespace Drovenix::Weapons {
class StraightToAreaBullet;
}

namespace Brackenspire::Data::User {
class ClaimedIngameElementsUserData;
class ClaimedPasiveElementsUserData;
}  // namespace Brackenspire::Data::User

namespace Drovenix::Gameplay {

class SOGameplayModifier;
class SOModifiersCollection;
class SOModifiersLibrary;

/// What the run's rules lay on one stat: a flat bonus added to it, then a
/// factor it is multiplied by. The sheet holds one for each stat of each
/// side that the challenge modifiers change.
struct StatTerms {
    float bonus = 0;
    float factor = 1;

    /// `value` with the bonus added, then scaled by the factor.
    float Of(float value) const { return (value + bonus) * factor; }
    /// The terms a share `t` (0 to 1) of the way from these to `to`, each
    /// term on its own.
    StatTerms Toward(const StatTerms& to, float t) const;
};

/// The punishment for standing still: `damage` off the player's life every
/// `time` game seconds without a move.
struct StandStillRule {
    float damage = 0;
    float time = 0;
};

/// The stat sheet of one run: every bonus, factor and switch that the
/// evolution track and the challenge modifiers lay on it (the passive
/// abilities' values are its base). The rest of the run reads its public
/// fields; a few modifiers need live behaviour, which the sheet runs from
/// its own frame step and from the player's events.
class GameplayStats final : public Component, public Brackenspire::Data::Evolution::PasiveValues {
public:
    BRACKEN_NESTED_ENUM(Comparator, int, BiggerOrEqual, SmallerOrEqual)

    static void Describe(Schema<GameplayStats>& schema);

    /// The modifier display begins.
    using GameModifersShow = Event<>;
    static inline GameModifersShow OnModifiersShow;
    /// One modifier of the run is to be listed.
    using GameModifierListed = Event<SOGameplayModifier&>;
    static inline GameModifierListed OnGameModifierListed;
    /// Every modifier is listed; the display calls the callback when the
    /// player closes it, which goes on with the run's start.
    using GameModifersEnd = Event<std::function<void()>>;
    static inline GameModifersEnd OnModifiersEnd;

    /// Loads the evolution and passive groups from the profile's claimed
    /// elements; with `use` false they take the values of nothing claimed.
    void SetupEvolution(bool use);
    /// Lays these claimed elements on the evolution and passive groups.
    void LayEvolution(const Brackenspire::Data::User::ClaimedIngameElementsUserData& ingame,
                      const Brackenspire::Data::User::ClaimedPasiveElementsUserData& pasives);
    /// Lists the run's modifiers one by one, applies them and hands the
    /// display `callback`, which goes on with the run's start.
    void StartModifiers(std::function<void()> callback);
    /// Lays a collection's modifiers on the sheet, in order, and attaches
    /// the live ones.
    void ApplyModifiers(SOModifiersCollection& modifiersCollection);
    bool HasModifiers() const;
    /// Rebuilds a resumed run's modifiers from their stored library numbers and applies them.
    void ResumeModifiers(const std::vector<int>& stored);
    /// Attaches the live modifiers to the player; once per player.
    void SuscribeToPlayerEvents(Player& player);
    int KilledBosses() const { return killedBosses; }
    void SetKilledBosses(int value) { killedBosses = value; }

    // Evolution
    float BombDamageFactor = 1;
    int BurguerLifeBonus = 0;
    int LifeBonus = 0;
    float DamageBonus = 0;
    // Challenge modifiers
    StatTerms PlayerSpeed;
    StatTerms EnemiesSpeed;
    StatTerms PlayerLife;
    StatTerms EnemiesLife;
    StatTerms PlayerDamage;
    StatTerms EnemiesDamage;
    int LootReduction = 0;
    bool DuplicateBosses = false;
    bool UseCameraCoockie = false;
    Color CameraCookieTint{1, 1, 1, 1};
    float PushPowerFactor = 1;
    Ref<Items::Item> EnenemiesShield;
    bool UseBurguers = true;
    float DamageBySpeedBonus = 0;
    bool DisableExperience = false;
    // Daily challenge modifiers
    std::vector<Brackenspire::ItemType> FreeStartItems;
    int PlayerExtraBullets = 0;
    int UpgradesByLevel = 1;
    StatTerms PlayerSize;  ///< Only its factor is applied: the player's look and body.
    float PlayerAttackSpeedFactor = 1;
    float PlayerLifeChargeTime = 0;
    float DamageByDirectionFactor = 1;
    float EnemySpawnFactor = 1;
    StandStillRule PlayerNotMoving;
    float PlayerLifeFactorAfterBoss = 1;
    bool PrestigeWeapon = false;
    Comparator PlayerLifeConditionDirection = Comparator::BiggerOrEqual;
    float PlayerLifePercenCondition = 0;
    float PlayerDamageGenerationTime = 0;
    StatTerms PlayerDamageWithCondition;
    Ref<DamageArea> RandomDamageArea;
    Vec2 RandomDamageAreaDistance{0, 0};
    float RandomDamageAreaTime = 0;
    Ref<Weapons::StraightToAreaBullet> FallingAsteroid;
    float AsteroidDistance = 0;
    std::vector<float> AsteroidTimes;  ///< Game seconds from one wave to the next.
    std::vector<int> AsteroidCounts;   ///< Shots of each wave.
    /// The profile, whose boss chests a boss killed in the run readies.
    Brackenspire::Data::User::SOUserData* userData = nullptr;
    /// The modifiers of the run, filled by the menu that launched it.
    SOModifiersCollection* gameplayModifiers = nullptr;
    SOModifiersLibrary* modifiersLibrary = nullptr;
    SOModifiersCollection* resumeModifiers = nullptr;
    float modifiersShowTime = 1;  ///< Seconds per step of the display.
    std::vector<Brackenspire::Data::Product> rewards;
    // The challenge played: its tier scales the enemies' damage, its index
    // tells the profile which challenge an ended run completes (-1: none).
    int MainChallengeTier = 0;
    int ChallengeIndex = -1;

    /// A boss of the run is down: its chest on the profile's level track is
    /// ready (none on the tutorial map). The spawner has already counted it.
    void UpdateBossKill();
    /// The same in a daily challenge, on the day's own three chests.
    void UpdateDailyChallengeBossKill();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    bool HasLiveModifiers() const;
    void OnPlayerMoving();
    void DropRandomDamageArea();
    void BuildUpDamage();
    void DropAsteroids();
    void StandStillPunishment();
    void PeriodicFullHeal();
    Routine ShowModifiers(std::function<void()> callback);
    void OnPlayerLifeUpdatedForDamageCondition(float value, float maxValue, float valueDelta, float maxValueDelta);
    void OnPlayerLifeUpdatedForDamageGeneration(float value, float maxValue, float valueDelta, float maxValueDelta);
    void OnPlayerSpeedUpdated(float value, float maxValue, float valueDelta, float maxValueDelta);
    void OnWeaponEquiped(Weapons::Weapon& weapon);
    void OnItemEquiped(Items::Item& item);
    void AttackSpeedOnItemEquiped(Items::Item& item);
    /// The extra shots and the attack speed of the rules, on one weapon.
    void Arm(Weapons::Weapon& weapon) const;
    bool Holds(const ClassInfo& powerUp) const;
    const Player* Runner() const;
    void ModifyLifeOnBossDied();
    /// The player's damage terms as they were before a conditioned rule
    /// took them over, and keeping them.
    StatTerms PlainDamage() const { return {playerDamageBonusCopy, playerDamageFactorCopy}; }
    void KeepPlainDamage();

    float playerDamageFactorCopy = 0;
    float playerDamageBonusCopy = 0;
    float lastDamageAreaTime = 0;
    float lastDamageTime = 0;
    float lastAsteroidTime = 0;
    std::size_t asteroidIndex = 0;
    float playerDefaultSpeed = 0;
    Ref<Player> player;
    float nextNotMovingDamageTime = 0;
    float nextFullLifeChargeTime = 0;
    int killedBosses = 0;
    Subscription spawns;      ///< The player's arrivals, heard while enabled.
    Subscription bossLife;    ///< The life rule after a boss, from its modifier until disabled.
    Subscriptions listening;  ///< The bosses' deaths and the player's stats, inventories and moves.
};

}  // namespace Drovenix::Gameplay
