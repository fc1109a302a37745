#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

/// Runs the tool on a script written to a file of its own, on the fixture scene.
Outcome Play(const std::string& script, const std::string& options = "--scene Touches",
             const std::string& folder = ".") {
    auto file = std::filesystem::temp_directory_path() /
                ("playtest-run-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".play");
    std::ofstream(file) << script;
    // The tool draws; under the sanitizers its leaks go unreported, as for every program the tests start (the
    // software GL driver is unloaded before the report and leaves allocations that cannot be told from ours).
    setenv("ASAN_OPTIONS", "detect_leaks=0:halt_on_error=1:exitcode=1", 0);
    std::string command = "cd " + folder + " && " + std::string(PLAYTEST) + " --content " + FIXTURES + " " + options +
                          " " + file.string() + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 512> buffer;
    while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        outcome.output.append(buffer.data(), read);
    int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove(file);
    return outcome;
}

void ExpectFailureAt(const Outcome& outcome, int line, const std::string& says) {
    EXPECT_NE(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find(".play:" + std::to_string(line) + ":"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find(says), std::string::npos) << outcome.output;
}

TEST(PlaytestRun, APassingScriptExitsCleanly) {
    Outcome outcome = Play("until scene Touches\ntap Open\ntap 540 560\nexpect buttons.length == 2\n");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
}

// A script run by hand from the checkout puts its pictures under the build's play folder, not among the sources.
TEST(PlaytestRun, PicturesOfAScriptRunFromTheCheckoutGoUnderTheBuild) {
    namespace fs = std::filesystem;
    const std::string folder = "picture-place-" + std::to_string(::getpid());
    const fs::path build = fs::path(PLAYTEST).parent_path().parent_path();
    Outcome outcome = Play("until scene Touches\nscreenshot " + folder + "/shot.png\n", "--scene Touches", SOURCE_DIR);
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_TRUE(fs::exists(build / "play" / folder / "shot.png"));
    EXPECT_FALSE(fs::exists(fs::path(SOURCE_DIR) / folder));
    fs::remove_all(build / "play" / folder);
    fs::remove_all(fs::path(SOURCE_DIR) / folder);
}

TEST(PlaytestRun, FailedCommandsNameTheirLine) {
    struct Case {
        const char* script;
        int line;
        const char* says;
    } cases[] = {
        {"wait 1\n\n# nothing\nfrobnicate 2\n", 4, "unknown command 'frobnicate'"},
        {"wait 1\ndrag 1 2 3\n", 2, "write it as: drag X1 Y1 X2 Y2 SECONDS"},
        {"until scene Touches\ntap Secret\n", 2, "'Secret' is hidden"},
        {"until scene Touches\ntap Under\n", 2, "'Under' is covered by Canvas/Cover"},
        {"until scene Touches\ntap Nowhere\n", 2, "'Nowhere' is not on screen"},
        {"until scene Touches\nexpect scene == \"Shop\"\n", 2, "scene is \"Touches\", not == \"Shop\""},
        {"wait 1\nuntil popup Settings\n", 2, "the popup Settings did not come within 60 simulated seconds"},
    };
    for (const Case& c : cases) ExpectFailureAt(Play(c.script), c.line, c.says);
}

TEST(PlaytestRun, AnErrorInTheLogFailsTheLineUnlessAllowed) {
    ExpectFailureAt(Play("wait 1\n", "--scene Missing"), 1, "error in the log: loading scene Missing");
    Outcome allowed = Play("allow \"loading scene Missing\"\nwait 1\n", "--scene Missing");
    EXPECT_EQ(allowed.status, 0) << allowed.output;
}

}  // namespace
