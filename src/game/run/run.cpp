/*
 * Answers questions about the current run by looking up the GameManager instance at each call and
 * forwarding to it. Nothing is cached, so an answer follows the manager that exists at that
 * moment, and without one the result is null, false or 0.
 */
#include "game/run/run.h"

#include "game/run/game_manager.h"

namespace Drovenix::Gameplay::Run {

GameManager* Manager() { return GameManager::Instance(); }

bool Started() {
    const GameManager* manager = Manager();
    // False covers both no manager and a manager whose game has not started.
    return manager && manager->IsGameStarted();
}

const SOResumeGameplayData* Snapshot() {
    const GameManager* manager = Manager();
    return manager ? manager->Snapshot() : nullptr;
}

Player* ThePlayer() {
    const GameManager* manager = Manager();
    return manager ? manager->GetPlayer() : nullptr;
}

GameplayStats* Sheet() {
    const GameManager* manager = Manager();
    return manager ? manager->GameStats() : nullptr;
}

Brackenspire::Data::Gameplay::SOPlayerData* Data() {
    const GameManager* manager = Manager();
    return manager ? manager->PlayerData() : nullptr;
}

SOLevelsData::MapData* MapData() {
    const GameManager* manager = Manager();
    return manager ? manager->CurrentMapData() : nullptr;
}

bool OnMap(Brackenspire::Data::MapType type) {
    const GameManager* manager = Manager();
    // Outside a run this is false for every type, so false alone does not prove that another map
    // is being played.
    return manager && manager->CurrentMap().type == type;
}

float ElapsedGameTime() {
    const GameManager* manager = Manager();
    return manager ? manager->ElapsedGameTime() : 0.0f;
}

float ElapsedRealTime() {
    const GameManager* manager = Manager();
    return manager ? manager->ElapsedRealTime() : 0.0f;
}

}  // namespace Drovenix::Gameplay::Run
