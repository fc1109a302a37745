/*
 * Leaves a text report when the process dies from a fatal signal or an uncaught exception, and
 * files such reports on a later run. Start fills the fixed buffers and installs the handlers,
 * NoteScene keeps the scene name current, and both OnSignal and OnTerminate end in Write, which
 * reads only what was prepared. FileWaiting works apart from that shared state, on the folder
 * alone.
 */
#include "platform/crash_reports.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/date_time.h"
#include "engine/core/log.h"

namespace Platform {

namespace {

// What a report needs is kept in fixed buffers, ready before anything goes
// wrong: a signal handler may not allocate, lock or format.
struct Report {
    std::array<char, 4096> path{};
    std::array<char, 64> version{};
    std::array<char, 128> scene{};
    std::atomic<bool> armed{false};
    // Never cleared, not even by Stop, so the first failure owns the report and later ones can't
    // overwrite it.
    std::atomic_flag written = ATOMIC_FLAG_INIT;
    // What Stop puts back; meaningful only once Start has armed the report.
    std::terminate_handler previousTerminate = nullptr;
};

Report& State() {
    static Report report;
    return report;
}

constexpr std::array fatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Cuts text that doesn't fit and always ends it with a zero byte: a 64-byte buffer keeps at most
// 63 characters. N must be at least 1.
template <std::size_t N>
void Copy(std::array<char, N>& into, std::string_view text) {
    const std::size_t n = std::min(text.size(), N - 1);
    std::memcpy(into.data(), text.data(), n);
    into[n] = '\0';
}

// Goes on after a partial write and retries one interrupted by a signal; any other error, or a
// write of nothing, drops the rest of the text.
void Put(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;
        }
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Fills the buffer from its end, since the lowest digit comes out first: 255 in base 16 stores
// 'f', then 'f' before it, and prints "ff". The do-while lets 0 print as "0".
void PutNumber(int fd, unsigned long long value, int base) {
    char digits[32];
    int at = 32;
    digits[--at] = '\0';
    do {
        digits[--at] = "0123456789abcdef"[value % static_cast<unsigned>(base)];
        value /= static_cast<unsigned>(base);
    } while (value != 0 && at > 0);
    Put(fd, digits + at);
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV (bad memory access)";
        case SIGBUS:
            return "SIGBUS (bad memory access)";
        case SIGFPE:
            return "SIGFPE (arithmetic fault)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        default:
            return "fatal signal";
    }
}

/// Writes the report once per process; only async-signal-safe calls.
void Write(const char* what, const char* detail, const void* address) {
    Report& report = State();
    // The order matters: while unarmed, the test stops at the first half and leaves the one-time
    // flag unspent for a real report.
    if (!report.armed.load() || report.written.test_and_set()) return;
    const int fd = ::open(report.path.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    Put(fd, "what: ");
    Put(fd, what);
    if (detail && *detail) {
        Put(fd, ": ");
        Put(fd, detail);
    }
    Put(fd, "\nwhere: ");
    if (address) {
        Put(fd, "address 0x");
        PutNumber(fd, reinterpret_cast<unsigned long long>(address), 16);
    } else {
        Put(fd, "the first frames of the stack below");
    }
    Put(fd, "\nversion: ");
    Put(fd, report.version.data());
    Put(fd, "\nscene: ");
    // An empty buffer means that no scene has been noted.
    Put(fd, report.scene[0] ? report.scene.data() : "(none yet)");
    Put(fd, "\ntime: ");
    PutNumber(fd, static_cast<unsigned long long>(std::time(nullptr)), 10);
    Put(fd, " (seconds since 1970, UTC)\nstack:\n");
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    ::fsync(fd);
    ::close(fd);
}

void OnSignal(int signal, siginfo_t* info, void*) {
    const bool memory = signal == SIGSEGV || signal == SIGBUS;
    // Only the two memory signals pass on their fault address; for the others Write gets null and
    // points the reader to the stack instead.
    Write(SignalName(signal), nullptr, memory && info ? info->si_addr : nullptr);
    // Die as the signal would have: the default action, raised again.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Rethrows the exception in flight to reach its message. A string may be built here because this
// runs as a terminate handler, not inside a signal handler. The abort at the end raises SIGABRT
// and so enters OnSignal, but the report is already marked as written and keeps the exception's
// text.
[[noreturn]] void OnTerminate() {
    std::string detail = "no exception in flight";
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& failure) {
            detail = failure.what();
        } catch (...) {
            detail = "an exception that is not a std::exception";
        }
    }
    Write("uncaught exception", detail.c_str(), nullptr);
    std::abort();
}

}  // namespace

