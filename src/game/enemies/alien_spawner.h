#pragma once

#include <string>
#include <vector>

#include "game/common/character_fwd.h"
#include "game/common/engine.h"
#include "game/data/records/end_game_data.h"
#include "game/enemies/so_character_spawn_data.h"

namespace Drovenix::Gameplay {

class BossZone;

/// Fills the map with ordinary enemies from the level's wave schedule and
/// stages its boss fights in order. Schedule times run on game time less the
/// time a boss was alive, so every fight pushes what follows back by its
/// length. No wave starts or spawns, and no boss comes, while more solid
/// bodies are live than the level's cap allows.
class AlienSpawner final : public Component {
public:
    using SpawnEntry = SOCharacterSpawnData::SpawnEntry;

    static void Describe(Schema<AlienSpawner>& schema);

    static inline Event<CharacterController&, const std::string&> OnBossSpawned;
    static inline Event<CharacterController&, CharacterController&, const std::string&> OnChallengeBossSpawned;
    static inline Event<> OnBossDie;
    /// The body count is above the cap.
    bool isMaxed = false;

    /// The live-body cap now, on plain game time.
    int Max() const;
    SOBossSpawnData* BossData() const;
    /// Bosses scheduled for the level.
    int BossCount() const;
    int EnemyCount() const { return enemyCount; }
    const std::vector<SpawnEntry>& ActiveEntries() const { return activeEntries; }
    const std::vector<SpawnEntry>& PendingEntries() const { return data; }
    int BossSpawnDataIndex() const { return bossSpawnDataIndex; }

    /// Prepares the run from a fresh copy of the schedule; a resumed run
    /// skips the entries that began before the clock and the bosses killed.
    void StartRun(bool resume, int killedBosses);
    /// Has the pages of the waves' sheets read before the first wave.
    void AskForPictures() const;
    void ProcessEntry(std::size_t index);
    /// Begins the fight (the arena's warning first, where there is one) and
    /// has the boss's sheet read meanwhile.
    void SpawnBoss(int bossIndex);
    /// Creates the fight's boss, or pair, around `at` and announces it.
    void PlaceBoss(int bossIndex, Vec3 at);

    Ref<SceneObject> aliensContainer;
    Ref<CharacterFactory> characterFactory;
    Ref<CharacterController> alienPrefab;
    Ref<BossZone> bossZone;
    /// Where a boss comes, from the player, in a scene without an arena.
    Vec2 bossOffset{0, 7};

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnBodyEnabled(Body2D& body);
    void OnBodyDisabled(Body2D& body);
    void HandlePlayerSpawned(Player& player);
    void HandleGameEnded(const Brackenspire::Data::EndGameData& data);
    void OnCharacterDie(Character& character);
    CharacterController* CreateBoss(SOCharacterData* definition, const CharacterController* prefab, int bossIndex,
                                    Vec3 at);

    int enemyCount = 0;
    std::vector<SpawnEntry> data;
    std::vector<SpawnEntry> activeEntries;
    int bossSpawnDataIndex = 0;
    Ref<CharacterController> boss;
    Ref<CharacterController> bossChallenge;
    int bossKillCount = 0;
    Subscriptions listening;  ///< While enabled.
    Subscription bossDeaths;  ///< From a boss's coming to its fall (or the spawner's disabling).
};

}  // namespace Drovenix::Gameplay
