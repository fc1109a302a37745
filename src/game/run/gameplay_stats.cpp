#include "game/run/gameplay_stats.h"

#include "game/characters/body2d.h"
#include "game/characters/character_input.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/damage_area.h"
#include "game/items/item.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_modifiers.h"
#include "game/run/player.h"

namespace Drovenix::Gameplay {

namespace {
const auto registered = RegisterClass<GameplayStats>("GameplayStats");
}

void GameplayStats::Describe(Schema<GameplayStats>& schema) {
    schema.Field("UpgradesBeforeGameStart", &GameplayStats::UpgradesBeforeGameStart)
        .Field("UpgradesAfterResurrection", &GameplayStats::UpgradesAfterResurrection)
        .Field("FreeResurrections", &GameplayStats::FreeResurrections)
        .Field("GodTimeBeforeDeath", &GameplayStats::GodTimeBeforeDeath)
        .Field("CriticChanceFactor", &GameplayStats::CriticChanceFactor)
        .Field("x10DamageChance", &GameplayStats::x10DamageChance)
        .Field("PlayerDamageBonus", &GameplayStats::PlayerDamageBonus)
        .Field("PlayerDamageFactor", &GameplayStats::PlayerDamageFactor)
        .Field("EnemiesDamageBonus", &GameplayStats::EnemiesDamageBonus)
        .Field("EnemiesDamageFactor", &GameplayStats::EnemiesDamageFactor)
        .Field("EnemiesLifeFactor", &GameplayStats::EnemiesLifeFactor)
        .Field("PlayerNotMovingDamage", &GameplayStats::PlayerNotMovingDamage)
        .Field("PlayerNotMovingTime", &GameplayStats::PlayerNotMovingTime)
        .Field("PlayerSizeFactor", &GameplayStats::PlayerSizeFactor)
        .Field("DamageByDirectionFactor", &GameplayStats::DamageByDirectionFactor)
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
        playerDamageFactorCopy = PlayerDamageFactor;
        playerDamageBonusCopy = PlayerDamageBonus;
        PlayerDamageBonus = PlayerDamageBonusWithCondition;
        PlayerDamageFactor = PlayerDamageFactorWithCondition;
    }
    if (PlayerDamageGenerationTime != 0) {
        playerDamageFactorCopy = PlayerDamageFactor;
        playerDamageBonusCopy = PlayerDamageBonus;
    }
    if (PlayerLifeFactorAfterBoss != 1) {
        AlienSpawner::OnBossDie.Remove(this, &GameplayStats::ModifyLifeOnBossDied);
        AlienSpawner::OnBossDie.Add(this, &GameplayStats::ModifyLifeOnBossDied);
    }
}

void GameplayStats::OnPlayerLifeUpdatedForDamageCondition(float value, float maxValue, float, float) {
    const float share = maxValue > 0 ? value / maxValue : 0;
    const bool holds = PlayerLifeConditionDirection == Comparator::BiggerOrEqual ? share >= PlayerLifePercenCondition
                                                                                 : share <= PlayerLifePercenCondition;
    PlayerDamageFactor = holds ? PlayerDamageFactorWithCondition : playerDamageFactorCopy;
    PlayerDamageBonus = holds ? PlayerDamageBonusWithCondition : playerDamageBonusCopy;
}

void GameplayStats::ModifyLifeOnBossDied() {
    Stat* life = player ? player->GetStat(Stat::StatType::life) : nullptr;
    if (!life) return;
    life->SetMaxValue(life->MaxValue() * PlayerLifeFactorAfterBoss);
    life->SetValue(std::min(life->Value(), life->MaxValue()));
}

void GameplayStats::SetupEvolution(bool use) {
    BombDamageFactor = 1;
    BurguerLifeBonus = 0;
    LifeBonus = 0;
    DamageBonus = 0;
    if (!use) {
        // Nothing claimed: every passive at its neutral value.
        UpgradesBeforeGameStart = UpgradesAfterResurrection = EndLevelEquipment = FreeResurrections = 0;
        SpeedBonus = AliensGiveFoodChance = GodTimeBeforeDeath = AliensGiveGoldChance = HealOnLevelUp = 0;
        x10DamageChance = 0;
        BurguerFactor = DarkVisionFactor = WeaponsRatioFactor = CriticChanceFactor = EquipmentFactor = 1;
        ProjectilSizeFactor = ProjectilSpeedFactor = ItemsDamageFactor = ItemsCooldownFactor = SpeedFactor = 1;
        ExpFactor = 1;
        PrestigeWeaponPasive = false;
    }
}

bool GameplayStats::HasLiveModifiers() const {
    return PlayerNotMovingDamage > 0 || PlayerLifeChargeTime > 0 || PlayerSizeFactor != 1 ||
           PlayerLifePercenCondition != 0 || PlayerLifeFactorAfterBoss != 1;
}

void GameplayStats::OnEnable() {
    GameManager::OnPlayerSpawned.Add(this, [this](Player& spawned) {
        if (HasLiveModifiers()) SuscribeToPlayerEvents(spawned);
    });
}

void GameplayStats::OnDisable() {
    GameManager::OnPlayerSpawned.RemoveAll(this);
    AlienSpawner::OnBossDie.Remove(this, &GameplayStats::ModifyLifeOnBossDied);
}

// Once per player: the repeated spawn announcement of a run that owes
// start-of-run cards must not grow the player twice.
void GameplayStats::SuscribeToPlayerEvents(Player& spawned) {
    if (player == &spawned) return;
    player = spawned;
    if (PlayerLifePercenCondition != 0)
        if (Stat* life = spawned.GetStat(Stat::StatType::life))
            life->OnStatUpdated.Add(this, &GameplayStats::OnPlayerLifeUpdatedForDamageCondition);
    if (PlayerNotMovingDamage > 0)
        if (CharacterInput* input = spawned.Input()) input->OnCharacterMoving.Add(this, &GameplayStats::OnPlayerMoving);
    if (PlayerSizeFactor != 1) {
        if (spawned.spriteRenderer) {
            SceneObject& look = spawned.spriteRenderer->Object();
            look.SetLocalScale(look.LocalScale() * PlayerSizeFactor);
        }
        if (Body2D* body = spawned.Body()) body->Radius *= PlayerSizeFactor;
    }
}

void GameplayStats::OnPlayerMoving() { nextNotMovingDamageTime = GameNow() + PlayerNotMovingTime; }

// The loss goes through the stat, not the damage rule; at 0 the player dies
// the ordinary way, so the run can end.
void GameplayStats::StandStillPunishment() {
    const float now = GameNow();
    if (!(PlayerNotMovingDamage > 0) || !(nextNotMovingDamageTime < now) || !player || !(player->Life() > 0)) return;
    nextNotMovingDamageTime = now + PlayerNotMovingTime;
    Stat* life = player->GetStat(Stat::StatType::life);
    if (!life) return;
    life->SetValue(life->Value() - PlayerNotMovingDamage);
    if (life->Value() <= 0 && !player->Killing()) {
        player->SetKilling(true);
        player->Kill(true);
        if (Player::OnPlayerDied.HasSubscribers()) Player::OnPlayerDied(*player);
    }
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
    StandStillPunishment();
    PeriodicFullHeal();
}

}  // namespace Drovenix::Gameplay
