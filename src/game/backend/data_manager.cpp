#include "game/backend/data_manager.h"

namespace Brackenspire::Vantorel {

namespace {
const auto registered = RegisterClass<DataManager>("DataManager");
}

void DataManager::Describe(Schema<DataManager>& schema) { schema.Field("player", &DataManager::player); }

void DataManager::Awake() {
    Runtime::MarkPersistent(Object());
    if (player) player->Reset();
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused && player) player->SaveAsync();
}

void DataManager::OnApplicationQuit() {
    if (player) player->SaveAsync();
}

}  // namespace Brackenspire::Vantorel
