// vexlo-cli encode: a level description's JSON on standard input to its level string.
#include <iostream>

#include "app/cli/cli_command.hpp"
#include "core/level/level_serializer.hpp"

namespace vexlo::cli {
namespace {

int Run(std::span<const std::string> args) {
    if (!args.empty()) return UsageError("encode");
    Result<LevelDescription> description = LevelSerializer::FromJson(ReadStdin());
    if (!description) {
        std::cerr << "vexlo-cli encode: bad level description: " << description.error() << '\n';
        return EXIT_BAD_INPUT;
    }
    std::cout << LevelSerializer::GetLevelSerialization(description.value()) << '\n';
    return EXIT_OK;
}

const bool registered = CliRegistry::Add(
    {"encode", "< DESCRIPTION.json", "reads a level description as JSON and prints its level string", Run});

}  // namespace
}  // namespace vexlo::cli
