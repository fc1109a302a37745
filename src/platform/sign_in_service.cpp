/*
 * Gives each device one lasting anonymous player id through a service the program can replace.
 * Signing in takes the id from its file, else from the device's key-value store, else draws a new
 * one, and then rewrites whichever copy differs. The id stays in memory afterwards, so later
 * sign-ins read nothing.
 */
#include "platform/sign_in_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/device_store.h"
#include "platform/device_services.h"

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
    // One draw fills eight digits, padded with zeros, so four draws give the 32 that `Valid`
    // demands.
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", device());
    return id;
}

bool Valid(std::string_view id) {
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string ReadId(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string id;
    in >> id;
    // A missing, cut or damaged file comes out empty, which sends `KeptId` on to the store.
    return Valid(id) ? id : std::string();
}

// Written beside and renamed into place, so that a kill leaves the old file or the new one.
bool WriteId(const std::filesystem::path& file, const std::string& id) {
    std::filesystem::path part = file;
    part += ".part";
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const std::string line = id + "\n";
    // A short write counts as a failure, and the data is synced before the rename gives it the
    // real name.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code error;
    if (written) std::filesystem::rename(part, file, error);
    if (!written || error) {
        std::filesystem::remove(part, error);
        return false;
    }
    return true;
}

}  // namespace

SignInService& SignInService::Get() {
    if (!Installed()) Installed() = std::make_unique<LocalSignInService>();
    return *Installed();
}

// Destroys the service before it, and with it what earlier `Get` calls refer to; after null, `Get`
// makes a local one.
void SignInService::Install(std::unique_ptr<SignInService> service) { Installed() = std::move(service); }

eng::Task<void> LocalSignInService::Initialize() { co_return; }

eng::Task<void> LocalSignInService::SignInAnonymously() {
    // Tested before the kept id, so a set failure refuses even a player who is signed in.
    if (failure_) std::rethrow_exception(failure_);
    if (!playerId_.empty()) co_return;
    playerId_ = KeptId();
}

std::string LocalSignInService::KeptId() {
    const std::filesystem::path folder = DeviceServices::DataFolder();
    const std::filesystem::path file = folder.empty() ? std::filesystem::path() : folder / IdFile;
    eng::KeyValueStore& store = eng::DeviceStore::Get();
    std::string id = file.empty() ? std::string() : ReadId(file);
    if (id.empty()) id = store.GetString(Key);
    if (id.empty()) {
        id = NewPlayerId();
        eng::LogInfo("Local sign-in: a new player id for this device");
    }
    if (store.GetString(Key) != id) {
        store.SetString(Key, id);
        store.Flush();
    }
    if (!file.empty() && ReadId(file) != id && !WriteId(file, id))
        eng::LogWarning("Local sign-in: the player id could not be kept in {}", file.string());
    return id;
}

}  // namespace Platform
