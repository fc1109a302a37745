#include "game/run/gameplay_stats.h"

#include <cmath>

#include "engine/core/random.h"
#include "game/characters/input/character_input.h"
#include "game/characters/movement/body2d.h"
#include "game/common/vectors.h"
#include "game/data/user/challenges/so_challenges.h"
#include "game/data/user/rewards/so_level_chests.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/so_user_data.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/damage_area.h"
#include "game/items/item.h"
#include "game/items/item_inventory.h"
#include "game/power_ups/gear_power_ups.h"
#include "game/power_ups/power_up.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_modifiers.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/weapons/item_shots/straight_to_area_bullet.h"
#include "game/weapons/projectile_weapon.h"
#include "game/weapons/weapon_inventory.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<GameplayStats>();

/// The weapon's extra shots a burst, on the guns that fire bursts; null for
/// the blades and levers.
int* ExtraShotsOf(Weapons::Weapon& weapon) {
    if (auto* gun = dynamic_cast<Weapons::ShotWeapon*>(&weapon)) return &gun->ProjectilesAdded;
    return nullptr;
}

}  // namespace

StatTerms StatTerms::Toward(const StatTerms& to, float t) const {
    return {bonus + (to.bonus - bonus) * t, factor + (to.factor - factor) * t};
}

void GameplayStats::Describe(Schema<GameplayStats>& schema) {
    schema.Field("UpgradesBeforeGameStart", &GameplayStats::UpgradesBeforeGameStart)
        .Field("UpgradesAfterResurrection", &GameplayStats::UpgradesAfterResurrection)
        .Field("FreeResurrections", &GameplayStats::FreeResurrections)
        .Field("GodTimeBeforeDeath", &GameplayStats::GodTimeBeforeDeath)
        .Field("CriticChanceFactor", &GameplayStats::CriticChanceFactor)
        .Field("x10DamageChance", &GameplayStats::x10DamageChance)
        .Field("PlayerSpeedBonus", &GameplayStats::PlayerSpeed, &StatTerms::bonus)
        .Field("PlayerSpeedFactor", &GameplayStats::PlayerSpeed, &StatTerms::factor)
        .Field("EnemiesSpeedBonus", &GameplayStats::EnemiesSpeed, &StatTerms::bonus)
        .Field("EnemiesSpeedFactor", &GameplayStats::EnemiesSpeed, &StatTerms::factor)
        .Field("PlayerLifeBonus", &GameplayStats::PlayerLife, &StatTerms::bonus)
        .Field("PlayerLifeFactor", &GameplayStats::PlayerLife, &StatTerms::factor)
        .Field("EnemiesLifeBonus", &GameplayStats::EnemiesLife, &StatTerms::bonus)
        .Field("EnemiesLifeFactor", &GameplayStats::EnemiesLife, &StatTerms::factor)
        .Field("PlayerDamageBonus", &GameplayStats::PlayerDamage, &StatTerms::bonus)
        .Field("PlayerDamageFactor", &GameplayStats::PlayerDamage, &StatTerms::factor)
        .Field("EnemiesDamageBonus", &GameplayStats::EnemiesDamage, &StatTerms::bonus)
        .Field("EnemiesDamageFactor", &GameplayStats::EnemiesDamage, &StatTerms::factor)
        .Field("PlayerNotMovingDamage", &GameplayStats::PlayerNotMoving, &StandStillRule::damage)
        .Field("PlayerNotMovingTime", &GameplayStats::PlayerNotMoving, &StandStillRule::time)
        .Field("PlayerSizeFactor", &GameplayStats::PlayerSize, &StatTerms::factor)
        .Field("PlayerSizeBonus", &GameplayStats::PlayerSize, &StatTerms::bonus)
        .Field("PlayerDamageFactorWithCondition", &GameplayStats::PlayerDamageWithCondition, &StatTerms::factor)
        .Field("PlayerDamageBonusWithCondition", &GameplayStats::PlayerDamageWithCondition, &StatTerms::bonus)
        .Field("DamageByDirectionFactor", &GameplayStats::DamageByDirectionFactor)
        .Field("userData", &GameplayStats::userData)
        .Field("gameplayModifiers", &GameplayStats::gameplayModifiers)
        .Field("modifiersLibrary", &GameplayStats::modifiersLibrary)
        .Field("resumeModifiers", &GameplayStats::resumeModifiers)
        .Field("modifiersShowTime", &GameplayStats::modifiersShowTime);
}

bool GameplayStats::HasModifiers() const { return gameplayModifiers && !gameplayModifiers->Modifiers.empty(); }

void GameplayStats::StartModifiers(std::function<void()> callback) {
    killedBosses = 0;
    StartRoutine(ShowModifiers(std::move(callback)));
}

