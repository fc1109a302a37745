/*
 * Kills child processes in several ways and checks what the crash reporter leaves on disk. The
 * child calls Start with the data folder and then dies; the parent reads the .txt reports below
 * that folder and can call FileWaiting to play the next start. The folder is all that passes
 * between the two, so both must arrive at the same path.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/core/log.h"
#include "platform/crash_reports.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

/// A data folder of its own; each crash happens in a child process, as
/// death tests run, and the parent reads what it left.
class CrashReporting : public ::testing::Test {
protected:
    void SetUp() override {
        // In this style GoogleTest runs the test binary again for each death test instead of
        // carrying on in a plain fork, so the child goes through SetUp itself.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // Named by the test, not the process: a death test's child runs this too.
        folder = fs::temp_directory_path() /
                 ("crash-reports-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The child clears the folder too, but before it reaches Start, so the report it writes
        // afterwards survives for the parent.
        fs::remove_all(folder);
        fs::create_directories(folder);
        eng::Log::OnMessage.Add(this, [this](eng::LogLevel level, std::string_view message) {
            if (level == eng::LogLevel::Warning) warnings.emplace_back(message);
        });
    }
    // The listener captures this fixture, which is destroyed after the test, so it has to come off
    // the static event.
    void TearDown() override {
        eng::Log::OnMessage.RemoveAll(this);
        fs::remove_all(folder);
    }
    std::vector<fs::path> Reports() const {
        std::vector<fs::path> found;
        // Iterating a folder that does not exist would throw; here it counts as no reports.
        if (fs::is_directory(folder / CrashReports::Folder))
            for (const auto& entry : fs::directory_iterator(folder / CrashReports::Folder))
                if (entry.path().extension() == ".txt") found.push_back(entry.path());
        return found;
    }
    static std::string Read(const fs::path& file) {
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        return text.str();
    }

    fs::path folder;
    std::vector<std::string> warnings;
};

TEST_F(CrashReporting, AFatalSignalLeavesAReportThatTheNextStartTellsOfAndFilesOnce) {
    // The process must still die of the signal itself: a reporter that wrote its file and then
    // exited normally would fail here. The empty pattern accepts any error output.
    EXPECT_EXIT(
        {
            CrashReports::Start(folder, "2.3.4");
            CrashReports::NoteScene("Run");
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");

    const std::vector<fs::path> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = Read(reports[0]);
    EXPECT_NE(report.find("what: SIGSEGV"), std::string::npos) << report;
    EXPECT_NE(report.find("version: 2.3.4"), std::string::npos) << report;
    EXPECT_NE(report.find("scene: Run"), std::string::npos) << report;
    const std::size_t stack = report.find("stack:\n");
    ASSERT_NE(stack, std::string::npos);
    // The heading with its line break is 7 characters, so at least 14 more must follow it.
    EXPECT_GT(report.size(), stack + 20) << "the stack has no frames";

    // The next start.
    EXPECT_EQ(CrashReports::FileWaiting(folder).size(), 1u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("waiting"), std::string::npos);
    EXPECT_NE(warnings[0].find(reports[0].filename().string()), std::string::npos);
    EXPECT_NE(Read(folder / CrashReports::Outbox).find("SIGSEGV"), std::string::npos);
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(CrashReports::FileWaiting(folder).empty()) << "told twice";
}

TEST_F(CrashReporting, AnExceptionNobodyCaughtIsReportedOnceWithItsWords) {
    // The throw happens on a thread of its own, where GoogleTest has no handler around it, so it
    // ends in std::terminate and the abort signal.
    EXPECT_EXIT(
        {
            CrashReports::Start(folder, "2.3.4");
            std::thread([] { throw std::runtime_error("the reactor ran dry"); }).join();
        },
        ::testing::KilledBySignal(SIGABRT), "");

    const std::vector<fs::path> reports = Reports();
    ASSERT_EQ(reports.size(), 1u) << "the abort that follows must not write a second report";
    const std::string report = Read(reports[0]);
    EXPECT_NE(report.find("what: uncaught exception: the reactor ran dry"), std::string::npos) << report;
    // The child never called NoteScene, and the report says so instead of leaving the field blank.
    EXPECT_NE(report.find("scene: (none yet)"), std::string::npos) << report;
}

TEST_F(CrashReporting, StoppedReportingLeavesNothing) {
    // Stopping must not swallow the signal: the child still dies of it, only without a report.
    EXPECT_EXIT(
        {
            CrashReports::Start(folder, "2.3.4");
            CrashReports::Stop();
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
}  // namespace Platform
