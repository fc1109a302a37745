#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

/// The services a phone would lend the game and that the desktop has no
/// counterpart for, each in a local form: crash reports and attribution
/// events are lines in files of the data folder, vibration and performance
/// tuning are lines in the log (vibration only its first). Each can be made to fail from a test; a
/// failure is reported to the caller, never thrown.
class DeviceServices final {
public:
    /// Where the files go; nothing is written before this is set.
    static void SetDataFolder(std::filesystem::path folder);
    /// Empty until set.
    static const std::filesystem::path& DataFolder();

    /// Starts crash reporting (see `CrashReports`) after filing the reports
    /// that earlier runs left; false when it is switched off or failing.
    static bool StartCrashReports(std::string_view version);
    /// Adds a report line to crash-reports.log.
    static bool ReportCrash(std::string_view message);
    /// Adds an event line to attribution.log.
    static bool TrackEvent(std::string_view token);
    static bool Vibrate(int milliseconds);
    /// Vibrations asked for since the start.
    static int Vibrations();
    /// Hands an address to the system browser; here, a line in links.log.
    static bool OpenLink(std::string_view address);
    static bool StartPerformanceTuning();

    /// From a test: every service fails until cleared.
    static void SetFailing(bool failing);
};

}  // namespace Platform
