// vexlo-cli tutorials: prints the shipped tutorials as the game reads them.
#include <iostream>

#include "app/cli/cli_command.hpp"
#include "core/tutorial/tutorial_file.hpp"
#include "data/embedded.hpp"

namespace vexlo::cli {

namespace {

int Run(std::span<const std::string> args) {
    if (!args.empty()) return UsageError("tutorials");
    Result<std::vector<AuthoredTutorial>> tutorials = ParseTutorialFile(embedded::tutorials);
    if (!tutorials) {
        std::cerr << "vexlo-cli tutorials: " << tutorials.error() << '\n';
        return EXIT_BAD_INPUT;
    }
    for (const AuthoredTutorial& authored : tutorials.value()) {
        Result<std::int32_t> hash = TutorialLevelHashCode(authored.level);
        if (!hash) {
            std::cerr << "vexlo-cli tutorials: " << hash.error() << '\n';
            return EXIT_BAD_INPUT;
        }
        std::cout << "[" << authored.level.Name() << "] hash " << hash.value() << '\n';
        if (!authored.tutorial.info.empty())
            std::cout << "info: " << authored.tutorial.info << '\n';
        const auto& steps = authored.tutorial.tutorialSteps;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            std::cout << k << ' ' << FormatTutorialStep(*steps[k]) << '\n';
        }
        std::cout << '\n';
    }
    return EXIT_OK;
}

const bool registered = CliRegistry::Add(
    {"tutorials", "", "prints each shipped tutorial with its level hash code and its steps", Run});

}  // namespace

}  // namespace vexlo::cli
