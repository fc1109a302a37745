/*
 * Runs the benchmark program as a child process and checks the shape of its CSV output. Lines()
 * collects the rows and the test compares the header and the ends of both rows.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The status is set only once the command has run; if the pipe cannot be opened, the caller's
// starting value stays. Text is joined before it is split, so rows longer than the buffer stay
// whole.
std::vector<std::string> Lines(const std::string& command, int& status) {
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return lines;
    std::array<char, 512> buffer{};
    std::string text;
    while (fgets(buffer.data(), buffer.size(), pipe)) text += buffer.data();
    status = pclose(pipe);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A benchmark without counters beside one with them: each row has a cell for every counter's column.
TEST(BenchCsv, EveryRunHasACellForEachCounterOfAnyRun) {
    int status = -1;
    const auto lines = Lines(std::string(BENCH) +
                                 " --benchmark_format=csv --benchmark_min_time=0.01"
                                 " --benchmark_filter='^(MovementPass/600|EquipmentScreenOpen/300)$' 2>/dev/null",
                             status);
    ASSERT_EQ(status, 0);
    // One header and two runs; the indexing below relies on this.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "name,iterations,real_time,cpu_time,time_unit,label,error_message,\"pieces\"");
    EXPECT_EQ(lines[1].rfind("\"MovementPass/600\",", 0), 0u) << lines[1];
    EXPECT_EQ(lines[1].back(), ',') << lines[1];
    EXPECT_EQ(lines[2].rfind("\"EquipmentScreenOpen/300\",", 0), 0u) << lines[2];
    EXPECT_TRUE(lines[2].ends_with(",300")) << lines[2];
}

}  // namespace
