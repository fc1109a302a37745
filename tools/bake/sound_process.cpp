/*
 * Runs an external program to its end and gathers what it prints, with helpers to look a program
 * up beforehand and to shorten its output to one line. RunProgram sends both output streams of the
 * child into one pipe, reads that until it closes, and only then collects the exit status.
 */
#include "sound_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern char** environ;

namespace bake {

namespace {

struct Pipe {
    int read = -1;
    int write = -1;
    ~Pipe() {
        if (read >= 0) close(read);
        if (write >= 0) close(write);
    }
};

}  // namespace

ProcessResult RunProgram(const std::vector<std::string>& argv) {
    ProcessResult result;
    if (argv.empty()) return result;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow from argv, which outlives the spawn call.
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    Pipe pipe;
    int fds[2];
    // Close-on-exec keeps the child from inheriting the original pipe ends; the copies made by
    // dup2 do not carry the flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        result.output = std::strerror(errno);
        return result;
    }
    pipe.read = fds[0];
    pipe.write = fds[1];

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe.write, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.output = std::strerror(spawned);
        return result;
    }
    // While the parent holds a write end, the read loop would never see the end of the output. The
    // -1 stops the destructor closing it twice.
    close(pipe.write);
    pipe.write = -1;

    char buffer[4096];
    for (;;) {
        // Draining comes before waitpid, since a child blocked on a full pipe would never exit.
        const ssize_t n = ::read(pipe.read, buffer, sizeof buffer);
        if (n > 0)
            result.output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.started = true;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool ProgramExists(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const auto dir = rest.substr(0, colon);
        // An empty PATH entry stands for the current directory.
        const std::string candidate = std::string(dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

std::string LastLine(const std::string& output) {
    std::string_view text = output;
    while (!text.empty()) {
        // Trimming first means "failed\r\n\n" yields "failed" and not a blank line.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
            text.remove_suffix(1);
        const auto start = text.find_last_of('\n');
        const auto line = start == std::string_view::npos ? text : text.substr(start + 1);
        if (!line.empty()) return std::string(line);
        text = start == std::string_view::npos ? std::string_view{} : text.substr(0, start);
    }
    return "no output";
}

}  // namespace bake