bool CrashReports::Start(const std::filesystem::path& dataFolder, std::string_view version) {
    if (dataFolder.empty()) return false;
    std::error_code error;
    const std::filesystem::path folder = dataFolder / Folder;
    std::filesystem::create_directories(folder, error);
    if (error) {
        eng::LogWarning("Crash reports: {} can't be made ({}); crashes go unreported", folder.string(),
                        error.message());
        return false;
    }
    Report& report = State();
    const std::string stamp = eng::DateTime::UtcNow().ToIsoString();
    std::string name = "crash-" + stamp + "-" + std::to_string(::getpid()) + ".txt";
    // Colons are not allowed in file names everywhere, so a time such as 12:30:05 becomes
    // 12-30-05.
    for (char& c : name)
        if (c == ':') c = '-';
    Copy(report.path, (folder / name).string());
    Copy(report.version, version);
    // Ask for a stack once now: the first call may load code, which a signal handler must not do.
    void* warm[1];
    ::backtrace(warm, 1);

    struct sigaction action {};
    action.sa_sigaction = &OnSignal;
    // SA_SIGINFO supplies the fault address; SA_RESETHAND restores the default action on entry, so
    // the same signal doesn't run the handler twice.
    action.sa_flags = SA_SIGINFO | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : fatalSignals) ::sigaction(signal, &action, nullptr);
    // On a first start this comes last, after the buffers are filled. Only the change from unarmed
    // to armed saves the previous handler; a repeated Start would otherwise save OnTerminate
    // itself, and Stop would restore that.
    if (!report.armed.exchange(true)) report.previousTerminate = std::set_terminate(&OnTerminate);
    return true;
}

void CrashReports::Stop() {
    Report& report = State();
    // Without a Start before it, this leaves the signal handlers alone.
    if (!report.armed.exchange(false)) return;
    for (int signal : fatalSignals) ::signal(signal, SIG_DFL);
    std::set_terminate(report.previousTerminate);
}

void CrashReports::NoteScene(std::string_view scene) {
    Report& report = State();
    if (std::string_view(report.scene.data()) != scene) Copy(report.scene, scene);
}

std::vector<std::filesystem::path> CrashReports::FileWaiting(const std::filesystem::path& dataFolder) {
    std::vector<std::filesystem::path> filed;
    if (dataFolder.empty()) return filed;
    const std::filesystem::path folder = dataFolder / Folder;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return filed;
    std::vector<std::filesystem::path> waiting;
    // The paths are gathered before any file is moved, so the folder doesn't change while it is
    // being iterated. The "filed" subfolder is skipped because it is no regular file.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") waiting.push_back(entry.path());
    // The names begin with the same prefix and then the time stamp, so sorting them puts older
    // reports first.
    std::sort(waiting.begin(), waiting.end());
    for (const std::filesystem::path& report : waiting) {
        std::string first;
        // Skips leading white space; an empty report leaves the line empty and is still filed.
        std::getline(std::ifstream(report) >> std::ws, first);
        eng::LogWarning("A crash report from an earlier session is waiting: {} ({})", report.filename().string(),
                        first);
        std::ofstream(dataFolder / Outbox, std::ios::app)
            << eng::DateTime::UtcNow().ToIsoString() << ' ' << report.filename().string() << ' ' << first << '\n';
        std::filesystem::create_directories(folder / "filed", error);
        std::filesystem::rename(report, folder / "filed" / report.filename(), error);
        if (error) eng::LogWarning("Crash reports: {} could not be filed ({})", report.string(), error.message());
        // The path from before the move is returned, also when the move failed.
        filed.push_back(report);
    }
    return filed;
}

}  // namespace Platform
