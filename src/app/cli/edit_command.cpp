// vexlo-cli edit [--level LEVEL_STRING] "STEP;STEP;...": the level editor's tools applied to a new
// level or a created one, with the counters, the platforms and the level string that result.
#include <iostream>
#include <memory>
#include <string>

#include "app/cli/cli_command.hpp"
#include "core/editor/editor_steps.hpp"
#include "core/level/level_serializer.hpp"

namespace vexlo::cli {
namespace {

int Run(std::span<const std::string> args) {
    std::shared_ptr<const LevelDescription> level;
    std::size_t next = 0;
    if (args.size() == 3 && args[0] == "--level") {
        Result<LevelDescription> description = LevelSerializer::DeserializeOrError(args[1]);
        if (!description) {
            std::cerr << "vexlo-cli edit: bad level string: " << description.error() << '\n';
            return EXIT_BAD_INPUT;
        }
        level = std::make_shared<const LevelDescription>(std::move(description).value());
        next = 2;
    } else if (args.size() != 1) {
        return UsageError("edit");
    }
    const Result<std::vector<EditorStep>> steps = ParseEditorSteps(args[next]);
    if (!steps) {
        std::cerr << "vexlo-cli edit: " << steps.error() << '\n';
        return EXIT_BAD_INPUT;
    }
    HeadlessEditor editor(level);
    for (const EditorStep& step : steps.value()) editor.Apply(step);
    std::cout << DescribeEditor(editor.Editor()) << "level: " << editor.LevelString() << '\n';
    return EXIT_OK;
}

const bool registered = CliRegistry::Add(
    {"edit", "[--level LEVEL_STRING] \"STEP;STEP;...\"",
     "applies editor steps (C|F|T|E|D X Z: platform, falling platform, teleporter, end, delete; "
     "undo; redo) to a new or the given created level and prints the result",
     Run});

}  // namespace
}  // namespace vexlo::cli
