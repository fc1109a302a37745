/*
 * Gathers a textual description of the host and offers it to the save format. Update overwrites
 * all nine fields, taking them from system calls, /proc/cpuinfo, the environment and
 * OnlineLocalization, or from fixed texts. The schema passes each field through NullableText,
 * which writes it but ignores stored input, so a record's values come from Update or from a copy.
 */
#include "game/data/user/device_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <fmt/format.h>

#include "game/common/online_localization.h"

namespace Brackenspire::Data::User {

namespace {

/// An empty text is written as null: the record has not been filled yet.
struct NullableText {
    // Deliberately leaves the field untouched: the stored text describes the device of the last
    // save, not the one running now.
    static void Read(const eng::JsonIn&, std::string&, eng::LoadContext&) {}
    static void Write(eng::JsonOut out, const std::string& v) {
        if (v.empty())
            out.Null();
        else
            out.String(v);
    }
    static void Copy(const std::string& from, std::string& to, const eng::CopyContext&) { to = from; }
};

std::string ProcessorName() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    // The first match is enough, as the file repeats the line for each logical processor. Skipping
    // two characters drops the colon and the blank after it.
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.starts_with("model name"))
            if (auto colon = line.find(':'); colon != std::string::npos) return line.substr(colon + 2);
    // Reached when the file cannot be opened or has no such line, as on some processor
    // architectures.
    return "Unknown";
}

}  // namespace

void DeviceInfo::Update() {
    utsname system{};
    if (uname(&system) == 0) {
        operatingSystem = fmt::format("{} {}", system.sysname, system.release);
        deviceModel = system.machine;
    } else {
        operatingSystem = deviceModel = "Unknown";
    }
    // The picture is laid out at 1080 x 1920 and scaled to the window.
    resolution = "1080 x 1920";
    processor = ProcessorName();
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    // Dividing by 1024 before multiplying keeps the intermediate product small: 4194304 pages of
    // 4096 bytes give 4096 * 4096 / 1024 = 16384MB. A failed sysconf returns -1 and ends up as
    // 0MB.
    memorySize = fmt::format("{}MB", pages > 0 && pageSize > 0 ? pages / 1024 * pageSize / 1024 : 0);
    const char* language = std::getenv("LANG");
    // getenv returns null for an unset variable, so the pointer is tested before its first
    // character is read.
    systemLanguage = language && *language && std::string(language) != "C" ? "English" : "Unknown";
    connectionType = "LocalAreaNetwork";
    ip = Drovenix::OnlineLocalization::Ip();
    country = Drovenix::OnlineLocalization::Country();
}

void DeviceInfo::Describe(eng::Schema<DeviceInfo>& schema) {
    schema.FieldAs<NullableText>("OperatingSystem", &DeviceInfo::operatingSystem)
        .FieldAs<NullableText>("DeviceModel", &DeviceInfo::deviceModel)
        .FieldAs<NullableText>("Resolution", &DeviceInfo::resolution)
        .FieldAs<NullableText>("Processor", &DeviceInfo::processor)
        .FieldAs<NullableText>("MemorySize", &DeviceInfo::memorySize)
        .FieldAs<NullableText>("SystemLanguage", &DeviceInfo::systemLanguage)
        .FieldAs<NullableText>("ConnectionType", &DeviceInfo::connectionType)
        .FieldAs<NullableText>("IP", &DeviceInfo::ip)
        .FieldAs<NullableText>("Country", &DeviceInfo::country);
}

}  // namespace Brackenspire::Data::User
