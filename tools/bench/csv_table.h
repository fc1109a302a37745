#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

/// `--benchmark_format=csv`: one row per run, with a column for every counter
/// that any benchmark reports (empty where a run has none). The rows wait for
/// the last benchmark, since the header can only be written once every
/// counter's name is known.
class CsvTable final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    /// Takes `--benchmark_format=csv` out of the arguments; true when it was there.
    static bool Asked(int& argc, char** argv);

private:
    std::vector<Run> runs_;
    std::vector<std::string> counters_;
};

}  // namespace bench
