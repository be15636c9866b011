// Feeds arbitrary bytes to the reader of `vexlo-cli edit` steps and applies what it reads to the
// editor, checking after each step that the counters equal the board; also reads each line as a
// script's key chord.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/editor/editor_steps.hpp"
#include "game/app/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= input.size()) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        (void)vexlo::ParseKeyChord(input.substr(start, end - start));
        start = end + 1;
    }
    const vexlo::Result<std::vector<vexlo::EditorStep>> steps = vexlo::ParseEditorSteps(input);
    if (!steps || steps.value().size() > 300) return 0;
    vexlo::HeadlessEditor editor;
    for (const vexlo::EditorStep& step : steps.value()) {
        vexlo::ApplyEditorStep(editor.Editor(), step);
        editor.Scene().Update(0.1, vexlo::PointerFrame{});
        const vexlo::LevelEditorManager& e = editor.Editor();
        const vexlo::EditorCounts counts = vexlo::CountPlatforms(e.Snapshot().platforms);
        if (counts.cubes != e.cubesNumber || counts.fallingCubes != e.fallingCubesNumber ||
            counts.teleporters != e.teleportersNumber || counts.end != e.endCubeSet ||
            e.cubesNumber > vexlo::LevelEditorManager::MAX_CUBES) {
            std::abort();
        }
    }
    return 0;
}
