#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

/// One event for the attribution service: its token and, in order, the
/// callback parameters that go with it.
class AttributionEvent final {
public:
    explicit AttributionEvent(std::string token) : token_(std::move(token)) {}
    void AddCallbackParameter(std::string key, std::string value) {
        parameters_.emplace_back(std::move(key), std::move(value));
    }
    const std::string& Token() const { return token_; }
    const std::vector<std::pair<std::string, std::string>>& Parameters() const { return parameters_; }

private:
    std::string token_;
    std::vector<std::pair<std::string, std::string>> parameters_;
};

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
    /// Adds an event line to attribution.log: the token, then its
    /// parameters as one JSON object.
    static bool TrackEvent(const AttributionEvent& event);
    /// This device's identifier: made once and kept in the data folder
    /// (`DeviceIdFile`); a process without a data folder has one of its own.
    static const std::string& DeviceId();
    static constexpr const char* DeviceIdFile = "device-id";
    /// The operating system's name, as the stores name platforms.
    static std::string_view PlatformName();
    static bool Vibrate(int milliseconds);
    /// Vibrations asked for since the start.
    static int Vibrations();
    /// Hands a web address (http or https only) to the desktop's own opener,
    /// run as a program without a shell, and notes it in links.log; false
    /// when the address is no web address or the opener cannot be started.
    static bool OpenLink(std::string_view address);
    /// What opens a link; by default the desktop's opener. A game without a
    /// window (the playtest, tests) sets none: links are only noted.
    using LinkOpener = std::function<bool(const std::string& address)>;
    static void SetLinkOpener(LinkOpener opener);
    static bool StartPerformanceTuning();

    /// From a test: every service fails until cleared.
    static void SetFailing(bool failing);
};

}  // namespace Platform
