// vexlo-cli: dispatches to the subcommand named by the first argument.
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/cli_command.hpp"
#include "engine/system/data_folder.hpp"

namespace {

void PrintHelp(std::ostream& out) {
    out << "usage: vexlo-cli [--data-dir DIR] COMMAND [ARGS...]\n\ncommands:\n";
    for (const auto& command : vexlo::cli::CliRegistry::All()) {
        out << "  " << command.name << ' ' << command.usage << "\n      " << command.summary << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    vexlo::Result<std::string> dataDir = vexlo::TakeDataDirOption(args);
    if (!dataDir) {
        std::cerr << "vexlo-cli: " << dataDir.error() << '\n';
        return vexlo::cli::EXIT_USAGE;
    }
    vexlo::cli::SetDataDirOption(std::move(dataDir).value());
    if (args.empty()) {
        PrintHelp(std::cerr);
        return vexlo::cli::EXIT_USAGE;
    }
    const std::string name = args.front();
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
    args.erase(args.begin());
    return command->run(args);
}