Routine GameplayStats::ShowModifiers(std::function<void()> callback) {
    OnModifiersShow();
    co_await Seconds{modifiersShowTime};
    if (gameplayModifiers)
        for (SOGameplayModifier* modifier : gameplayModifiers->Modifiers) {
            if (!modifier) continue;
            OnGameModifierListed(*modifier);
            co_await Seconds{modifiersShowTime};
        }
    SetupEvolution(true);
    if (gameplayModifiers) ApplyModifiers(*gameplayModifiers);
    OnModifiersEnd(std::move(callback));
}

// The snapshot has already put back the evolution. A stored number the
// library lacks is skipped: the rest still apply.
void GameplayStats::ResumeModifiers(const std::vector<int>& stored) {
    if (!resumeModifiers) return;
    resumeModifiers->Modifiers.clear();
    if (gameplayModifiers) gameplayModifiers->Modifiers.clear();
    for (int type : stored)
        if (SOGameplayModifier* modifier = modifiersLibrary ? modifiersLibrary->At(type) : nullptr) {
            resumeModifiers->Modifiers.push_back(modifier);
            if (gameplayModifiers) gameplayModifiers->Modifiers.push_back(modifier);
        }
    ApplyModifiers(*resumeModifiers);
}

void GameplayStats::ApplyModifiers(SOModifiersCollection& collection) {
    for (SOGameplayModifier* modifier : collection.Modifiers)
        if (modifier) modifier->ApplyModifier(*this);
    if (!collection.rewards.empty()) rewards = collection.rewards;
    if (PlayerLifePercenCondition != 0) {
        KeepPlainDamage();
        PlayerDamage = PlayerDamageWithCondition;
    }
    if (PlayerDamageGenerationTime != 0) KeepPlainDamage();
    if (PlayerLifeFactorAfterBoss != 1)
        bossLife = AlienSpawner::OnBossDie.Subscribe(this, &GameplayStats::ModifyLifeOnBossDied);
}

void GameplayStats::KeepPlainDamage() {
    playerDamageFactorCopy = PlayerDamage.factor;
    playerDamageBonusCopy = PlayerDamage.bonus;
}

void GameplayStats::OnPlayerLifeUpdatedForDamageCondition(float value, float maxValue, float, float) {
    const float share = maxValue > 0 ? value / maxValue : 0;
    const bool holds = PlayerLifeConditionDirection == Comparator::BiggerOrEqual ? share >= PlayerLifePercenCondition
                                                                                 : share <= PlayerLifePercenCondition;
    PlayerDamage = holds ? PlayerDamageWithCondition : PlainDamage();
}

void GameplayStats::ModifyLifeOnBossDied() {
    Stat* life = player ? player->GetStat(Stat::StatType::life) : nullptr;
    if (!life) return;
    life->SetMaxValue(life->MaxValue() * PlayerLifeFactorAfterBoss);
    life->SetValue(std::min(life->Value(), life->MaxValue()));
}

// A run without evolution plays as a profile that has claimed nothing; a
// sheet with no profile to read keeps the values its scene gave it.
void GameplayStats::SetupEvolution(bool use) {
    using namespace Brackenspire::Data::User;
    if (!use) {
        LayEvolution(ClaimedIngameElementsUserData(), ClaimedPasiveElementsUserData());
        return;
    }
    if (!userData) return;
    SOEvolution& evolution = userData->Evolution();
    LayEvolution(evolution.IngameElements(), evolution.PasiveElements());
}

void GameplayStats::LayEvolution(const Brackenspire::Data::User::ClaimedIngameElementsUserData& ingame,
                                 const Brackenspire::Data::User::ClaimedPasiveElementsUserData& pasives) {
    BombDamageFactor = ingame.BombDamageFactor();
    BurguerLifeBonus = ingame.BurguerLifeBonus();
    LifeBonus = ingame.LifeBonus();
    DamageBonus = ingame.DamageBonus();
    static_cast<Brackenspire::Data::Evolution::PasiveValues&>(*this) = pasives;
}

bool GameplayStats::HasLiveModifiers() const {
    return PlayerLifePercenCondition != 0 || PlayerDamageGenerationTime != 0 || DamageBySpeedBonus != 0 ||
           PlayerExtraBullets >= 1 || PlayerNotMoving.damage > 0 || PlayerLifeChargeTime > 0 ||
           PlayerLifeFactorAfterBoss != 1 || PlayerAttackSpeedFactor != 1 || PlayerSize.factor != 1;
}

void GameplayStats::OnEnable() {
    spawns = GameManager::OnPlayerSpawned.Subscribe([this](Player& spawned) {
        if (HasLiveModifiers()) SuscribeToPlayerEvents(spawned);
    });
}

void GameplayStats::OnDisable() {
    spawns.Reset();
    bossLife.Reset();
}

