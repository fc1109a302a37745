/*
 * Keeps the script commands by name and vets a script line against them. Source files fill the
 * table through Add during static initialisation; Check then tests a line's name and argument
 * count, and a command's own function reads its arguments with the two readers, which throw
 * CommandFailed.
 */
#include "commands.h"

#include <map>

#include <fmt/format.h>

namespace playtest {

namespace {

std::map<std::string, Command, std::less<>>& Table() {
    // Built on first use, so Add works whichever source file's statics are initialised first.
    static std::map<std::string, Command, std::less<>> table;
    return table;
}

}  // namespace

bool Commands::Add(Command command) {
    // Copied first, since command is moved from below. A repeated name replaces the earlier
    // command.
    std::string name = command.name;
    Table()[name] = std::move(command);
    return true;
}

const Command* Commands::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::string Commands::Check(const Line& line) {
    const Command* command = Find(line.command);
    if (!command) return fmt::format("unknown command '{}'", line.command);
    int count = static_cast<int>(line.args.size());
    if (count < command->minArgs || count > command->maxArgs) return fmt::format("write it as: {}", command->usage);
    return {};
}

double NumberArg(const Line& line, std::size_t index, std::string_view what) {
    if (index >= line.args.size()) throw CommandFailed(fmt::format("{} is missing", what));
    std::optional<double> number = line.args[index].Number();
    if (!number) throw CommandFailed(fmt::format("{} must be a number, not '{}'", what, line.args[index].text));
    return *number;
}

const std::string& TextArg(const Line& line, std::size_t index) {
    if (index >= line.args.size()) throw CommandFailed("a text is missing");
    return line.args[index].text;
}

}  // namespace playtest
