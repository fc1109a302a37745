/*
 * Stores a profile document as the save of the account this device signs in to, before the game
 * itself starts. It settles the device's sign-in id in the local store, lets the built-in back-end
 * create its database, then finds or makes the account in that database and patches the document
 * into it. The device id ties the two stores together: the account's public id is built from it,
 * so both must come from the same data folder.
 */
#include "profile_seed.h"

#include <fstream>
#include <random>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/date_time.h"
#include "engine/storage/key_value_store.h"
#include "game/backend/identity.h"
#include "game/boot/launch.h"
#include "game/data/user/so_user_data.h"
#include "platform/sign_in_service.h"
#include "server/accounts.h"
#include "server/clock.h"
#include "server/database.h"
#include "server/server.h"

namespace playtest {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Each of the four draws is padded to 8 hex digits, so 0x1f becomes 0000001f and the id always has
// 32 characters. It does not follow the script's seed.
std::string NewDeviceId() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", device());
    return id;
}

// The id this device signs in with, made as the local sign-in would.
std::string DeviceId(const fs::path& dataDir) {
    auto store = eng::KeyValueStore::Open(Brackenspire::Boot::StorePath(dataDir, "").string());
    if (!store) return {};
    std::string id = store->GetString(Platform::LocalSignInService::Key);
    // An id already stored is kept, so a reused data folder keeps its account. An empty result
    // means the store could not be opened.
    if (id.empty()) {
        id = NewDeviceId();
        store->SetString(Platform::LocalSignInService::Key, id);
        store->Flush();
    }
    return id;
}

// Reads both reply shapes: {"id":7} and {"data":[{"id":7}]} each give 7. An empty list or text
// that is not JSON gives 0, which callers take as no account.
std::int64_t IdOf(const std::string& body) {
    const Json reply = Json::parse(body, nullptr, false);
    if (reply.is_object() && reply.contains("id")) return reply["id"].get<std::int64_t>();
    if (reply.is_object() && reply.contains("data") && reply["data"].is_array() && !reply["data"].empty())
        return reply["data"][0]["id"].get<std::int64_t>();
    return 0;
}

}  // namespace

bool SeedProfile(const fs::path& dataDir, const fs::path& profileFile, std::string& error) {
    std::ifstream in(profileFile);
    if (!in) {
        error = fmt::format("the profile {} cannot be read", profileFile.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Parses without exceptions and allows comments; a syntax error gives a value that is not an
    // object, so the next test catches it too.
    Json document = Json::parse(text.str(), nullptr, false, true);
    if (!document.is_object()) {
        error = fmt::format("the profile {} is not a JSON object", profileFile.string());
        return false;
    }
    std::error_code failed;
    fs::create_directories(dataDir / "server", failed);
    const std::string deviceId = DeviceId(dataDir);
    if (failed || deviceId.empty()) {
        error = fmt::format("the data folder {} cannot be written", dataDir.string());
        return false;
    }
    // Starting the back-end once lays out its tables; the account is then written beside it.
    try {
        // The server is stopped and destroyed within this block, before the database is opened
        // directly below.
        vantorel::Server server;
        server.Start(dataDir / "server", 0, vantorel::Server::MakeToken());
        server.Stop();
    } catch (const std::exception& failure) {
        error = fmt::format("the built-in back-end cannot start: {}", failure.what());
        return false;
    }
    vantorel::Database db(dataDir / "server" / "vantorel.sqlite");
    vantorel::ServerClock clock;
    vantorel::Accounts accounts(db, clock);
    const std::string publicId =
        Brackenspire::Auth::Identity(Brackenspire::Auth::AuthProviders::Anonymous, deviceId).ToString();
    // Searching first lets a second start on the same folder update its account instead of making
    // another.
    std::int64_t id = IdOf(accounts.Search(publicId).body);
    if (id == 0) {
        const vantorel::Reply made = accounts.Create(Json{{"publicId", publicId}, {"alias", "Survivor"}}.dump());
        id = IdOf(made.body);
        if (id == 0) {
            error = fmt::format("the account cannot be made: {}", made.body);
            return false;
        }
    }
    if (!document.contains("Version")) document["Version"] = Brackenspire::Data::User::SOUserData::VERSION;
    // Overwrites any LastSession in the document, so an old profile file counts as just played.
    document["LastSession"] = eng::DateTime::UtcNow().ToIsoString();
    const vantorel::Reply saved = accounts.Patch(id, Json{{"data", document}}.dump());
    if (saved.status >= 300) {
        error = fmt::format("the profile cannot be stored: {}", saved.body);
        return false;
    }
    return true;
}

}  // namespace playtest
