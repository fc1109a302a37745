/*
 * Feeds a run with timed waves and bosses. When the player spawns, StartRun copies the map's wave
 * schedule; LateUpdate then moves due entries from data to activeEntries, lets ProcessEntry spawn
 * groups from them, and starts the next boss when its time comes. enemyCount, kept by body events,
 * holds spawning back above the map's cap. SpawnBoss ends the running waves and leads to
 * PlaceBoss, directly or through the arena, and OnCharacterDie reports the fight as won.
 */
#include "game/enemies/alien_spawner.h"

#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "game/characters/animator_2d.h"
#include "game/characters/character.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_factory.h"
#include "game/characters/movement/body2d.h"
#include "game/characters/so_character_data.h"
#include "game/common/key_curve.h"
#include "game/enemies/boss_zone.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/enemies/so_spawn_config.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<AlienSpawner>();

// Added to scheduled times to push them back: with 30 here, an entry set for 120 starts after 150.
// Without a clock nothing is shifted.
float BossTime() {
    GameTime* clock = GameTime::Instance();
    return clock ? clock->BossTime() : 0;
}

/// Has the page of a unit's sheet read and sent ahead of its first draw.
void AskForSheet(const SOCharacterData* unit) {
    const SOAnimator2DData* animation = unit ? unit->AnimationData : nullptr;
    if (animation && animation->spritesheet.GetTexture()) eng::Texture::Want(*animation->spritesheet.GetTexture());
}
}  // namespace

void AlienSpawner::Describe(Schema<AlienSpawner>& schema) {
    schema.Field("aliensContainer", &AlienSpawner::aliensContainer)
        .Field("characterFactory", &AlienSpawner::characterFactory)
        .Field("alienPrefab", &AlienSpawner::alienPrefab)
        .Field("bossZone", &AlienSpawner::bossZone)
        .Field("bossOffset", &AlienSpawner::bossOffset);
}

// Depends on the game time, so LateUpdate asks again each frame. Without a map the cap is 0, and a
// single counted body is already over it.
int AlienSpawner::Max() const {
    const auto* map = RunContext::MapDataOf(*this);
    return map ? map->GetCurrentEnemies(GameNow()) : 0;
}

SOBossSpawnData* AlienSpawner::BossData() const {
    const auto* map = RunContext::MapDataOf(*this);
    return map ? map->bossData : nullptr;
}

int AlienSpawner::BossCount() const {
    const SOBossSpawnData* bosses = BossData();
    return bosses ? static_cast<int>(bosses->SpawnData.size()) : 0;
}

void AlienSpawner::Start() {
    activeEntries.clear();
    isMaxed = false;
}

void AlienSpawner::OnEnable() {
    listening += Body2D::OnBody2Enabled.Subscribe(this, &AlienSpawner::OnBodyEnabled);
    listening += Body2D::OnBody2DDisabled.Subscribe(this, &AlienSpawner::OnBodyDisabled);
    listening += GameManager::OnPlayerSpawned.Subscribe(this, &AlienSpawner::HandlePlayerSpawned);
    listening += GameManager::OnGameEnded.Subscribe(this, &AlienSpawner::HandleGameEnded);
}

void AlienSpawner::OnDisable() {
    listening.Clear();
    // The watch on deaths is held apart from listening because it lasts only for a boss fight, so
    // it needs its own reset.
    bossDeaths.Reset();
}

// Every solid body counts against the cap: enemies, bosses, the player and
// breakable loot alike.
void AlienSpawner::OnBodyEnabled(Body2D& body) {
    if (!body.IsTrigger) ++enemyCount;
}

// Has to apply the same test as OnBodyEnabled, or the count drifts.
void AlienSpawner::OnBodyDisabled(Body2D& body) {
    if (!body.IsTrigger) --enemyCount;
}

// A resumed run goes on with the fight after the last boss it beat, which
// the sheet has taken back from the snapshot.
void AlienSpawner::HandlePlayerSpawned(Player&) {
    enemyCount = 0;
    const GameManager* manager = RunContext::ManagerOf(*this);
    const bool resume = manager && manager->ResumeStored();
    const GameplayStats* stats = RunContext::SheetOf(*this);
    StartRun(resume, resume && stats ? stats->KilledBosses() : 0);
}

void AlienSpawner::HandleGameEnded(const Brackenspire::Data::EndGameData&) {
    if (bossZone) bossZone->DisableZone();
}

void AlienSpawner::AskForPictures() const {
    // The waves' sheets are read and sent now, under the loading screen,
    // rather than in the frame the first of them walks in.
    for (const SpawnEntry& entry : data)
        for (const auto& spawner : entry.Spawners) {
            if (!spawner.Config) continue;
            for (const auto& unit : spawner.Config->Characteres) AskForSheet(unit.Character);
        }
}

