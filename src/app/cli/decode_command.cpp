// vexlo-cli decode: a level string to its description's compact JSON.
#include <iostream>
#include <string_view>

#include "app/cli/cli_command.hpp"
#include "core/level/level_serializer.hpp"

namespace vexlo::cli {
namespace {

// A level string piped in usually ends with a newline.
std::string_view TrimAsciiSpace(std::string_view text) {
    constexpr std::string_view SPACE = " \t\r\n";
    const std::size_t first = text.find_first_not_of(SPACE);
    // Blank text has no last character to find either, so it returns before the length is worked
    // out.
    if (first == std::string_view::npos) return {};
    // For " ab\n", first is 1 and the last kept character is at 2, giving a length of 2.
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

int Run(std::span<const std::string> args) {
    if (args.size() != 1) return UsageError("decode");
    // Owns the text that `levelString` only points into, so it has to outlive the decoding.
    const std::string input = args[0] == "-" ? ReadStdin() : args[0];
    const std::string_view levelString = args[0] == "-" ? TrimAsciiSpace(input) : std::string_view(input);
    Result<LevelDescription> description = LevelSerializer::DeserializeOrError(levelString);
    if (!description) {
        std::cerr << "vexlo-cli decode: bad level string: " << description.error() << '\n';
        return EXIT_BAD_INPUT;
    }
    std::cout << LevelSerializer::ToJson(description.value()) << '\n';
    return EXIT_OK;
}

// Initialising this constant runs the registration, normally before main starts; the value itself
// is not read.
const bool registered = CliRegistry::Add(
    {"decode", "LEVEL_STRING|-", "prints the description of a level string (- reads it from stdin) as JSON",
     Run});

}  // namespace
}  // namespace vexlo::cli
