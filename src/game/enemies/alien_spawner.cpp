#include <glm/geometric.hpp>

#include "game/enemies/alien_spawner.h"

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/characters/body2d.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_factory.h"
#include "game/characters/so_character_data.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"

namespace Drovenix::Gameplay {

namespace {
const auto registered = RegisterClass<AlienSpawner>("AlienSpawner");
}

void AlienSpawner::Describe(Schema<AlienSpawner>& schema) {
    schema.Field("enemies", &AlienSpawner::enemies)
        .Field("spawnInterval", &AlienSpawner::spawnInterval)
        .Field("ringRadius", &AlienSpawner::ringRadius);
}

void AlienSpawner::OnEnable() {
    Body2D::OnBody2Enabled.Add(this, &AlienSpawner::OnBodyEnabled);
    Body2D::OnBody2DDisabled.Add(this, &AlienSpawner::OnBodyDisabled);
    GameManager::OnPlayerSpawned.Add(this, [this](Player&) { HandlePlayerSpawned(); });
}

void AlienSpawner::OnDisable() {
    Body2D::OnBody2Enabled.Remove(this, &AlienSpawner::OnBodyEnabled);
    Body2D::OnBody2DDisabled.Remove(this, &AlienSpawner::OnBodyDisabled);
    GameManager::OnPlayerSpawned.RemoveAll(this);
}

void AlienSpawner::OnBodyEnabled(Body2D& body) {
    if (!body.IsTrigger) ++enemyCount;
}

void AlienSpawner::OnBodyDisabled(Body2D& body) {
    if (!body.IsTrigger) --enemyCount;
}

void AlienSpawner::HandlePlayerSpawned() { enemyCount = 0; }

void AlienSpawner::Update() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->IsGameStarted() || enemies.empty()) return;
    const float now = GameNow();
    if (now - lastSpawn < spawnInterval) return;
    const auto* map = manager->CurrentMapData();
    const int cap = map ? map->GetCurrentEnemies(now) : 0;
    if (enemyCount >= cap) return;
    lastSpawn = now;
    SpawnOne();
}

void AlienSpawner::SpawnOne() {
    GameManager* manager = GameManager::Instance();
    CharacterFactory* factory = manager->GetCharacterFactory();
    Player* player = manager->GetPlayer();
    Camera* camera = Camera::Main();
    if (!factory || !player || !camera) return;
    SOCharacterData* kind = enemies[static_cast<std::size_t>(Random::Range(0, static_cast<int>(enemies.size())))];
    if (!kind) return;
    CharacterController* enemy = factory->GetCharacter(*kind, nullptr, true, false, false, -1);
    if (!enemy) return;
    if (SceneObject* container = manager->AliensContainer()) enemy->Object().SetParent(container, false);
    const Vec2 at = player->Object().Position2D() + Random::OnUnitCircle() * ringRadius * camera->halfHeight;
    enemy->Object().SetPosition(at);
}

}  // namespace Drovenix::Gameplay
