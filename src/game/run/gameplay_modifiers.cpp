#include "game/run/gameplay_modifiers.h"

#include <stdexcept>

#include "engine/core/random.h"
#include "game/characters/character.h"
#include "game/data/so_text.h"
#include "game/enemies/damage_area.h"
#include "game/items/item.h"

namespace Drovenix::Gameplay {

namespace {
const auto registered0 = RegisterClass<SOModifier_CharacterDamage>("SOModifier_CharacterDamage");
const auto registered1 = RegisterClass<SOModifier_CharacterLife>("SOModifier_CharacterLife");
const auto registered2 = RegisterClass<SOModifier_CharacterSpeed>("SOModifier_CharacterSpeed");
const auto registered3 = RegisterClass<SOModifier_Composite>("SOModifier_Composite");
const auto registered4 = RegisterClass<SOModifier_FreeItemsAtStart>("SOModifier_FreeItemsAtStart");
const auto registered5 = RegisterClass<SOModifier_CharacterSize>("SOModifier_CharacterSize");
const auto registered6 = RegisterClass<SOModifier_DisableEvolution>("SOModifier_DisableEvolution");
const auto registered7 = RegisterClass<SOModifier_DuplicateBosses>("SOModifier_DuplicateBosses");
const auto registered8 = RegisterClass<SOModifier_EnemiesShield>("SOModifier_EnemiesShield");
const auto registered9 = RegisterClass<SOModifier_FreeUpgradesAndNoExp>("SOModifier_FreeUpgradesAndNoExp");
const auto registered10 = RegisterClass<SOModifier_IncreaseEnemySpawn>("SOModifier_IncreaseEnemySpawn");
const auto registered11 = RegisterClass<SOModifier_LevelRandomDamageAreas>("SOModifier_LevelRandomDamageAreas");
const auto registered12 = RegisterClass<SOModifier_LootReduction>("SOModifier_LootReduction");
const auto registered13 = RegisterClass<SOModifier_NoBurguers>("SOModifier_NoBurguers");
const auto registered14 = RegisterClass<SOModifier_PlayerAttackSpeed>("SOModifier_PlayerAttackSpeed");
const auto registered15 = RegisterClass<SOModifier_PlayerDamageByDirection>("SOModifier_PlayerDamageByDirection");
const auto registered16 = RegisterClass<SOModifier_PlayerDamageByLife>("SOModifier_PlayerDamageByLife");
const auto registered17 = RegisterClass<SOModifier_PlayerDamageBySpeed>("SOModifier_PlayerDamageBySpeed");
const auto registered18 = RegisterClass<SOModifier_PlayerDamageByTime>("SOModifier_PlayerDamageByTime");
const auto registered19 = RegisterClass<SOModifier_PlayerExtraBullet>("SOModifier_PlayerExtraBullet");
const auto registered20 = RegisterClass<SOModifier_PlayerFullLifeCharge>("SOModifier_PlayerFullLifeCharge");
const auto registered21 = RegisterClass<SOModifier_PlayerLifeAfterBoss>("SOModifier_PlayerLifeAfterBoss");
const auto registered22 = RegisterClass<SOModifier_PlayerNotMovingDamage>("SOModifier_PlayerNotMovingDamage");
const auto registered23 = RegisterClass<SOModifier_PrestigeWeapon>("SOModifier_PrestigeWeapon");
const auto registered24 = RegisterClass<SOModifier_PushPower>("SOModifier_PushPower");
const auto registered25 = RegisterClass<SOModifier_UpgradesByLevel>("SOModifier_UpgradesByLevel");
const auto registered26 = RegisterClass<SOModifier_UseCameraCoockie>("SOModifier_UseCameraCoockie");
const auto registered27 = RegisterClass<SOModifiersCollection>("SOModifiersCollection");
const auto registered28 = RegisterClass<SOModifiersLibrary>("SOModifiersLibrary");
}  // namespace

void SOGameplayModifier::Describe(Schema<SOGameplayModifier>& schema) {
    schema.Field("Positive", &SOGameplayModifier::Positive).Field("Description", &SOGameplayModifier::Description);
}

void SOCharacterModifier::Describe(Schema<SOCharacterModifier>& schema) {
    schema.Base<SOGameplayModifier>().Field("Type", &SOCharacterModifier::Type);
}

void SOCharacterModifier::ApplyTo(GameplayStats& stats, StatPair player, StatPair enemies, float factor,
                                  float bonus) const {
    if (Type != CharacterType::Enemies) {
        stats.*player.bonus = bonus;
        stats.*player.factor = factor;
    }
    if (Type != CharacterType::Player) {
        stats.*enemies.bonus = bonus;
        stats.*enemies.factor = factor;
    }
}

void SOModifier_CharacterDamage::ApplyModifier(GameplayStats& stats) {
    ApplyTo(stats, {&GameplayStats::PlayerDamageFactor, &GameplayStats::PlayerDamageBonus},
            {&GameplayStats::EnemiesDamageFactor, &GameplayStats::EnemiesDamageBonus}, DamageFactor, DamageBonus);
}

void SOModifier_CharacterDamage::Describe(Schema<SOModifier_CharacterDamage>& schema) {
    schema.Base<SOCharacterModifier>()
        .Field("DamageFactor", &SOModifier_CharacterDamage::DamageFactor)
        .Field("DamageBonus", &SOModifier_CharacterDamage::DamageBonus);
}

void SOModifier_CharacterLife::ApplyModifier(GameplayStats& stats) {
    ApplyTo(stats, {&GameplayStats::PlayerLifeFactor, &GameplayStats::PlayerLifeBonus},
            {&GameplayStats::EnemiesLifeFactor, &GameplayStats::EnemiesLifeBonus}, LifeFactor, LifeBonus);
}

void SOModifier_CharacterLife::Describe(Schema<SOModifier_CharacterLife>& schema) {
    schema.Base<SOCharacterModifier>()
        .Field("LifeFactor", &SOModifier_CharacterLife::LifeFactor)
        .Field("LifeBonus", &SOModifier_CharacterLife::LifeBonus);
}

void SOModifier_CharacterSpeed::ApplyModifier(GameplayStats& stats) {
    ApplyTo(stats, {&GameplayStats::PlayerSpeedFactor, &GameplayStats::PlayerSpeedBonus},
            {&GameplayStats::EnemiesSpeedFactor, &GameplayStats::EnemiesSpeedBonus}, SpeedFactor, SpeedBonus);
}

void SOModifier_CharacterSpeed::Describe(Schema<SOModifier_CharacterSpeed>& schema) {
    schema.Base<SOCharacterModifier>()
        .Field("SpeedFactor", &SOModifier_CharacterSpeed::SpeedFactor)
        .Field("SpeedBonus", &SOModifier_CharacterSpeed::SpeedBonus);
}

void SOModifier_Composite::ApplyModifier(GameplayStats& stats) {
    for (SOGameplayModifier* modifier : modifiers)
        if (modifier) modifier->ApplyModifier(stats);
}

void SOModifier_Composite::Describe(Schema<SOModifier_Composite>& schema) {
    schema.Base<SOGameplayModifier>().Field("modifiers", &SOModifier_Composite::modifiers);
}

// A count above the pool would draw from nothing: the draws stop with the pool.
void SOModifier_FreeItemsAtStart::ApplyModifier(GameplayStats& stats) {
    std::vector<Brackenspire::ItemType> pool = itemPool;
    stats.FreeStartItems.clear();
    for (int i = 0; i < itemCount && !pool.empty(); ++i) {
        const int pick = Random::Range(0, static_cast<int>(pool.size()));
        stats.FreeStartItems.push_back(pool[static_cast<std::size_t>(pick)]);
        pool.erase(pool.begin() + pick);
    }
}

void SOModifier_FreeItemsAtStart::Describe(Schema<SOModifier_FreeItemsAtStart>& schema) {
    schema.Base<SOGameplayModifier>()
        .Field("itemCount", &SOModifier_FreeItemsAtStart::itemCount)
        .Field("itemPool", &SOModifier_FreeItemsAtStart::itemPool);
}

void SOModifier_CharacterSize::ApplyModifier(GameplayStats& stats) {
    stats.PlayerSizeBonus = sizeBonus;
    stats.PlayerSizeFactor = sizeFactor;
}

void SOModifier_CharacterSize::Describe(Schema<SOModifier_CharacterSize>& schema) {
    schema.Base<SOGameplayModifier>()
        .Field("sizeFactor", &SOModifier_CharacterSize::sizeFactor)
        .Field("sizeBonus", &SOModifier_CharacterSize::sizeBonus);
}

void SOModifier_DisableEvolution::ApplyModifier(GameplayStats& stats) { stats.SetupEvolution(false); }

void SOModifier_DisableEvolution::Describe(Schema<SOModifier_DisableEvolution>& schema) {
    schema.Base<SOGameplayModifier>();
}

void SOModifier_DuplicateBosses::ApplyModifier(GameplayStats& stats) { stats.DuplicateBosses = true; }

void SOModifier_DuplicateBosses::Describe(Schema<SOModifier_DuplicateBosses>& schema) {
    schema.Base<SOGameplayModifier>();
}

void SOModifier_EnemiesShield::ApplyModifier(GameplayStats& stats) { stats.EnenemiesShield = shieldPowerUp; }

void SOModifier_EnemiesShield::Describe(Schema<SOModifier_EnemiesShield>& schema) {
    schema.Base<SOGameplayModifier>().Field("shieldPowerUp", &SOModifier_EnemiesShield::shieldPowerUp);
}

void SOModifier_FreeUpgradesAndNoExp::ApplyModifier(GameplayStats& stats) {
    stats.UpgradesBeforeGameStart = upgrades;
    stats.DisableExperience = true;
}

void SOModifier_FreeUpgradesAndNoExp::Describe(Schema<SOModifier_FreeUpgradesAndNoExp>& schema) {
    schema.Base<SOGameplayModifier>().Field("upgrades", &SOModifier_FreeUpgradesAndNoExp::upgrades);
}

void SOModifier_IncreaseEnemySpawn::ApplyModifier(GameplayStats& stats) { stats.EnemySpawnFactor = increaseFactor; }

void SOModifier_IncreaseEnemySpawn::Describe(Schema<SOModifier_IncreaseEnemySpawn>& schema) {
    schema.Base<SOGameplayModifier>().Field("increaseFactor", &SOModifier_IncreaseEnemySpawn::increaseFactor);
}

void SOModifier_LevelRandomDamageAreas::ApplyModifier(GameplayStats& stats) {
    stats.RandomDamageArea = damageArea;
    stats.RandomDamageAreaDistance = distanceToPlayer;
    stats.RandomDamageAreaTime = spawnTime;
}

void SOModifier_LevelRandomDamageAreas::Describe(Schema<SOModifier_LevelRandomDamageAreas>& schema) {
    schema.Base<SOGameplayModifier>()
        .Field("damageArea", &SOModifier_LevelRandomDamageAreas::damageArea)
        .Field("distanceToPlayer", &SOModifier_LevelRandomDamageAreas::distanceToPlayer)
        .Field("spawnTime", &SOModifier_LevelRandomDamageAreas::spawnTime);
}

void SOModifier_LootReduction::ApplyModifier(GameplayStats& stats) { stats.LootReduction = lootDivisor; }

void SOModifier_LootReduction::Describe(Schema<SOModifier_LootReduction>& schema) {
    schema.Base<SOGameplayModifier>().Field("lootDivisor", &SOModifier_LootReduction::lootDivisor);
}

void SOModifier_NoBurguers::ApplyModifier(GameplayStats& stats) { stats.UseBurguers = false; }

void SOModifier_NoBurguers::Describe(Schema<SOModifier_NoBurguers>& schema) { schema.Base<SOGameplayModifier>(); }

void SOModifier_PlayerAttackSpeed::ApplyModifier(GameplayStats& stats) { stats.PlayerAttackSpeedFactor = speedFactor; }

void SOModifier_PlayerAttackSpeed::Describe(Schema<SOModifier_PlayerAttackSpeed>& schema) {
    schema.Base<SOGameplayModifier>().Field("speedFactor", &SOModifier_PlayerAttackSpeed::speedFactor);
}

void SOModifier_PlayerDamageByDirection::ApplyModifier(GameplayStats& stats) {
    stats.DamageByDirectionFactor = damageFactor;
}

void SOModifier_PlayerDamageByDirection::Describe(Schema<SOModifier_PlayerDamageByDirection>& schema) {
    schema.Base<SOGameplayModifier>().Field("damageFactor", &SOModifier_PlayerDamageByDirection::damageFactor);
}

void SOModifier_PlayerDamageByLife::ApplyModifier(GameplayStats& stats) {
    stats.PlayerLifePercenCondition = lifePercentOnCondition;
    stats.PlayerLifeConditionDirection = lifeConditionDirection;
    stats.PlayerDamageBonusWithCondition = DamageBonus;
    stats.PlayerDamageFactorWithCondition = DamageFactor;
}

void SOModifier_PlayerDamageByLife::Describe(Schema<SOModifier_PlayerDamageByLife>& schema) {
    schema.Base<SOGameplayModifier>()
        .Field("lifePercentOnCondition", &SOModifier_PlayerDamageByLife::lifePercentOnCondition)
        .Field("lifeConditionDirection", &SOModifier_PlayerDamageByLife::lifeConditionDirection)
        .Field("DamageFactor", &SOModifier_PlayerDamageByLife::DamageFactor)
        .Field("DamageBonus", &SOModifier_PlayerDamageByLife::DamageBonus);
}

void SOModifier_PlayerDamageBySpeed::ApplyModifier(GameplayStats& stats) {
    stats.DamageBySpeedBonus = damageBySpeedBonus;
}

void SOModifier_PlayerDamageBySpeed::Describe(Schema<SOModifier_PlayerDamageBySpeed>& schema) {
    schema.Base<SOGameplayModifier>().Field("damageBySpeedBonus", &SOModifier_PlayerDamageBySpeed::damageBySpeedBonus);
}

void SOModifier_PlayerDamageByTime::ApplyModifier(GameplayStats& stats) {
    stats.PlayerDamageGenerationTime = generationTime;
    stats.PlayerDamageBonusWithCondition = damageBonus;
    stats.PlayerDamageFactorWithCondition = damageFactor;
}

void SOModifier_PlayerDamageByTime::Describe(Schema<SOModifier_PlayerDamageByTime>& schema) {
    schema.Base<SOGameplayModifier>()
        .Field("generationTime", &SOModifier_PlayerDamageByTime::generationTime)
        .Field("damageFactor", &SOModifier_PlayerDamageByTime::damageFactor)
        .Field("damageBonus", &SOModifier_PlayerDamageByTime::damageBonus);
}

void SOModifier_PlayerExtraBullet::ApplyModifier(GameplayStats& stats) { stats.PlayerExtraBullets = extraBullets; }

void SOModifier_PlayerExtraBullet::Describe(Schema<SOModifier_PlayerExtraBullet>& schema) {
    schema.Base<SOGameplayModifier>().Field("extraBullets", &SOModifier_PlayerExtraBullet::extraBullets);
}

void SOModifier_PlayerFullLifeCharge::ApplyModifier(GameplayStats& stats) { stats.PlayerLifeChargeTime = time; }

void SOModifier_PlayerFullLifeCharge::Describe(Schema<SOModifier_PlayerFullLifeCharge>& schema) {
    schema.Base<SOGameplayModifier>().Field("time", &SOModifier_PlayerFullLifeCharge::time);
}

void SOModifier_PlayerLifeAfterBoss::ApplyModifier(GameplayStats& stats) {
    stats.PlayerLifeFactorAfterBoss = lifeFactor;
}

void SOModifier_PlayerLifeAfterBoss::Describe(Schema<SOModifier_PlayerLifeAfterBoss>& schema) {
    schema.Base<SOGameplayModifier>().Field("lifeFactor", &SOModifier_PlayerLifeAfterBoss::lifeFactor);
}

void SOModifier_PlayerNotMovingDamage::ApplyModifier(GameplayStats& stats) {
    stats.PlayerNotMovingDamage = damage;
    stats.PlayerNotMovingTime = time;
}

void SOModifier_PlayerNotMovingDamage::Describe(Schema<SOModifier_PlayerNotMovingDamage>& schema) {
    schema.Base<SOGameplayModifier>()
        .Field("damage", &SOModifier_PlayerNotMovingDamage::damage)
        .Field("time", &SOModifier_PlayerNotMovingDamage::time);
}

void SOModifier_PrestigeWeapon::ApplyModifier(GameplayStats& stats) { stats.PrestigeWeapon = true; }

void SOModifier_PrestigeWeapon::Describe(Schema<SOModifier_PrestigeWeapon>& schema) {
    schema.Base<SOGameplayModifier>();
}

void SOModifier_PushPower::ApplyModifier(GameplayStats& stats) { stats.PushPowerFactor = pushPowerFactor; }

void SOModifier_PushPower::Describe(Schema<SOModifier_PushPower>& schema) {
    schema.Base<SOGameplayModifier>().Field("pushPowerFactor", &SOModifier_PushPower::pushPowerFactor);
}

void SOModifier_UpgradesByLevel::ApplyModifier(GameplayStats& stats) { stats.UpgradesByLevel = upgrades; }

void SOModifier_UpgradesByLevel::Describe(Schema<SOModifier_UpgradesByLevel>& schema) {
    schema.Base<SOGameplayModifier>().Field("upgrades", &SOModifier_UpgradesByLevel::upgrades);
}

void SOModifier_UseCameraCoockie::ApplyModifier(GameplayStats& stats) { stats.UseCameraCoockie = true; }

void SOModifier_UseCameraCoockie::Describe(Schema<SOModifier_UseCameraCoockie>& schema) {
    schema.Base<SOGameplayModifier>();
}

void SOModifiersCollection::ModifierEnumRelation::Describe(Schema<ModifierEnumRelation>& schema) {
    schema.Field("EnumValue", &ModifierEnumRelation::EnumValue).Field("Modifier", &ModifierEnumRelation::Modifier);
}

const std::unordered_map<SOModifiersCollection::DailyKind, SOGameplayModifier*>&
SOModifiersCollection::DailyChallengeModifiers() {
    if (!dailyBuilt) {
        dailyBuilt = true;
        for (const ModifierEnumRelation& pair : DailyChallengeModifiersValues)
            if (!dailyChallengeModifiers.emplace(pair.EnumValue, pair.Modifier).second)
                throw std::invalid_argument("the daily table names one kind twice");
    }
    return dailyChallengeModifiers;
}

void SOModifiersCollection::CopyModifiersAndRewards(const SOModifiersCollection& other) {
    Modifiers = other.Modifiers;
    if (!other.rewards.empty()) rewards = other.rewards;
}

void SOModifiersCollection::Describe(Schema<SOModifiersCollection>& schema) {
    schema.Field("MainChallengeTier", &SOModifiersCollection::MainChallengeTier)
        .Field("MegaChallenge", &SOModifiersCollection::MegaChallenge)
        .Field("Modifiers", &SOModifiersCollection::Modifiers)
        .Field("rewards", &SOModifiersCollection::rewards)
        .Field("DailyChallengeModifiersValues", &SOModifiersCollection::DailyChallengeModifiersValues);
}

SOModifiersLibrary::ModifierType SOModifiersLibrary::GetType(const SOGameplayModifier* modifier) const {
    for (std::size_t i = 0; i < Modifiers.size(); ++i)
        if (Modifiers[i] == modifier) return static_cast<ModifierType>(i);
    return ModifierType::NotFound;
}

SOGameplayModifier* SOModifiersLibrary::At(int type) const {
    return type >= 0 && type < static_cast<int>(Modifiers.size()) ? Modifiers[static_cast<std::size_t>(type)] : nullptr;
}

void SOModifiersLibrary::Describe(Schema<SOModifiersLibrary>& schema) {
    schema.Field("Modifiers", &SOModifiersLibrary::Modifiers);
}

}  // namespace Drovenix::Gameplay
