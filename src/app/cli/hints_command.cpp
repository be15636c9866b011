// vexlo-cli hints LEVEL_STRING TENTHS: the platforms a hint of that share reveals.
#include <charconv>
#include <iostream>
#include <memory>
#include <string>

#include "app/cli/cli_command.hpp"
#include "core/board/level_hints.hpp"
#include "core/board/solution_search.hpp"
#include "core/level/level_serializer.hpp"

namespace vexlo::cli {
namespace {

int Run(std::span<const std::string> args) {
    if (args.size() != 2) return UsageError("hints");
    std::int32_t tenths = 0;
    const std::string& share = args[1];
    // from_chars takes neither leading spaces nor a plus sign, and stops at the first character
    // that does not fit.
    const auto [end, ec] = std::from_chars(share.data(), share.data() + share.size(), tenths);
    // Comparing `end` with the end of the text refuses trailing characters: "3x" parses as 3 but
    // stops at the x. Empty text is caught by the error code.
    if (ec != std::errc{} || end != share.data() + share.size() || tenths < 0 || tenths > 10) {
        std::cerr << "vexlo-cli hints: TENTHS is a whole number from 0 to 10, got '" << share
                  << "'\n";
        return EXIT_USAGE;
    }
    const Result<LevelDescription> description = LevelSerializer::DeserializeOrError(args[0]);
    if (!description) {
        std::cerr << "vexlo-cli hints: bad level string: " << description.error() << '\n';
        return EXIT_BAD_INPUT;
    }
    // Without a proven solution the hints follow the one the game's search finds, if any.
    std::shared_ptr<const LevelDescription> level =
        std::make_shared<const LevelDescription>(description.value());
    // The search can leave `level` null. That is not an error here: the loop then runs over an
    // empty list and the command prints "hints: " with nothing after it.
    if (level->i == 0) level = SolveForHints(*level, SolutionSearch::DEFAULT_NODE_LIMIT);
    std::string text;
    for (const HintLocation& hint :
         level ? HintedPlatforms(*level, tenths) : std::vector<HintLocation>{}) {
        // Puts separators only between entries, so two hints print as "1,0,2;1,1,0" with no
        // semicolon at the end.
        if (!text.empty()) text += ';';
        text +=
            std::to_string(hint.x) + ',' + std::to_string(hint.z) + ',' + std::to_string(hint.i);
    }
    std::cout << "hints: " << text << '\n';
    return EXIT_OK;
}

const bool registered = CliRegistry::Add(
    {"hints", "LEVEL_STRING TENTHS",
     "prints the platforms a hint of TENTHS tenths of the solution reveals, in the run's order",
     Run});

}  // namespace
}  // namespace vexlo::cli