// Whose chests the run's bosses ready is settled as the run begins, once the
// run controller knows its map (a resumed run's from its snapshot).
void GameplayStats::Start() {
    listening += RunContext::OnMapIn(*this, Brackenspire::Data::MapType::DailyChallenge)
                     ? AlienSpawner::OnBossDie.Subscribe(this, &GameplayStats::UpdateDailyChallengeBossKill)
                     : AlienSpawner::OnBossDie.Subscribe(this, &GameplayStats::UpdateBossKill);
}

// The spawner counts the boss before it tells, so the k-th boss of the run
// (from 0) is the count less one. A boss beyond a track's entries readies
// nothing: the track has no chest for it.
void GameplayStats::UpdateBossKill() {
    const GameManager* manager = RunContext::ManagerOf(*this);
    if (!userData || !manager) return;
    if (manager->CurrentMap().type == Brackenspire::Data::MapType::Tutorial) return;
    userData->LevelChests().MarkBoss(manager->LevelNumber(), killedBosses - 1);
}

void GameplayStats::UpdateDailyChallengeBossKill() {
    if (userData) userData->DailyChallenges().MarkBoss(killedBosses - 1);
}

// Once per player: the repeated spawn announcement of a run that owes
// start-of-run cards must not grow the player twice.
void GameplayStats::SuscribeToPlayerEvents(Player& spawned) {
    if (player == &spawned) return;
    player = spawned;
    if (PlayerLifePercenCondition != 0)
        if (Stat* life = spawned.GetStat(Stat::StatType::life))
            listening += life->OnStatUpdated.Subscribe(this, &GameplayStats::OnPlayerLifeUpdatedForDamageCondition);
    if (PlayerDamageGenerationTime != 0)
        if (Stat* life = spawned.GetStat(Stat::StatType::life))
            listening += life->OnStatUpdated.Subscribe(this, &GameplayStats::OnPlayerLifeUpdatedForDamageGeneration);
    if (DamageBySpeedBonus != 0)
        if (Stat* speed = spawned.GetStat(Stat::StatType::speed)) {
            listening += speed->OnStatUpdated.Subscribe(this, &GameplayStats::OnPlayerSpeedUpdated);
            playerDefaultSpeed = speed->MaxValue();
        }
    if (spawned.ItemsInventory) {
        Event<Items::Item&>& equipped = spawned.ItemsInventory->OnItemEquiped;
        if (PlayerExtraBullets > 0) listening += equipped.Subscribe(this, &GameplayStats::OnItemEquiped);
        if (PlayerAttackSpeedFactor != 1)
            listening += equipped.Subscribe(this, &GameplayStats::AttackSpeedOnItemEquiped);
    }
    if (PlayerExtraBullets > 0 || PlayerAttackSpeedFactor != 1) {
        if (spawned.WeaponsInventory) {
            listening += spawned.WeaponsInventory->OnWeaponEquiped.Subscribe(this, &GameplayStats::OnWeaponEquiped);
            for (const auto& [body, weapon] : spawned.WeaponsInventory->Weapons())
                if (weapon) Arm(*weapon);
        }
    }
    if (PlayerNotMoving.damage > 0)
        if (CharacterInput* input = spawned.Input())
            listening += input->OnCharacterMoving.Subscribe(this, &GameplayStats::OnPlayerMoving);
    if (PlayerSize.factor != 1) {
        if (spawned.spriteRenderer) {
            SceneObject& look = spawned.spriteRenderer->Object();
            look.SetLocalScale(look.LocalScale() * PlayerSize.factor);
        }
        if (Body2D* body = spawned.Body()) body->Radius *= PlayerSize.factor;
    }
}

bool GameplayStats::Holds(const ClassInfo& powerUp) const {
    return player && player->PowerUpInventory && player->PowerUpInventory->PowerUpOfClass(powerUp);
}

// The power-ups that add shots or speed up attacks lay the rule's share on
// top of their own, so while one is held the sheet leaves the gear to it.
// Weapons that come later get the rules as well: a gun from a card fires
// like the ones the run began with.
void GameplayStats::Arm(Weapons::Weapon& weapon) const {
    if (PlayerExtraBullets > 0 && !Holds(ClassOf<PowerUps::Duplicator>()))
        if (int* extra = ExtraShotsOf(weapon)) *extra = PlayerExtraBullets;
    if (PlayerAttackSpeedFactor != 1 && !Holds(ClassOf<PowerUps::Tabasco>()))
        weapon.AttackTimeFactor = PlayerAttackSpeedFactor;
}

void GameplayStats::OnWeaponEquiped(Weapons::Weapon& weapon) { Arm(weapon); }

void GameplayStats::OnItemEquiped(Items::Item& item) {
    if (!Holds(ClassOf<PowerUps::Duplicator>())) item.SetProjectilesAdded(PlayerExtraBullets);
}

