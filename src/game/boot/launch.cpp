#include "game/boot/launch.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/assets/content.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/storage/device_store.h"
#include "game/backend/json_environment.h"
#include "game/backend/so_vantorel_player.h"
#include "platform/device_services.h"
#include "server/server.h"

namespace Brackenspire::Boot {

namespace fs = std::filesystem;

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "brackenspire";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/brackenspire";
    return fs::current_path() / "brackenspire-data";
}

fs::path StorePath(const fs::path& dataDir, const std::string& server) {
    if (server.empty()) return dataDir / "device.sqlite";
    std::string name;
    for (char c : server) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return dataDir / fmt::format("device-{}.sqlite", name);
}

bool PrepareDevice(LaunchOptions& options, std::string& error) {
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    std::error_code failure;
    fs::create_directories(options.dataDir, failure);
    if (failure || !fs::is_directory(options.dataDir)) {
        error = fmt::format("the data folder {} cannot be made: {}", options.dataDir.string(),
                            failure ? failure.message() : "it is not a folder");
        return false;
    }
    if (access(options.dataDir.c_str(), W_OK) != 0) {
        error = fmt::format("the data folder {} cannot be written", options.dataDir.string());
        return false;
    }
    fs::path logPath = options.dataDir / "brackenspire.log";
    if (!eng::Log::OpenFile(logPath.string())) {
        error = fmt::format("the log {} cannot be written", logPath.string());
        return false;
    }
    auto store = eng::KeyValueStore::Open(StorePath(options.dataDir, options.server).string());
    if (!store) {
        error = fmt::format("the key-value store in {} cannot be opened", options.dataDir.string());
        return false;
    }
    eng::DeviceStore::Install(std::move(store));
    return true;
}

std::unique_ptr<Game> Game::Start(LaunchOptions options, const char* argv0, std::string& error) {
    if (!eng::Content::Locate(argv0)) {
        error = "the game's content folder cannot be found beside the program";
        return nullptr;
    }
    if (!PrepareDevice(options, error)) return nullptr;
    std::unique_ptr<Game> game(new Game());
    try {
        game->window_ = eng::Window::Open(options.window);
    } catch (const eng::WindowError& failure) {
        error = failure.what();
        eng::DeviceStore::Uninstall();
        return nullptr;
    }
    if (!game->ConnectBackEnd(options, error)) {
        eng::DeviceStore::Uninstall();
        return nullptr;
    }
    Vantorel::SOVantorelPlayer::QuitApplication = [window = game->window_.get()] { window->RequestQuit(); };
    eng::Audio::Start(options.window.mode == eng::WindowOptions::Mode::Headless);
    eng::LogInfo("Brackenspire starts; data in {}", options.dataDir.string());
    eng::Runtime::LoadScene(options.firstScene);
    game->options_ = std::move(options);
    return game;
}

Game::Game() = default;

bool Game::ConnectBackEnd(const LaunchOptions& options, std::string& error) {
    Platform::DeviceServices::SetDataFolder(options.dataDir);
    Vantorel::ConnectionData connection;
    if (options.server.empty()) {
        // The built-in back-end: loopback, a free port, a fresh token each start.
        server_ = std::make_unique<vantorel::Server>();
        connection.token = vantorel::Server::MakeToken();
        try {
            connection.baseUrl = server_->Start(options.dataDir / "server", 0, connection.token);
        } catch (const std::exception& failure) {
            error = fmt::format("the built-in back-end cannot start: {}", failure.what());
            return false;
        }
    } else {
        const char* token = std::getenv("VANTOREL_TOKEN");
        if (!token || !*token) {
            error = "--server needs the back-end's bearer token in VANTOREL_TOKEN";
            return false;
        }
        connection.baseUrl = options.server;
        while (!connection.baseUrl.empty() && connection.baseUrl.back() == '/') connection.baseUrl.pop_back();
        connection.token = token;
    }
    eng::LogInfo("Back-end: {}", connection.baseUrl);
    Vantorel::SOVantorelConnector::Configure(connection, connection);
    return true;
}

Game::~Game() {
    eng::Runtime::Shutdown();
    eng::Audio::Shutdown();
    if (server_) server_->Stop();
    eng::DeviceStore::Uninstall();
}

}  // namespace Brackenspire::Boot
