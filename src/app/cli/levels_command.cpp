// vexlo-cli levels campaign|featured|new: the shipped level lists, one line per level.
#include <iostream>
#include <string_view>

#include "app/cli/cli_command.hpp"
#include "core/browse/built_in_levels.hpp"
#include "data/embedded.hpp"

namespace vexlo::cli {
namespace {

int Run(std::span<const std::string> args) {
    if (args.size() != 1) return UsageError("levels");
    std::string_view text;
    if (args[0] == "campaign") {
        text = embedded::campaign_levels;
    } else if (args[0] == "featured") {
        text = embedded::featured_levels;
    } else if (args[0] == "new") {
        text = embedded::new_puzzles;
    } else {
        return UsageError("levels");
    }
    const Result<std::vector<LevelInfo>> infos = ParseLevelInfos(text);
    if (!infos) {
        std::cerr << "vexlo-cli levels: the shipped " << args[0]
                  << " list is malformed: " << infos.error() << '\n';
        return EXIT_BAD_INPUT;
    }
    for (std::size_t k = 0; k < infos.value().size(); ++k) {
        std::cout << FormatLevelInfoLine(k + 1, infos.value()[k]) << '\n';
    }
    return EXIT_OK;
}

const bool registered = CliRegistry::Add(
    {"levels", "campaign|featured|new",
     "prints the shipped levels, one \"INDEX HASH FEATURES LEVEL_STRING\" line each", Run});

}  // namespace
}  // namespace vexlo::cli
