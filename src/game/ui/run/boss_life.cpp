/*
 * Keeps one bar filled with the summed life of the current boss or pair. A spawn event lets go of
 * the former bosses, follows the new ones and fills the bar; each life change then moves a running
 * sum, shown as a share of the summed maximum. Subscriptions to the spawner last from Start to
 * OnDestroy, those to a boss's life from Follow to Release.
 */
#include "game/ui/run/boss_life.h"

#include "engine/ui/image.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/enemies/alien_spawner.h"

namespace Drovenix::UI {

namespace {
const auto registered = RegisterClass<BossLife>("BossLife");

using Gameplay::AlienSpawner;
using Gameplay::Stat;

Stat* LifeOf(Gameplay::Character* character) {
    if (!character) return nullptr;
    auto found = character->Stats.find(Stat::StatType::life);
    return found == character->Stats.end() ? nullptr : &found->second;
}
}  // namespace

void BossLife::Describe(Schema<BossLife>& schema) { schema.Field("barFill", &BossLife::barFill); }

void BossLife::Start() {
    AlienSpawner::OnBossSpawned.Add(this, &BossLife::HandleBossSpawned);
    AlienSpawner::OnChallengeBossSpawned.Add(this, &BossLife::HandleChallengeBossSpawned);
    AlienSpawner::OnBossDie.Add(this, &BossLife::HandleBossDie);
    Object().SetActive(false);
}

void BossLife::OnDestroy() {
    AlienSpawner::OnBossSpawned.Remove(this, &BossLife::HandleBossSpawned);
    AlienSpawner::OnChallengeBossSpawned.Remove(this, &BossLife::HandleChallengeBossSpawned);
    AlienSpawner::OnBossDie.Remove(this, &BossLife::HandleBossDie);
    Release();
}

void BossLife::Follow(Gameplay::CharacterController& boss) {
    Gameplay::Character* character = boss.GetCharacter();
    Stat* life = LifeOf(character);
    // A boss without a life stat adds nothing to the total and is not kept for Release.
    if (!life) return;
    bosses.emplace_back(character);
    life->OnStatUpdated.Add(this, &BossLife::OnBossLifeUpdated);
    bossTotalLife += life->MaxValue();
}

void BossLife::HandleBossSpawned(Gameplay::CharacterController& boss, const std::string&) {
    // Comes before Follow, which adds to the total: without the reset the last fight's maximum
    // would count in this one.
    Release();
    Follow(boss);
    bossLife = bossTotalLife;
    if (eng::Image* fill = barFill.Get()) fill->SetFillAmount(1);
}

void BossLife::HandleChallengeBossSpawned(Gameplay::CharacterController& boss1, Gameplay::CharacterController& boss2,
                                          const std::string&) {
    Release();
    Follow(boss1);
    Follow(boss2);
    bossLife = bossTotalLife;
    if (eng::Image* fill = barFill.Get()) fill->SetFillAmount(1);
}

void BossLife::OnBossLifeUpdated(float, float, float valueDelta, float) {
    // The change is added, not the new value taken, since either of two bosses may report it: with
    // maxima of 300 and 500, a delta of -200 from one gives 600 / 800 = 0.75.
    bossLife += valueDelta;
    if (eng::Image* fill = barFill.Get()) fill->SetFillAmount(bossTotalLife > 0 ? bossLife / bossTotalLife : 0);
}

void BossLife::HandleBossDie() { Release(); }

void BossLife::Release() {
    // A boss that is gone, or has no life stat any more, is passed over.
    for (const auto& boss : bosses)
        if (Stat* life = LifeOf(boss.Get())) life->OnStatUpdated.Remove(this, &BossLife::OnBossLifeUpdated);
    bosses.clear();
    bossTotalLife = 0;
}

}  // namespace Drovenix::UI
