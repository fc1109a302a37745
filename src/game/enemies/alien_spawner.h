#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"

namespace Drovenix::Gameplay {

class Body2D;
class CharacterController;
class SOCharacterData;

/// Fills the map with ordinary enemies and announces the boss fights. It
/// keeps the live solid bodies under the level's cap and places new
/// enemies on a ring off screen, within 1.5 camera half-heights of the player.
class AlienSpawner final : public Component {
public:
    static void Describe(Schema<AlienSpawner>& schema);

    static inline Event<CharacterController&, const std::string&> OnBossSpawned;
    static inline Event<CharacterController&, CharacterController&, const std::string&> OnChallengeBossSpawned;
    static inline Event<> OnBossDie;

    /// Bosses scheduled for the level.
    int BossCount() const { return 0; }
    int EnemyCount() const { return enemyCount; }

    /// The kinds that walk in, drawn at random.
    std::vector<SOCharacterData*> enemies;
    /// Seconds of game time between two enemies.
    float spawnInterval = 0.5f;
    /// Ring radius in camera half-heights.
    float ringRadius = 1.2f;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnBodyEnabled(Body2D& body);
    void OnBodyDisabled(Body2D& body);
    void HandlePlayerSpawned();
    void SpawnOne();

    int enemyCount = 0;
    float lastSpawn = 0;
};

}  // namespace Drovenix::Gameplay