void AlienSpawner::StartRun(bool resume, int killedBosses) {
    activeEntries.clear();
    const auto* map = RunContext::MapDataOf(*this);
    // data is a copy, so erasing entries here and in LateUpdate leaves the map's schedule whole
    // for the next run.
    data = map && map->spawnData ? map->spawnData->Data : std::vector<SpawnEntry>{};
    // Has to follow the line that fills data, as it walks that list.
    AskForPictures();
    if (!resume) {
        bossSpawnDataIndex = 0;
        return;
    }
    const float now = GameNow();
    // The count stops at the first entry that is not yet past, so the schedule has to be in time
    // order. At 90 seconds, entries for 0 and 60 are dropped and one for 120 stays.
    std::size_t skipped = 0;
    while (skipped < data.size() && now > data[skipped].Time) ++skipped;
    data.erase(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(skipped));
    // The index starts at 0, so after 2 beaten bosses the next is index 2, the third. This relies
    // on OnCharacterDie counting a pair as one.
    bossSpawnDataIndex = killedBosses;
}

void AlienSpawner::LateUpdate() {
    if (!RunContext::StartedIn(*this)) return;
    GameTime* clock = GameTime::Instance();
    const bool paused = clock && clock->Paused();
    // The cap itself is still allowed: with 50, spawning goes on at 50 bodies and stops at 51. The
    // return below holds back bosses as well as waves.
    isMaxed = enemyCount > Max();
    // A pause lets through what came due while the cap held it back.
    if (isMaxed && !paused) return;

    const float now = GameNow();
    // Only the front entry is looked at, so two entries due together start on successive frames.
    if (!data.empty() && now > data.front().Time + BossTime()) {
        SpawnEntry started = data.front();
        // Makes the first group due at once: with a Ratio of 5 at 61 seconds, 61 - (-5) = 66 is
        // more than 5. Starting from 0, an entry that begins at 1 second would wait until after 5.
        started.LastSpawnTime = -started.Ratio;
        activeEntries.push_back(std::move(started));
        data.erase(data.begin());
    }
    // Runs backwards because ProcessEntry may erase the entry it is given; only entries already
    // handled then move down.
    for (std::size_t i = activeEntries.size(); i-- > 0;) ProcessEntry(i);

    const SOBossSpawnData* bosses = BossData();
    // The run has started, so its manager is there.
    const BeaconZone* beacon =
        RunContext::ManagerOf(*this)->Mode() == Brackenspire::Data::GameMode::Beacon ? BeaconZone::Instance() : nullptr;
    // Beacon mode brings the boss forward: one set for 300, with a ready time of 10 and no boss
    // time, is due after 290.
    const float readyTime = beacon ? beacon->ReadyTime() : 0;
    // SpawnBoss gets the index from before the increment, so the next frame already looks at the
    // following boss.
    if (bosses && bossSpawnDataIndex < static_cast<int>(bosses->SpawnData.size()) &&
        now > bosses->SpawnData[static_cast<std::size_t>(bossSpawnDataIndex)].Time + BossTime() - readyTime)
        SpawnBoss(bossSpawnDataIndex++);
}

