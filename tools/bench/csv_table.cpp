/*
 * Gathers benchmark results and writes them as a single CSV table once everything has run.
 * ReportRuns stores the runs and notes counter names in the order they first turn up; Finalize
 * makes the header and the rows from both, so it must come after the last ReportRuns. The context
 * goes to the error stream, which keeps it out of the table. Asked works apart from this, on the
 * command line alone.
 */
#include "csv_table.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace bench {

namespace {

/// A text cell, quoted, its quotes doubled.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

bool CsvTable::ReportContext(const Context& context) {
    PrintBasicContext(&GetErrorStream(), context);
    return true;
}

void CsvTable::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        for (const auto& [name, value] : run.counters)
            if (std::find(counters_.begin(), counters_.end(), name) == counters_.end()) counters_.push_back(name);
        runs_.push_back(run);
    }
}

void CsvTable::Finalize() {
    std::ostream& out = GetOutputStream();
    out << "name,iterations,real_time,cpu_time,time_unit,label,error_message";
    for (const auto& name : counters_) out << ',' << Quoted(name);
    out << '\n';
    for (const Run& run : runs_) {
        out << Quoted(run.benchmark_name()) << ',';
        // A failed run leaves iterations, both times and the unit empty: three commas here keep
        // the label in column six and the error in column seven.
        if (!run.error_occurred)
            out << run.iterations << ',' << run.GetAdjustedRealTime() << ',' << run.GetAdjustedCPUTime() << ','
                << benchmark::GetTimeUnitString(run.time_unit);
        else
            out << ",,,";
        out << ',' << (run.report_label.empty() ? "" : Quoted(run.report_label)) << ','
            << (run.error_occurred ? Quoted(run.error_message) : "");
        for (const auto& name : counters_) {
            out << ',';
            if (auto found = run.counters.find(name); found != run.counters.end()) out << found->second.value;
        }
        out << '\n';
    }
}

bool CsvTable::Asked(int& argc, char** argv) {
    bool asked = false;
    // Starts at 1 so that the program's name stays. As kept never passes i, no argument is
    // overwritten before it has been read.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--benchmark_format=csv") == 0)
            asked = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return asked;
}

}  // namespace bench
