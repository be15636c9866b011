// vexlo-cli solve LEVEL_STRING [--allow URDLJW]: a solution with the fewest instructions.
#include <iostream>
#include <optional>
#include <string>

#include "app/cli/cli_command.hpp"
#include "core/board/solver.hpp"
#include "core/level/level_serializer.hpp"

namespace vexlo::cli {
namespace {

std::optional<InstructionSet> ParseAllowed(std::string_view letters) {
    InstructionSet allowed;
    for (const char letter : letters) {
        switch (letter) {
            case 'U':
                allowed = allowed.With(CubeInstruction::Up);
                break;
            case 'R':
                allowed = allowed.With(CubeInstruction::Right);
                break;
            case 'D':
                allowed = allowed.With(CubeInstruction::Down);
                break;
            case 'L':
                allowed = allowed.With(CubeInstruction::Left);
                break;
            case 'J':
                allowed = allowed.With(CubeInstruction::Jump);
                break;
            case 'W':
                allowed = allowed.With(CubeInstruction::Rewind);
                break;
            default:
                return std::nullopt;
        }
    }
    return allowed;
}

std::string FormatLocations(const std::vector<Solver::InstructionLocation>& locations) {
    std::string text;
    for (const auto& location : locations) {
        if (!text.empty()) text += ';';
        text += std::to_string(location.x) + ',' + std::to_string(location.z) + ',' +
                std::to_string(location.i);
    }
    return text;
}

int Run(std::span<const std::string> args) {
    if (args.size() != 1 && args.size() != 3) return UsageError("solve");
    std::optional<InstructionSet> allowed;
    if (args.size() == 3) {
        if (args[1] != "--allow") return UsageError("solve");
        allowed = ParseAllowed(args[2]);
        if (!allowed) {
            std::cerr << "vexlo-cli solve: --allow takes letters of URDLJW, got '" << args[2]
                      << "'\n";
            return EXIT_USAGE;
        }
    }
    const Result<LevelDescription> description = LevelSerializer::DeserializeOrError(args[0]);
    if (!description) {
        std::cerr << "vexlo-cli solve: bad level string: " << description.error() << '\n';
        return EXIT_BAD_INPUT;
    }
    const Solver::Result result = Solver::Solve(
        description.value(), allowed.value_or(Solver::DefaultAllowed(description.value())));
    if (result.gaveUp) {
        std::cerr << "vexlo-cli solve: the level has " << description.value().cu.size() + 1
                  << " platforms, more than the " << Solver::MAX_SEARCHED_PLATFORMS
                  << " the solver searches\n";
        return EXIT_BAD_INPUT;
    }
    if (result.solvable) {
        std::cout << "solution: " << FormatLocations(result.solution) << '\n'
                  << "instructions: " << result.instructions << '\n'
                  << "minimal-solutions: " << result.minimalSolutions << '\n';
    } else {
        std::cout << "unsolvable\n";
    }
    std::cout << "nodes: " << result.nodes << '\n';
    return EXIT_OK;
}

const bool registered = CliRegistry::Add(
    {"solve", "LEVEL_STRING [--allow URDLJW]",
     "prints a solution with the fewest instructions (Jump J and Rewind W as the level allows)",
     Run});

}  // namespace
}  // namespace vexlo::cli
