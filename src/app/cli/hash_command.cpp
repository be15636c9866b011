// vexlo-cli hash TEXT: the level hash code of a text.
#include <iostream>

#include "app/cli/cli_command.hpp"
#include "core/level/level_hash.hpp"

namespace vexlo::cli {
namespace {

int Run(std::span<const std::string> args) {
    if (args.size() != 1) return UsageError("hash");
    std::cout << LevelHashCode(args[0]) << '\n';
    return EXIT_OK;
}

const bool registered =
    CliRegistry::Add({"hash", "TEXT", "prints the signed 32-bit level hash code of TEXT", Run});

}  // namespace
}  // namespace vexlo::cli
