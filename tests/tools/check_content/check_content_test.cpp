/*
 * Runs the content checker as a child process on fixture folders and looks for its messages in the
 * captured output. RunTool() gives back status and text together, and the tests print the text
 * when a check fails.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// The status is the raw value from pclose, so it is only compared with 0; -1 means that no process
// was started.
struct ToolRun {
    int status;
    std::string output;
};

// Errors are merged into the output. In a chain joined by && the redirection covers the last
// command only.
ToolRun RunTool(const std::string& command) {
    ToolRun run{-1, {}};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    run.status = pclose(pipe);
    return run;
}

// One run has to report the problems of all three files, so the checker may not stop at the first.
// Where the JSON can be read, the path inside it follows the file name.
TEST(CheckContent, NamesTheFileAndThePlaceOfEachProblem) {
    ToolRun run = RunTool(std::string(CHECK_CONTENT) + " " + FIXTURES "/bad_content");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("broken.json: /class: unknown class \"NoSuchAssetClass\""), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("truncated.json: malformed JSON"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("unknown_component.json: /children/Child/components/NoSuchComponent: unknown class"),
              std::string::npos)
        << run.output;
}

TEST(CheckContent, ChecksTheShopListsSlotsAgainstTheBackEndsOffers) {
    ToolRun run = RunTool(std::string(CHECK_CONTENT) + " " + FIXTURES "/shop_slots");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("data/shop/gold: 2 slots, but the back-end's list \"gold\" offers 3"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("data/shop/supplies: the back-end has no list \"supplies\""), std::string::npos)
        << run.output;
    // The daily deals are the timed one and `slots` of the pool: three, as the list has.
    EXPECT_EQ(run.output.find("data/shop/daily"), std::string::npos) << run.output;
}

// The folder is removed first, so files of an earlier run cannot satisfy the checks and the tool
// has to create it. Each schema is named after its class, and this one forbids keys the class does
// not have.
TEST(CheckContent, WritesASchemaForEachContentClass) {
    const std::string dir = ::testing::TempDir() + "check-content-schemas";
    ToolRun run = RunTool("rm -rf " + dir + " && " + std::string(CHECK_CONTENT) + " --schema " + dir);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("schemas written"), std::string::npos) << run.output;
    ToolRun login = RunTool("cat " + dir + "/SOLoginManager.schema.json");
    EXPECT_NE(login.output.find("\"const\": \"SOLoginManager\""), std::string::npos) << login.output;
    EXPECT_NE(login.output.find("\"errorTitle\""), std::string::npos) << login.output;
    EXPECT_NE(login.output.find("\"additionalProperties\": false"), std::string::npos) << login.output;
    RunTool("rm -rf " + dir);
}

TEST(CheckContent, RefusesUnknownOptionsAndMissingFolders) {
    EXPECT_NE(RunTool(std::string(CHECK_CONTENT) + " --frobnicate").status, 0);
    ToolRun missing = RunTool(std::string(CHECK_CONTENT) + " /nonexistent-content-folder");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.output.find("is no folder"), std::string::npos);
}

}  // namespace
