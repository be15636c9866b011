// Arbitrary level JSON, played with its own instructions: the arrival-to-arrival run always ends
// (a loop is an end), and the frame-stepped run on the live board agrees with it on the outcome,
// the number of landings and the time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/board/level_manager.hpp"
#include "core/board/run_rules.hpp"
#include "core/level/level_serializer.hpp"

namespace {

// 400 frames of 0.25 cover 100 units of run time. 0.25 is exact in binary, so adding up frames
// brings no rounding error.
constexpr double FRAME = 0.25;
constexpr int MAX_FRAMES = 400;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexlo;
    const auto read =
        LevelSerializer::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read) return 0;
    const LevelDescription& description = read.value();

    LevelManagerSetup setup;
    setup.levelDescription = std::make_shared<LevelDescription>(description);
    LevelManager manager(setup);
    manager.InitializeAllLevelCubesArray(true);
    for (const SimpleCubeDescriptor& cube : description.cu) {
        Cube* live =
            manager.GetCubeAtPosition({static_cast<float>(cube.p.x), static_cast<float>(cube.p.y),
                                       static_cast<float>(cube.p.z)});
        // The level's own instructions are set on the live cubes, passing over positions with no
        // cube and cubes that can't take one.
        if (live != nullptr && live->CanSetInstruction()) {
            live->instruction.SetInstruction(ToCubeInstruction(cube.i), false, false, false, false);
        }
    }

    // The board is taken after the instructions are set and before StartLevel, so both runs begin
    // from the same state.
    const RunBoard board =
        RunBoard::FromCubes(manager.GetAllCubesArray(), Page::StandardLevels, manager.RunSpeed());
    RunState headless = RunRules::Start(board);
    const RunOutcome outcome = RunRules::AdvanceToEnd(board, headless);
    if (outcome == RunOutcome::None) std::abort();

    manager.StartLevel();
    for (int k = 0; k < MAX_FRAMES && manager.GetPlayerMove().State().IsRunning(); ++k) {
        manager.Update(FRAME);
    }
    const RunState& framed = manager.GetPlayerMove().State();
    if (outcome == RunOutcome::Loop) {
        // A looping run may still be going when the frames run out, so there is no final outcome
        // to compare. If it did stop, it must not have done so with fewer landings than the
        // headless run counted.
        if (!framed.IsRunning() && framed.arrivals < headless.arrivals) std::abort();
        return 0;
    }
    // Runs that need 100 units or more are left out, as the frame loop may have cut them short.
    // For the others the times must be exactly equal, so frame stepping may not add any drift of
    // its own.
    if (headless.time < FRAME * MAX_FRAMES &&
        (framed.outcome != outcome || framed.arrivals != headless.arrivals ||
         framed.time != headless.time)) {
        std::abort();
    }
    return 0;
}
