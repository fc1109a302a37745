/*
 * Brings the game up and takes it down. Start finds the content, has PrepareDevice claim the data
 * folder, open the log and install the store, then opens the window, connects a back-end and loads
 * the first scene. A step that fails leaves null and a message, and gives back the store and the
 * folder lock if they were taken. The lock's descriptor lives in AppState rather than in Game, so
 * PrepareDevice needs no Game to take it. With no server address the back-end is a
 * vantorel::Server inside the process.
 */
#include "game/boot/launch.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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
#include "game/common/app_state.h"
#include "game/data/local_saves.h"
#include "platform/device_services.h"
#include "platform/sign_in_service.h"
#include "server/server.h"

namespace Brackenspire::Boot {

namespace fs = std::filesystem;

fs::path DefaultDataDir() {
    // A variable that is set but empty counts as unset. With neither variable the folder lies
    // under the current directory, so where the data goes then depends on where the program is
    // started.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "brackenspire";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/brackenspire";
    return fs::current_path() / "brackenspire-data";
}

fs::path StorePath(const fs::path& dataDir, const std::string& server) {
    if (server.empty()) return dataDir / "device.sqlite";
    std::string name;
    // "a.b:80" becomes device-a_b_80.sqlite, so slashes in an address cannot turn into folders.
    // The cast matters: isalnum is undefined for a negative char.
    for (char c : server) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return dataDir / fmt::format("device-{}.sqlite", name);
}

namespace {

int& FolderLock() { return Drovenix::AppState::Get().folderLock; }

bool LockFolder(const fs::path& folder, std::string& error) {
    if (FolderLock() >= 0) return true;
    const fs::path file = folder / "brackenspire.lock";
    // The lock belongs to the open descriptor, not to the file's existence, so the system drops it
    // when the process ends, even by a crash, and a lock file left on disk blocks nobody.
    // O_CLOEXEC keeps a program started from the game from holding the lock on. LOCK_NB below
    // makes a second copy fail at once instead of waiting.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = fmt::format("the data folder {} cannot be written: {}", folder.string(), std::strerror(errno));
        return false;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        error =
            fmt::format("the game is already running on the data folder {}. Close the other copy, then start again.",
                        folder.string());
        return false;
    }
    FolderLock() = descriptor;
    return true;
}

// Closing the descriptor releases the lock. Storing -1 makes a second call do nothing, which the
// failure paths in Start rely on: they unlock, and ~Game unlocks again when the half-built game is
// destroyed on return.
void UnlockFolder() {
    if (FolderLock() < 0) return;
    ::close(FolderLock());
    FolderLock() = -1;
}

/// The log of the session before is kept beside the new one, so that a
/// game that crashed still has its log after the next start.
void KeepPreviousLog(const fs::path& log) {
    std::error_code ignored;
    // A missing or empty log is passed over, so it cannot replace a kept log that has content.
    if (!fs::exists(log, ignored) || fs::file_size(log, ignored) == 0) return;
    fs::path previous = log;
    previous.replace_extension(".previous.log");
    fs::rename(log, previous, ignored);
}

}  // namespace

bool PrepareDevice(LaunchOptions& options, std::string& error) {
    // The default is written back into the caller's options, so the log, the store and the
    // built-in back-end share one folder.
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
    // The lock comes before the log and the store are touched; otherwise a second copy would
    // rename the log of the running game. From here on, every failure has to unlock.
    if (!LockFolder(options.dataDir, error)) return false;
    fs::path logPath = options.dataDir / "brackenspire.log";
    KeepPreviousLog(logPath);
    if (!eng::Log::OpenFile(logPath.string())) {
        error = fmt::format("the log {} cannot be written", logPath.string());
        UnlockFolder();
        return false;
    }
    const fs::path storePath = StorePath(options.dataDir, options.server);
    std::error_code ignored;
    // A missing store beside an existing sign-in id file is noted as Missing. Without the id file,
    // as on a first start, nothing was lost and it is noted as Intact.
    const bool storeMissing =
        !fs::exists(storePath, ignored) && fs::exists(options.dataDir / Platform::LocalSignInService::IdFile, ignored);
    auto store = eng::KeyValueStore::Open(storePath.string());
    if (!store) {
        error = fmt::format(
            "the game's save in {} cannot be written. The disk may be full: free some space, then start again.",
            options.dataDir.string());
        UnlockFolder();
        return false;
    }
    using Data::LocalSaves;
    if (!store->SetAsidePath().empty())
        LocalSaves::NoteStoreFound(LocalSaves::Found::Damaged, store->SetAsidePath().filename().string());
    else
        LocalSaves::NoteStoreFound(storeMissing ? LocalSaves::Found::Missing : LocalSaves::Found::Intact);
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
        UnlockFolder();
        return nullptr;
    }
    if (!game->ConnectBackEnd(options, error)) {
        eng::DeviceStore::Uninstall();
        UnlockFolder();
        return nullptr;
    }
    Vantorel::SOVantorelPlayer::QuitApplication = [window = game->window_.get()] { window->RequestQuit(); };
    eng::Audio::Start(options.window.mode == eng::WindowOptions::Mode::Headless);
    // Without a window nobody is there to read a page: links are only noted.
    if (options.window.mode == eng::WindowOptions::Mode::Headless) Platform::DeviceServices::SetLinkOpener({});
    eng::LogInfo("Brackenspire starts; data in {}", options.dataDir.string());
    eng::Runtime::LoadScene(options.firstScene);
    // Moved last, because the calls above still read options.
    game->options_ = std::move(options);
    return game;
}

// Defined here, where vantorel::Server is a complete type: the header only declares it, and
// unique_ptr needs the full type to destroy it.
Game::Game() = default;

bool Game::ConnectBackEnd(const LaunchOptions& options, std::string& error) {
    Platform::DeviceServices::SetDataFolder(options.dataDir);
    Vantorel::ConnectionData connection;
    if (options.server.empty()) {
        // The built-in back-end: loopback, a free port, a fresh token each start.
        server_ = std::make_unique<vantorel::Server>();
        // Clock and seed are set before Start, so they hold from the first request. Port 0 lets
        // the system pick a free port, and Start returns the address to connect to.
        server_->ShiftClock(options.backEndClockShift);
        if (options.backEndSeed) server_->SeedDraws(*options.backEndSeed);
        connection.token = vantorel::Server::MakeToken();
        try {
            connection.baseUrl = server_->Start(options.dataDir / "server", 0, connection.token);
            if (const fs::path aside = server_->SetAsideStore(); !aside.empty())
                eng::LogWarning("The built-in back-end's store was damaged; it was set aside as {}", aside.string());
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

void Game::ShiftBackEndClock(std::chrono::seconds by) {
    if (server_) server_->ShiftClock(by);
}

void Game::SeedBackEndDraws(std::uint64_t seed) {
    if (server_) server_->SeedDraws(seed);
}

// Scenes go first, while sound, back-end and store are still there for them. The lock goes last,
// so another copy cannot open the store before this one has let go of it. The window outlives this
// body, since members are destroyed after it.
Game::~Game() {
    eng::Runtime::Shutdown();
    eng::Audio::Shutdown();
    if (server_) server_->Stop();
    eng::DeviceStore::Uninstall();
    UnlockFolder();
}

}  // namespace Brackenspire::Boot
