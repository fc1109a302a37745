#include "platform/device_services.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/date_time.h"
#include "engine/core/json_io.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "platform/crash_reports.h"

namespace Platform {

namespace {

struct State {
    std::filesystem::path folder;
    bool failing = false;
    bool crashReports = false;
    int vibrations = 0;
    std::string deviceId;
};

State& Services() {
    static State state;
    return state;
}

bool AppendLine(const char* file, std::string_view line) {
    State& state = Services();
    if (state.failing || state.folder.empty()) return false;
    std::ofstream out(state.folder / file, std::ios::app);
    out << eng::DateTime::UtcNow().ToIsoString() << ' ' << line << '\n';
    return static_cast<bool>(out);
}

}  // namespace

void DeviceServices::SetDataFolder(std::filesystem::path folder) {
    Services().folder = std::move(folder);
    Services().deviceId.clear();
}

const std::filesystem::path& DeviceServices::DataFolder() { return Services().folder; }

void DeviceServices::SetFailing(bool failing) { Services().failing = failing; }

bool DeviceServices::StartCrashReports(std::string_view version) {
    State& state = Services();
    state.crashReports = false;
    if (state.failing || state.folder.empty()) return false;
    CrashReports::FileWaiting(state.folder);
    state.crashReports = CrashReports::Start(state.folder, version);
    if (!state.crashReports) return false;
    eng::LogInfo("Crash reports: a crash leaves its report in {} of the data folder", CrashReports::Folder);
    // A report names the scene it died in; the scene is noted once a frame.
    static const bool noted = [] {
        eng::Runtime::Hook(eng::Phase::AfterDestroy, [] { CrashReports::NoteScene(eng::Runtime::Active().Name()); });
        return true;
    }();
    (void)noted;
    return true;
}

bool DeviceServices::ReportCrash(std::string_view message) {
    return Services().crashReports && AppendLine("crash-reports.log", message);
}

bool DeviceServices::TrackEvent(const AttributionEvent& event) {
    eng::JsonDocument parameters;
    eng::JsonOut out = parameters.Writer();
    out.EmptyObject();
    for (const auto& [key, value] : event.Parameters()) out.Member(key).String(value);
    return AppendLine("attribution.log", event.Token() + " " + parameters.Dump());
}

namespace {

/// An id is what this device wrote: printable ASCII on one line. Anything
/// else (a torn write, bytes of another file) would reach the back-end and
/// the analytics as text that no JSON may hold.
bool ReadableId(std::string_view id) {
    return !id.empty() && id.size() <= 128 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c <= '~'; });
}

std::string NewDeviceId() {
    // Not the game's seeded stream: a device's id must not shift a seeded run.
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device entropy;
    std::string id;
    for (int i = 0; i < 32; ++i) id += digits[entropy() % 16];
    return id;
}

// Written beside and renamed into place, so that a kill leaves no half of it.
void KeepId(const std::filesystem::path& file, const std::string& id) {
    std::filesystem::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        out << id << '\n';
        if (!out.flush()) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            eng::LogWarning("Device id: {} cannot be written; the id is kept in memory until the game ends",
                            file.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, file, error);
    if (error) eng::LogWarning("Device id: {} cannot be replaced: {}", file.string(), error.message());
}

}  // namespace

const std::string& DeviceServices::DeviceId() {
    State& state = Services();
    if (!state.deviceId.empty()) return state.deviceId;
    const std::filesystem::path file = state.folder.empty() ? std::filesystem::path{} : state.folder / DeviceIdFile;
    std::error_code missing;
    if (!file.empty() && std::filesystem::exists(file, missing)) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        std::getline(in, line);
        if (ReadableId(line)) {
            state.deviceId = std::move(line);
            return state.deviceId;
        }
        const std::filesystem::path aside = eng::KeyValueStore::SetAside(file);
        eng::LogWarning("Device id: {} is damaged; it is kept as {} and this device gets a new id", file.string(),
                        aside.empty() ? std::string("(it could not be moved)") : aside.filename().string());
    }
    state.deviceId = NewDeviceId();
    if (!file.empty()) KeepId(file, state.deviceId);
    return state.deviceId;
}

std::string_view DeviceServices::PlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

namespace {

bool WebAddress(std::string_view address) {
    const bool web = address.starts_with("https://") || address.starts_with("http://");
    return web && std::none_of(address.begin(), address.end(),
                               [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

/// The desktop's opener as its own program: the address is one argument,
/// never text for a shell. Its exit is not waited for; it is reaped in the
/// background.
bool SpawnOpener(const std::string& address) {
    char opener[] = "xdg-open";
    std::string argument = address;
    char* argv[] = {opener, argument.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, opener, nullptr, nullptr, argv, environ) != 0) return false;
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
    return true;
}

DeviceServices::LinkOpener& Opener() {
    static DeviceServices::LinkOpener opener = SpawnOpener;
    return opener;
}

}  // namespace

void DeviceServices::SetLinkOpener(LinkOpener opener) { Opener() = std::move(opener); }

bool DeviceServices::OpenLink(std::string_view address) {
    if (!WebAddress(address)) {
        eng::LogWarning("Links: \"{}\" is no web address and is not opened", address);
        return false;
    }
    AppendLine("links.log", address);
    if (!Opener()) return true;
    if (Opener()(std::string(address))) return true;
    eng::LogWarning("Links: the desktop cannot open {}", address);
    return false;
}

// Blows come many a second in a fight: the log tells once that the device
// shakes, not every shake, so that it stays readable for a bug report.
bool DeviceServices::Vibrate(int milliseconds) {
    State& state = Services();
    if (state.failing) return false;
    if (state.vibrations++ == 0)
        eng::LogInfo("Vibration: {} ms (this device has no motor; later ones are counted, not logged)", milliseconds);
    return true;
}

int DeviceServices::Vibrations() { return Services().vibrations; }

bool DeviceServices::StartPerformanceTuning() {
    if (Services().failing) return false;
    eng::LogInfo("Performance tuning: no tuning service on this device; frame times stay local");
    return true;
}

}  // namespace Platform
