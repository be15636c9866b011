// The subcommands of vexlo-cli register themselves here, one source file each.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::cli {

// Exit codes shared by every subcommand.
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_BAD_INPUT = 1;
inline constexpr int EXIT_USAGE = 2;

struct CliCommand {
    std::string name;     // first word on the command line, e.g. "hash"
    std::string usage;    // arguments after the name, e.g. "TEXT"
    std::string summary;  // one line for the help text
    std::function<int(std::span<const std::string> args)> run;
};

class CliRegistry final {
public:
    static bool Add(CliCommand command);
    static const std::vector<CliCommand>& All();
    static const CliCommand* Find(std::string_view name);
};

// Prints "usage: vexlo-cli NAME USAGE" on stderr and returns EXIT_USAGE.
int UsageError(const CliCommand& command);
int UsageError(std::string_view name);

// Reads all of standard input.
std::string ReadStdin();

// The --data-dir option given before or after the command, empty when absent.
const std::string& DataDirOption();
void SetDataDirOption(std::string dataDir);

}  // namespace vexlo::cli
