// The command line of the game binary.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/util/result.hpp"

namespace vexlo {

struct GameOptions {
    std::string dataDir;     // empty: the default data folder
    std::string scriptFile;  // empty: no script
    bool fixedDt = false;    // every frame advances 1/60 s of game time
    int frames = -1;         // quit after this many frames; -1 never
    int windowWidth = 540;
    int windowHeight = 960;
    int benchFrames = 0;         // > 0: measure this many frames once the start-up transition ended
    int benchBoard = 0;          // > 0: the game scene's board is a grid of this many platforms
    bool batterySaving = false;  // battery saving for this run, not stored
    std::string screenshot;      // a picture of the last frame of --frames

    static constexpr const char* USAGE =
        "usage: vexlo [--data-dir DIR] [--script FILE] [--fixed-dt] [--frames N] [--window WxH]\n"
        "             [--bench-frames N] [--bench-board N] [--battery-saving] [--screenshot "
        "FILE.png]\n";
};

// Fails with a one-line message naming the option at fault.
Result<GameOptions> ParseGameOptions(const std::vector<std::string>& args);

}  // namespace vexlo
