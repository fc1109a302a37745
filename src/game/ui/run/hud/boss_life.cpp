/*
 * Fills two bars from the run's events: one with the life left to the current boss or pair of
 * bosses, the other with the level's progress. The life bar is driven by stat updates, adding up
 * changes against a total taken when the bosses spawn. The progress bar is worked out anew on each
 * Update from the game clock and the map's end time.
 */
#include "game/ui/run/hud/boss_life.h"

#include <algorithm>

#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/enemies/alien_spawner.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/run_context.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<BossLife, BossProgress>();

using Gameplay::AlienSpawner;
using Gameplay::Stat;
}  // namespace

void BossLife::Describe(Schema<BossLife>& schema) { schema.Field("barFill", &BossLife::barFill); }

void BossLife::Start() {
    listening += AlienSpawner::OnBossSpawned.Subscribe(this, &BossLife::HandleBossSpawned);
    listening += AlienSpawner::OnChallengeBossSpawned.Subscribe(this, &BossLife::HandleChallengeBossSpawned);
    listening += AlienSpawner::OnBossDie.Subscribe(this, &BossLife::HandleBossDie);
    // Comes after subscribing. The subscriptions are dropped in OnDestroy, not on disabling, so a
    // spawn is still heard while the bar is hidden.
    Object().SetActive(false);
}

void BossLife::OnDestroy() {
    listening.Clear();
    Release();
}

// Adds to the total instead of setting it, so that two bosses can share the bar: maxima of 1000
// and 600 make 1600. A boss without a life stat is left out entirely.
void BossLife::Follow(Gameplay::CharacterController& boss) {
    Gameplay::Character* character = boss.GetCharacter();
    Stat* life = character ? character->GetStat(Stat::StatType::life) : nullptr;
    if (!life) return;
    bosses.emplace_back(character);
    lives += life->OnStatUpdated.Subscribe(this, &BossLife::OnBossLifeUpdated);
    bossTotalLife += life->MaxValue();
}

void BossLife::HandleBossSpawned(Gameplay::CharacterController& boss, const std::string&) {
    // Has to come before Follow, or the last fight's maximum would be counted into the new total.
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

// Works with the change, not the value, because a value tells of one boss only. From 1600, a
// change of -400 on either boss leaves 1200, a fill of 0.75. The check on the total avoids a
// division by zero.
void BossLife::OnBossLifeUpdated(float, float, float valueDelta, float) {
    bossLife += valueDelta;
    if (eng::Image* fill = barFill.Get()) fill->SetFillAmount(bossTotalLife > 0 ? bossLife / bossTotalLife : 0);
}

void BossLife::HandleBossDie() { Release(); }

// Ends the listening to life updates as well as zeroing the total. `bossLife` keeps its old value
// until the next spawn sets it.
void BossLife::Release() {
    lives.Clear();
    bosses.clear();
    bossTotalLife = 0;
}

void BossProgress::Describe(Schema<BossProgress>& schema) {
    schema.Field("bar", &BossProgress::bar)
        .Field("barFill", &BossProgress::barFill)
        .Field("progressText", &BossProgress::progressText)
        .Field("isFakeBar", &BossProgress::isFakeBar);
}

std::string BossProgress::ProgressText(float progress) {
    if (progress >= 1) return "100%";
    // The cast cuts off the fraction, so 0.999 reads "99%" and "100%" appears only once the end is
    // reached. Negative progress reads "00%".
    const int percent = std::clamp(static_cast<int>(progress * 100), 0, 100);
    return fmt::format("{:02d}%", percent);
}

void BossProgress::OnEnable() {
    listening += Gameplay::GameManager::OnGameStarted.Subscribe(this, &BossProgress::HandleGameStarted);
    listening += AlienSpawner::OnBossSpawned.Subscribe(this, &BossProgress::HandleBossSpawned);
    listening += AlienSpawner::OnBossDie.Subscribe(this, &BossProgress::HandleBossDie);
}

void BossProgress::OnDisable() { listening.Clear(); }

void BossProgress::HandleGameStarted(const Brackenspire::Data::Map&) {
    if (SceneObject* shown = bar.Get()) shown->SetActive(true);
    if (eng::Image* fill = barFill.Get()) fill->SetFillAmount(0);
    ready = true;
}

void BossProgress::HandleBossSpawned(Gameplay::CharacterController&, const std::string&) {
    if (SceneObject* shown = bar.Get()) shown->SetActive(false);
}

void BossProgress::HandleBossDie() {
    if (SceneObject* shown = bar.Get()) shown->SetActive(true);
}

void BossProgress::Update() {
    // A fake bar runs without waiting for the game to start.
    if (!ready && !isFakeBar) return;
    const Gameplay::GameTime* clock = Gameplay::GameTime::Instance();
    const auto* map = Gameplay::RunContext::MapDataOf(*this);
    // The end time is a divisor below, so a map without a positive one leaves the bar untouched.
    if (!clock || !map || map->MapEndTime <= 0) return;
    // At 300 s on the clock with 60 s of boss time and an end time of 480 s, progress is 240 /
    // 480, shown as "50%".
    gameTime = clock->CurrentTime() - clock->BossTime();
    if (map->Mode == Brackenspire::Data::GameMode::Beacon)
        if (const Gameplay::BeaconZone* beacon = Gameplay::BeaconZone::Instance()) gameTime += beacon->ReadyTime();
    progress = std::clamp(gameTime / map->MapEndTime, 0.f, 1.f);
    if (eng::Image* fill = barFill.Get()) fill->SetFillAmount(progress);
    if (eng::Text* text = progressText.Get()) text->SetText(ProgressText(progress));
}

}  // namespace Drovenix::UI
