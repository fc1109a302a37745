#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// `vantorel-server` started on its own with a token in its environment, and
/// the game pointed at it with `--server` and the same variable.
class SeparateServer : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("separate-server-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        port = FreePort();
        StartServer();
    }
    void TearDown() override {
        StopServer();
        fs::remove_all(folder);
    }
    void StartServer() {
        const std::string portText = std::to_string(port), data = (folder / "server").string();
        ::setenv("VANTOREL_TOKEN", "a-token-of-our-own", 1);
        const char* argv[] = {SERVER_PROGRAM, "--data-dir", data.c_str(), "--port", portText.c_str(), nullptr};
        ASSERT_EQ(::posix_spawn(&server, SERVER_PROGRAM, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        ::unsetenv("VANTOREL_TOKEN");
        for (int i = 0; i < 500 && !Listening(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(Listening());
    }
    void StopServer() {
        if (server <= 0) return;
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
        server = 0;
    }

    /// Runs a script in the game against the server (or whatever listens on
    /// `at`); the program's exit code.
    int Play(const std::string& token, const std::string& script, int at = 0) {
        const fs::path file = folder / "script.play";
        std::ofstream(file) << script;
        const std::string command = "VANTOREL_TOKEN=" + token + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                    PLAYTEST_PROGRAM + " --server http://127.0.0.1:" + std::to_string(at ? at : port) +
                                    " --data-dir " + (folder / "game").string() + " " + file.string() + " > " +
                                    (folder / "play.log").string() + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string PlayLog() const {
        std::ifstream in(folder / "play.log");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static int FreePort() {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), size);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(probe);
        return ntohs(address.sin_port);
    }
    bool Listening() const {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        const bool up = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(probe);
        return up;
    }

    fs::path folder;
    int port = 0;
    pid_t server = 0;
};

TEST_F(SeparateServer, TheGameSignsInWithTheTokenFromItsEnvironmentAndComesBackAsTheSamePlayer) {
    ASSERT_EQ(
        Play("a-token-of-our-own", "until scene Intro\nuntil text \"Tap to head out\"\ntap GoOn\nuntil scene Levels\n"),
        0)
        << PlayLog();
    // The same device and back-end: no longer new, straight to the menu.
    ASSERT_EQ(Play("a-token-of-our-own", "until scene MainMenu\n"), 0) << PlayLog();
    std::ifstream log(folder / "game" / "brackenspire.log");
    const std::string written{std::istreambuf_iterator<char>(log), {}};
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(written.find("a-token-of-our-own"), std::string::npos);
    EXPECT_EQ(written.find("<color"), std::string::npos) << "the log holds plain words";
    // The first session's log is kept beside the second's, as a crashed one would need.
    std::ifstream previous(folder / "game" / "brackenspire.previous.log");
    const std::string before{std::istreambuf_iterator<char>(previous), {}};
    EXPECT_NE(before.find("Brackenspire starts"), std::string::npos);
    EXPECT_NE(before.find("a new player id"), std::string::npos) << "it is the first session's";
}

// Only whoever runs the server marks a tester; the running game can't.
TEST_F(SeparateServer, TheOperatorMarksATesterByIdAndIsToldWhenThereIsNoSuchPlayer) {
    ASSERT_EQ(Play("a-token-of-our-own", "until scene Intro\nquit\n"), 0) << PlayLog();
    StopServer();
    const auto run = [&](const std::string& options) {
        const std::string command = "VANTOREL_TOKEN=a-token-of-our-own " + std::string(SERVER_PROGRAM) +
                                    " --data-dir " + (folder / "server").string() + " " + options + " > " +
                                    (folder / "operator.log").string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(folder / "operator.log");
        return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                              std::string{std::istreambuf_iterator<char>(in), {}});
    };
    const auto [marked, markedSays] = run("--mark-tester 1");
    EXPECT_EQ(marked, 0) << markedSays;
    EXPECT_NE(markedSays.find("player 1 is now a tester"), std::string::npos) << markedSays;
    const auto [missing, missingSays] = run("--mark-tester 7");
    EXPECT_EQ(missing, 1);
    EXPECT_NE(missingSays.find("there is no player 7"), std::string::npos) << missingSays;
    const auto [unmarked, unmarkedSays] = run("--unmark-tester 1");
    EXPECT_EQ(unmarked, 0) << unmarkedSays;
}

// A server of its own that forgets every player (its store wiped between two
// starts) gets the device's copy back as the save of the account it makes anew.
TEST_F(SeparateServer, AServerThatForgotThePlayerGetsTheDevicesCopyBack) {
    ASSERT_EQ(Play("a-token-of-our-own", "until scene Intro\nquit\n"), 0) << PlayLog();
    StopServer();
    fs::remove_all(folder / "server");
    StartServer();
    const std::string script =
        "until text \"The base had lost your survivor\"\ntap \"Continue\"\nuntil scene MainMenu\n"
        "expect profile.Wallet.Energy == 30\n";
    ASSERT_EQ(Play("a-token-of-our-own", script), 0) << PlayLog();
    // A third start finds the uploaded save at the server and is a returning player.
    fs::remove(folder / "game" / ("device-http___127_0_0_1_" + std::to_string(port) + ".sqlite"));
    ASSERT_EQ(
        Play("a-token-of-our-own", "until text \"This device had lost\"\ntap \"Continue\"\nuntil scene MainMenu\n"), 0)
        << PlayLog();
}

// A server that takes the connection and never says a word: each request
// gives up within seconds, and the step ends in its popup with try-again,
// in plain words; the transport's own text is only in the log.
TEST_F(SeparateServer, AStalledOrAbsentServerEndsTheStepInItsPopupWithTryAgain) {
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(::listen(silent, 16), 0);
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size);
    const std::string script =
        "allow \"ConnectionError\"\nallow \"UTC time\"\nuntil text \"taking too long\"\nstate\ntap \"OK\"\nuntil text "
        "\"Try again\"\n";
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(Play("a-token-of-our-own", script, ntohs(address.sin_port)), 0) << PlayLog();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(40));
    ::close(silent);

    const std::string refused =
        "allow \"ConnectionError\"\nallow \"UTC time\"\nuntil text \"can't be reached\"\nstate\ntap \"OK\"\nuntil text "
        "\"Try again\"\n";
    EXPECT_EQ(Play("a-token-of-our-own", refused, FreePort()), 0) << PlayLog();
    const std::string output = PlayLog();
    const std::size_t state = output.find("{\"scene\"");
    ASSERT_NE(state, std::string::npos) << output;
    const std::string shown = output.substr(state, output.find('\n', state) - state);
    EXPECT_EQ(shown.find("ConnectionError"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Failed to connect"), std::string::npos) << shown;
    std::ifstream log(folder / "game" / "brackenspire.log");
    const std::string written{std::istreambuf_iterator<char>(log), {}};
    EXPECT_NE(written.find("ConnectionError"), std::string::npos) << "the detail goes to the log";
}

// Two copies of the game on one data folder: the second says so and leaves,
// and the first one's log and saves are untouched by it.
TEST_F(SeparateServer, ASecondCopyOnTheSameDataFolderSaysSoAndExits) {
    const std::string data = (folder / "game").string();
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* argv[] = {GAME_PROGRAM, "--data-dir", data.c_str(), nullptr};
    pid_t first = 0;
    ASSERT_EQ(::posix_spawn(&first, GAME_PROGRAM, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    const fs::path log = folder / "game" / "brackenspire.log";
    auto logSays = [&](const std::string& words) {
        std::ifstream in(log);
        return std::string(std::istreambuf_iterator<char>(in), {}).find(words) != std::string::npos;
    };
    for (int i = 0; i < 1000 && !logSays("Sign-in:"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(logSays("Sign-in:"));

    const std::string second =
        std::string(GAME_PROGRAM) + " --data-dir " + data + " > " + (folder / "second.log").string() + " 2>&1";
    const int status = std::system(second.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    std::ifstream said(folder / "second.log");
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(said), {}).find("already running"), std::string::npos);
    EXPECT_TRUE(logSays("Sign-in:")) << "the first copy's log is its own";
    EXPECT_FALSE(fs::exists(folder / "game" / "brackenspire.previous.log"));

    ::kill(first, SIGTERM);
    int firstStatus = 0;
    ::waitpid(first, &firstStatus, 0);
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_AUDIODRIVER");
    // Once it has gone, the folder is free again.
    EXPECT_EQ(Play("a-token-of-our-own", "until scene Intro\n"), 0) << PlayLog();
}

TEST_F(SeparateServer, AWrongTokenStopsTheFirstStepBehindItsPopup) {
    const std::string script = "allow \"401\"\nuntil popup GenericPopup\nuntil text \"turned the request down\"\n";
    EXPECT_EQ(Play("not-the-token", script), 0) << PlayLog();
}

}  // namespace
