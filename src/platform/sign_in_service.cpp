#include "platform/sign_in_service.h"

#include <random>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/device_store.h"

namespace Platform {

namespace {

std::unique_ptr<SignInService>& Installed() {
    static std::unique_ptr<SignInService> service;
    return service;
}

/// 32 hexadecimal digits from the device's entropy, not the game's seeded
/// random numbers, so two devices never share an id.
std::string NewPlayerId() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", device());
    return id;
}

}  // namespace

SignInService& SignInService::Get() {
    if (!Installed()) Installed() = std::make_unique<LocalSignInService>();
    return *Installed();
}

void SignInService::Install(std::unique_ptr<SignInService> service) { Installed() = std::move(service); }

eng::Task<void> LocalSignInService::Initialize() { co_return; }

eng::Task<void> LocalSignInService::SignInAnonymously() {
    if (failure_) throw *failure_;
    if (!playerId_.empty()) co_return;
    eng::KeyValueStore& store = eng::DeviceStore::Get();
    std::string id = store.GetString(Key);
    if (id.empty()) {
        id = NewPlayerId();
        store.SetString(Key, id);
        store.Flush();
        eng::LogInfo("Local sign-in: a new player id for this device");
    }
    playerId_ = id;
}

}  // namespace Platform
