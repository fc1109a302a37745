/*
 * Passes each message to the console, then to the log file if one is open, then to the OnMessage
 * listeners.
 */
#include "engine/core/log.h"

#include <memory>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace eng {

namespace {

struct Sinks {
    std::shared_ptr<spdlog::logger> console = spdlog::stderr_color_mt("bracken");
    std::shared_ptr<spdlog::logger> file;
    Sinks() {
        console->set_pattern("%^%L%$ %v");
        console->set_level(spdlog::level::info);
    }
};

// Built on first use, so logging also works from the constructors of other static objects.
Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    // Counted before any output, so a listener that reads ErrorCount already sees this error, even
    // if the console level hides it.
    if (level == LogLevel::Error) ++errors;
    Sinks& sinks = TheSinks();
    // The message goes in as an argument, so braces in it are not read as format fields.
    sinks.console->log(ToSpd(level), "{}", message);
    if (sinks.file) sinks.file->log(ToSpd(level), "{}", message);
    OnMessage(level, message);
}

bool Log::OpenFile(const std::string& path) {
    try {
        // The true empties an existing file. A failed open throws before the assignment below,
        // which leaves an earlier log file in use.
        auto file =
            std::make_shared<spdlog::logger>("file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true));
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e %L %v");
        file->set_level(spdlog::level::debug);
        file->flush_on(spdlog::level::info);
        TheSinks().file = file;
        return true;
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
}

void Log::SetConsoleLevel(LogLevel level) { TheSinks().console->set_level(ToSpd(level)); }

}  // namespace eng
