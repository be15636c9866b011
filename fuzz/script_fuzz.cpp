// Feeds arbitrary bytes to the reader of `vexlo --script` files: a clear error or commands in time
// order, each naming a line of the input, all handed out once the last time has passed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/app/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    vexlo::Result<std::vector<vexlo::ScriptCommand>> commands = vexlo::ParseScript(input);
    if (!commands) {
        if (commands.error().rfind("line ", 0) != 0) __builtin_trap();
        return 0;
    }
    const std::size_t lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1;
    double last = 0;
    for (const vexlo::ScriptCommand& command : commands.value()) {
        if (command.at < last || command.line < 1 || static_cast<std::size_t>(command.line) > lines) {
            __builtin_trap();
        }
        last = command.at;
    }
    vexlo::ScriptRunner runner(commands.value());
    if (runner.Due(last).size() != commands.value().size() || !runner.finished()) __builtin_trap();
    return 0;
}
