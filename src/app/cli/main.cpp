// vexlo-cli: dispatches to the subcommand named by the first argument.
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/cli_command.hpp"

namespace {

void PrintHelp(std::ostream& out) {
    out << "usage: vexlo-cli COMMAND [ARGS...]\n\ncommands:\n";
    for (const auto& command : vexlo::cli::CliRegistry::All()) {
        out << "  " << command.name << ' ' << command.usage << "\n      " << command.summary << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc < 2) {
        PrintHelp(std::cerr);
        return vexlo::cli::EXIT_USAGE;
    }
    const std::string name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") {
        PrintHelp(std::cout);
        return vexlo::cli::EXIT_OK;
    }
    const vexlo::cli::CliCommand* command = vexlo::cli::CliRegistry::Find(name);
    if (command == nullptr) {
        std::cerr << "vexlo-cli: unknown command '" << name << "'\n";
        PrintHelp(std::cerr);
        return vexlo::cli::EXIT_USAGE;
    }
    const std::vector<std::string> args(argv + 2, argv + argc);
    return command->run(args);
}
