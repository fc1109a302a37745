#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace Platform {

/// The device's crash-report service. Once started, a fatal signal or an
/// exception that nobody caught leaves a report in the data folder's
/// `crash-reports/` (what happened, where, the stack, the version and the
/// scene) before the program dies as it would have. The next start tells of
/// each report that is waiting and files it in `crash-reports.log`.
class CrashReports final {
public:
    static constexpr const char* Folder = "crash-reports";
    static constexpr const char* Outbox = "crash-reports.log";

    /// Catches from now on; false when `dataFolder` is empty or can't hold reports.
    static bool Start(const std::filesystem::path& dataFolder, std::string_view version);
    /// Lets fatal signals and uncaught exceptions go as before.
    static void Stop();
    /// The scene a report names; kept until the next call. Cheap: call it each frame.
    static void NoteScene(std::string_view scene);

    /// Reports that earlier runs left: each is logged as waiting, its first
    /// line added to the outbox, and moved to `crash-reports/filed/`.
    static std::vector<std::filesystem::path> FileWaiting(const std::filesystem::path& dataFolder);
};

}  // namespace Platform
