#include "game/run/gameplay_stats.h"

#include "game/characters/body2d.h"
#include "game/characters/character_input.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/damage_area.h"
#include "game/items/item.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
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
        .Field("DamageByDirectionFactor", &GameplayStats::DamageByDirectionFactor);
}

void GameplayStats::SetupEvolution(bool) {
    BombDamageFactor = 1;
    BurguerLifeBonus = 0;
    LifeBonus = 0;
    DamageBonus = 0;
}

bool GameplayStats::HasLiveModifiers() const {
    return PlayerNotMovingDamage > 0 || PlayerLifeChargeTime > 0 || PlayerSizeFactor != 1;
}

void GameplayStats::OnEnable() {
    GameManager::OnPlayerSpawned.Add(this, [this](Player& spawned) {
        if (HasLiveModifiers()) SuscribeToPlayerEvents(spawned);
    });
    // The run is won only once every fight of the level has been counted here.
    AlienSpawner::OnBossDie.Add(this, [this] { ++killedBosses; });
}

void GameplayStats::OnDisable() {
    GameManager::OnPlayerSpawned.RemoveAll(this);
    AlienSpawner::OnBossDie.RemoveAll(this);
}

// Once per player: the repeated spawn announcement of a run that owes
// start-of-run cards must not grow the player twice.
void GameplayStats::SuscribeToPlayerEvents(Player& spawned) {
    if (player == &spawned) return;
    player = spawned;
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