void AlienSpawner::ProcessEntry(std::size_t index) {
    if (index >= activeEntries.size()) return;
    SpawnEntry& entry = activeEntries[index];
    const float now = GameNow();
    // The end shifts with BossTime as the start does. Erasing invalidates the reference to the
    // entry, hence the immediate return.
    if (now > entry.Time + entry.Duration + BossTime()) {
        activeEntries.erase(activeEntries.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    if (!(now - entry.LastSpawnTime > entry.Ratio)) return;
    GameTime* clock = GameTime::Instance();
    // LastSpawnTime is left alone here, so an entry still active is due as soon as neither
    // condition holds.
    if ((clock && clock->BossSpawned()) || (bossZone && bossZone->Enabled)) return;
    // Set before the checks below, so an entry that cannot spawn tries again after a full Ratio
    // rather than in the next frame.
    entry.LastSpawnTime = now;
    if (entry.Spawners.empty() || !characterFactory) return;
    // One spawner is drawn per group, weighted by Probability. The list is known to have entries
    // here, which indexing with the result needs.
    const std::size_t chosen = WeightedIndex(entry.Spawners, Random::Value(),
                                             [](const SOCharacterSpawnData::Spawner& s) { return s.Probability; });
    SOSpawnConfig* config = entry.Spawners[chosen].Config;
    if (!config) return;
    // Plain game time: after a fight the curve is read past its end.
    const float limit = EvaluateKeys(entry.LimitCurve, entry.Duration > 0 ? (now - entry.Time) / entry.Duration : 1);
    // The limit is the curve read at the share of the duration gone by: an entry from 60 lasting
    // 120 reads it at 0.25 when the time is 90. A duration of 0 reads it at 1, which avoids the
    // division.
    config->SpawnUnits(aliensContainer.Get(), *characterFactory, alienPrefab.Get(), limit);
}

void AlienSpawner::SpawnBoss(int bossIndex) {
    // Ends the waves under way for good; entries still in data can start later.
    activeEntries.clear();
    // Each boss's sheet is a page of its own, read while the arena warns
    // rather than in the frame the boss walks in.
    if (const SOBossSpawnData* bosses = BossData(); bosses && bossIndex >= 0) {
        const auto index = static_cast<std::size_t>(bossIndex);
        const GameplayStats* stats = RunContext::SheetOf(*this);
        const bool pair = stats && stats->DuplicateBosses;
        if (index < bosses->SpawnData.size()) AskForSheet(bosses->SpawnData[index].BossData);
        if (pair && index < bosses->ChallengeSpawnData.size()) AskForSheet(bosses->ChallengeSpawnData[index].BossData);
    }
    if (bossZone) {
        // The zone supplies the point when it calls back, and bossIndex is captured by value to
        // last until then.
        bossZone->EnableZone([this, bossIndex](Vec3 at) { PlaceBoss(bossIndex, at); });
        return;
    }
    // Without a zone the boss is placed at once, bossOffset away from the player, or from the
    // origin when there is no player.
    Player* player = RunContext::PlayerOf(*this);
    const Vec2 around = (player ? player->Object().Position2D() : Vec2{0, 0}) + bossOffset;
    PlaceBoss(bossIndex, Vec3{around.x, around.y, 0});
}

CharacterController* AlienSpawner::CreateBoss(SOCharacterData* definition, const CharacterController* prefab,
                                              int bossIndex, Vec3 at) {
    // A null result tells PlaceBoss that the boss could not be made. The container, in contrast,
    // is optional.
    if (!definition || !prefab || !characterFactory) return nullptr;
    CharacterController* made = characterFactory->GetCharacter(*definition, prefab, true, true, false, bossIndex);
    if (!made) return nullptr;
    if (aliensContainer) made->Object().SetParent(aliensContainer.Get(), false);
    made->Object().SetPosition(at);
    return made;
}

void AlienSpawner::PlaceBoss(int bossIndex, Vec3 at) {
    const SOBossSpawnData* bosses = BossData();
    if (!bosses || bossIndex < 0 || bossIndex >= static_cast<int>(bosses->SpawnData.size())) return;
    const auto& entry = bosses->SpawnData[static_cast<std::size_t>(bossIndex)];
    CharacterController* first = CreateBoss(entry.BossData, entry.BossPrefab.Get(), bossIndex, at);
    if (!first) {
        LogError("Boss {} has no definition or template", bossIndex);
        return;
    }
    boss = first;
    // Cleared so that OnCharacterDie does not take a single boss for a pair because of a partner
    // from an earlier fight.
    bossChallenge = nullptr;
    // BossData needs no check here, as CreateBoss returns null without a definition.
    const std::string& name = entry.BossData->Name;
    const GameplayStats* stats = RunContext::SheetOf(*this);
    const bool pair = stats && stats->DuplicateBosses;
    const auto index = static_cast<std::size_t>(bossIndex);
    if (pair && index < bosses->ChallengeSpawnData.size()) {
        bossKillCount = 0;
        const auto& partner = bosses->ChallengeSpawnData[index];
        CharacterController* second =
            CreateBoss(partner.BossData, partner.BossPrefab.Get(), bossIndex, at + Vec3{3, 0, 0});
        // The pair stands 6 units apart around the point: at x = 10 the first goes to 7 and the
        // second to 13.
        first->Object().SetPosition(at + Vec3{-3, 0, 0});
        bossChallenge = second;
        // Without a partner the fight goes on as a single one: bossChallenge is null, so one death
        // ends it.
        if (second) {
            OnChallengeBossSpawned(*first, *second, name);
        } else {
            LogError("Boss {} has no second boss", bossIndex);
            OnBossSpawned(*first, name);
        }
    } else {
        OnBossSpawned(*first, name);
    }
    // The check keeps this to one subscription, so a death is not handled twice.
    if (!bossDeaths.Active()) bossDeaths = Character::OnCharacterDied.Subscribe(this, &AlienSpawner::OnCharacterDie);
}

void AlienSpawner::OnCharacterDie(Character& character) {
    const auto is = [&character](const Ref<CharacterController>& controller) {
        return controller && controller->GetCharacter() == &character;
    };
    if (!is(boss) && !is(bossChallenge)) return;
    if (bossChallenge) {
        // The first death of a pair finds 0 and returns; the second finds 1 and goes on, so the
        // pair counts as one beaten boss.
        if (bossKillCount++ != 1) return;
    }
    // Ended before OnBossDie, so that a listener that places another boss gets a fresh
    // subscription which is not dropped afterwards.
    bossDeaths.Reset();
    // Counted before the news goes out: the run ends, and the arena lays no
    // loot, once every boss of the schedule is down.
    if (GameplayStats* stats = RunContext::SheetOf(*this)) stats->SetKilledBosses(stats->KilledBosses() + 1);
    OnBossDie();
}

}  // namespace Drovenix::Gameplay
