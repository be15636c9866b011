// vexlo-cli solve LEVEL_STRING [--allow URDLJW] [--budget NODES] [--reference]: a solution with
// the fewest instructions.
#include <charconv>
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

// The search passed its --budget of nodes.
constexpr int EXIT_TOO_LARGE = 3;

std::optional<std::uint64_t> ParseBudget(const std::string& text) {
    std::uint64_t nodes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), nodes);
    if (error != std::errc() || end != text.data() + text.size() || nodes == 0) return std::nullopt;
    return nodes;
}

int Run(std::span<const std::string> args) {
    if (args.empty()) return UsageError("solve");
    std::optional<InstructionSet> allowed;
    std::optional<std::uint64_t> budget;
    bool reference = false;
    for (std::size_t k = 1; k < args.size(); k += 2) {
        const std::string& option = args[k];
        if (option == "--reference" && !reference) {
            reference = true;
            --k;
            continue;
        }
        if (k + 1 >= args.size()) return UsageError("solve");
        const std::string& value = args[k + 1];
        if (option == "--allow" && !allowed) {
            allowed = ParseAllowed(value);
            if (!allowed) {
                std::cerr << "vexlo-cli solve: --allow takes letters of URDLJW, got '" << value
                          << "'\n";
                return EXIT_USAGE;
            }
        } else if (option == "--budget" && !budget) {
            budget = ParseBudget(value);
            if (!budget) {
                std::cerr << "vexlo-cli solve: --budget takes a number of nodes above 0, got '"
                          << value << "'\n";
                return EXIT_USAGE;
            }
        } else {
            return UsageError("solve");
        }
    }
    const Result<LevelDescription> description = LevelSerializer::DeserializeOrError(args[0]);
    if (!description) {
        std::cerr << "vexlo-cli solve: bad level string: " << description.error() << '\n';
        return EXIT_BAD_INPUT;
    }
    const Solver::Result result =
        Solver::Solve(description.value(),
                      allowed.value_or(Solver::DefaultAllowed(description.value())),
                      {.nodeLimit = budget.value_or(0), .referenceSearch = reference});
    const bool oversized = description.value().cu.size() >= Solver::MAX_SEARCHED_PLATFORMS;
    if ((result.gaveUp || result.countCutShort) && budget && !oversized) {
        std::cout << "too-large\n";
        return EXIT_TOO_LARGE;
    }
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
    {"solve", "LEVEL_STRING [--allow URDLJW] [--budget NODES] [--reference]",
     "prints a solution with the fewest instructions (Jump J and Rewind W as the level allows); "
     "too-large, exit 3, when the search passes NODES; --reference counts the nodes of the plain "
     "search, as the campaign's difficulty table does",
     Run});

}  // namespace
}  // namespace vexlo::cli
