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
        const std::string portText = std::to_string(port), data = (folder / "server").string();
        ::setenv("VANTOREL_TOKEN", "a-token-of-our-own", 1);
        const char* argv[] = {SERVER_PROGRAM, "--data-dir", data.c_str(), "--port", portText.c_str(), nullptr};
        ASSERT_EQ(::posix_spawn(&server, SERVER_PROGRAM, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
        ::unsetenv("VANTOREL_TOKEN");
        for (int i = 0; i < 500 && !Listening(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(Listening());
    }
    void TearDown() override {
        if (server > 0) {
            ::kill(server, SIGTERM);
            ::waitpid(server, nullptr, 0);
        }
        fs::remove_all(folder);
    }

    /// Runs a script in the game against the server; the program's exit code.
    int Play(const std::string& token, const std::string& script) {
        const fs::path file = folder / "script.play";
        std::ofstream(file) << script;
        const std::string command = "VANTOREL_TOKEN=" + token + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                    PLAYTEST_PROGRAM + " --server http://127.0.0.1:" + std::to_string(port) +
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
}

TEST_F(SeparateServer, AWrongTokenStopsTheFirstStepBehindItsPopup) {
    const std::string script = "allow \"401\"\nuntil popup GenericPopup\nexpect buttons.length == 2\n";
    EXPECT_EQ(Play("not-the-token", script), 0) << PlayLog();
}

}  // namespace
