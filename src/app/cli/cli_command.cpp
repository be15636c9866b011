/*
 * Keeps the list of subcommands sorted by name, finds them by exact name, and holds the few things
 * they share: usage errors, standard input and the data directory option.
 */
#include "app/cli/cli_command.hpp"

#include <algorithm>
#include <iostream>
#include <iterator>

namespace vexlo::cli {

namespace {
std::vector<CliCommand>& Commands() {
    // Built on first use, because commands register from static initialisers in other source
    // files, whose order is not fixed. A plain global might not exist yet.
    static std::vector<CliCommand> commands;
    return commands;
}
}  // namespace

bool CliRegistry::Add(CliCommand command) {
    auto& commands = Commands();
    // Inserting at the lower bound keeps the list sorted, whatever order the registrations run in.
    auto at = std::lower_bound(commands.begin(), commands.end(), command.name,
                               [](const CliCommand& c, const std::string& n) { return c.name < n; });
    commands.insert(at, std::move(command));
    return true;
}

const std::vector<CliCommand>& CliRegistry::All() { return Commands(); }

const CliCommand* CliRegistry::Find(std::string_view name) {
    for (const auto& command : Commands()) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

int UsageError(const CliCommand& command) {
    std::cerr << "usage: vexlo-cli " << command.name << ' ' << command.usage << '\n';
    return EXIT_USAGE;
}

int UsageError(std::string_view name) {
    if (const CliCommand* command = CliRegistry::Find(name)) return UsageError(*command);
    std::cerr << "usage: vexlo-cli COMMAND [ARGS...]\n";
    return EXIT_USAGE;
}

std::string ReadStdin() {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

namespace {
std::string& DataDir() {
    static std::string dataDir;
    return dataDir;
}
}  // namespace

const std::string& DataDirOption() { return DataDir(); }
void SetDataDirOption(std::string dataDir) { DataDir() = std::move(dataDir); }

}  // namespace vexlo::cli
