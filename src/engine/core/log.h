#pragma once

#include <string>
#include <string_view>

#include <fmt/core.h>

#include "engine/core/event.h"

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

/// The engine's debug log: the console, the log file of the data folder, and
/// listeners (playtests fail on any error line).
class Log final {
public:
    static inline Event<LogLevel, std::string_view> OnMessage;

    static void Write(LogLevel level, std::string_view message);
    /// Also writes to this file from now on; false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void SetConsoleLevel(LogLevel level);
    /// Errors written since the program started, or since `ForgetErrors`.
    static int ErrorCount() { return errors; }
    /// Counts errors from none again; a test program calls it before each test.
    static void ForgetErrors() { errors = 0; }

private:
    static inline int errors = 0;
};

inline void LogDebug(std::string_view message) { Log::Write(LogLevel::Debug, message); }
inline void LogInfo(std::string_view message) { Log::Write(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { Log::Write(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { Log::Write(LogLevel::Error, message); }

template <class... A>
void LogInfo(fmt::format_string<A...> format, A&&... args) {
    Log::Write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void LogWarning(fmt::format_string<A...> format, A&&... args) {
    Log::Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void LogError(fmt::format_string<A...> format, A&&... args) {
    Log::Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
}

}  // namespace eng