void GameplayStats::AttackSpeedOnItemEquiped(Items::Item& item) {
    if (!Holds(ClassOf<PowerUps::Tabasco>())) item.AttackTimeFactor = PlayerAttackSpeedFactor;
}

// A hit taken starts the build-up again from the plain values.
void GameplayStats::OnPlayerLifeUpdatedForDamageGeneration(float, float, float valueDelta, float) {
    if (!(valueDelta < 0)) return;
    PlayerDamage = PlainDamage();
    lastDamageTime = GameNow();
}

// Only a faster top speed counts: the damage grows with the gain over the
// speed the player started with.
void GameplayStats::OnPlayerSpeedUpdated(float, float maxValue, float, float maxValueDelta) {
    if (!(maxValueDelta > 0)) return;
    PlayerDamage = {playerDamageBonusCopy, 1 + (maxValue - playerDefaultSpeed) * DamageBySpeedBonus};
    lastDamageTime = GameNow();
}

void GameplayStats::OnPlayerMoving() { nextNotMovingDamageTime = GameNow() + PlayerNotMoving.time; }

// The areas and the falling shots need no handler on the player, so they
// find it through the run controller rather than wait to be attached.
const Player* GameplayStats::Runner() const { return RunContext::PlayerOf(*this); }

void GameplayStats::DropRandomDamageArea() {
    const float now = GameNow();
    const Player* runner = Runner();
    if (!(RandomDamageAreaTime > 0) || !(lastDamageAreaTime + RandomDamageAreaTime < now) || !runner) return;
    lastDamageAreaTime = now;
    if (!RandomDamageArea) return;
    DamageArea& area = Instantiate(*RandomDamageArea, nullptr);
    const Vec2 direction = RandomDirection();
    const float distance = Random::Range(RandomDamageAreaDistance.x, RandomDamageAreaDistance.y);
    area.Object().SetPosition(runner->Object().Position2D() + direction * distance);
}

void GameplayStats::BuildUpDamage() {
    if (!(PlayerDamageGenerationTime > 0)) return;
    const float t = std::clamp((GameNow() - lastDamageTime) / PlayerDamageGenerationTime, 0.0f, 1.0f);
    PlayerDamage = PlainDamage().Toward(PlayerDamageWithCondition, t);
}

// A schedule whose counts run short of its times drops nothing for the
// missing counts.
void GameplayStats::DropAsteroids() {
    const float now = GameNow();
    const Player* runner = Runner();
    if (AsteroidDistance == 0 || AsteroidTimes.empty() || !runner) return;
    asteroidIndex %= AsteroidTimes.size();
    if (!(lastAsteroidTime + AsteroidTimes[asteroidIndex] < now)) return;
    const int count = asteroidIndex < AsteroidCounts.size() ? AsteroidCounts[asteroidIndex] : 0;
    for (int i = 0; i < count && FallingAsteroid; ++i) {
        const Vec2 target = runner->Object().Position2D() + RandomDirection() * AsteroidDistance;
        Weapons::StraightToAreaBullet& rock = Instantiate(*FallingAsteroid, nullptr);
        // It streaks in from high up and to the right, and leaves its area where it lands.
        rock.Object().SetPosition(Vec3{target.x + 5, target.y + 40, 0});
        rock.SetupProjectile(nullptr, Vec3{target.x, target.y, 0});
    }
    asteroidIndex = (asteroidIndex + 1) % AsteroidTimes.size();
    lastAsteroidTime = now;
}

// The loss goes through the stat, not the damage rule; at 0 the player dies
// the ordinary way, so the run can end.
void GameplayStats::StandStillPunishment() {
    const float now = GameNow();
    if (!(PlayerNotMoving.damage > 0) || !(nextNotMovingDamageTime < now) || !player || !(player->Life() > 0)) return;
    nextNotMovingDamageTime = now + PlayerNotMoving.time;
    if (ApplyDirectLoss(*player, PlayerNotMoving.damage) && Player::OnPlayerDied.HasSubscribers())
        Player::OnPlayerDied(*player);
}

void GameplayStats::PeriodicFullHeal() {
    const float now = GameNow();
    GameTime* clock = GameTime::Instance();
    if (!(PlayerLifeChargeTime > 0) || !(nextFullLifeChargeTime < now) || !player || !(player->Life() > 0)) return;
    if (clock && clock->BossSpawned()) return;
    nextFullLifeChargeTime = now + PlayerLifeChargeTime;
    if (Stat* life = player->GetStat(Stat::StatType::life)) life->SetValue(life->MaxValue());
}

void GameplayStats::Update() {
    DropRandomDamageArea();
    BuildUpDamage();
    DropAsteroids();
    StandStillPunishment();
    PeriodicFullHeal();
}

}  // namespace Drovenix::Gameplay
