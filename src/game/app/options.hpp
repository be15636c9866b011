// The command line of the game binary.
#pragma once

#include <optional>
#include <string>
#include <string_view>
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
    bool benchEditor = false;    // the game scene is the editor on a level of 50 platforms
    bool batterySaving = false;  // turns the stored battery-saver setting on, as its toggle does
    int startLevel = 1;          // the campaign level a first-time player starts on
    bool tutorialsDone = false;  // marks every shipped tutorial done, as finishing it does
    std::string screenshot;      // a picture of the last frame of --frames
    std::string cloud;           // --cloud URL or "off"; empty: not given
    std::string cloudCa;         // a CA certificate file trusted for the community server

    static constexpr const char* USAGE =
        "usage: vexlo [--data-dir DIR] [--script FILE] [--fixed-dt] [--frames N] [--window WxH]\n"
        "             [--bench-frames N] [--bench-board N] [--bench-editor] [--battery-saving]\n"
        "             [--tutorials-done] [--start-level N]\n"
        "             [--screenshot FILE.png]\n"
        "             [--cloud URL|off] [--cloud-ca FILE]\n";
    static constexpr const char* HELP =
        "  --data-dir DIR       keep the player data, preferences and logs in DIR\n"
        "  --window WxH         window size in pixels (default 540x960)\n"
        "  --script FILE        play the timed commands of FILE (tests and demos)\n"
        "  --fixed-dt           every frame advances 1/60 s of game time\n"
        "  --frames N           quit after N frames\n"
        "  --screenshot FILE    save a picture of the last frame of --frames\n"
        "  --bench-frames N     after the start-up transition, time N frames and print them\n"
        "  --bench-board N      the level's board is a grid of N platforms (with --bench-frames)\n"
        "  --bench-editor       the level is a created one of 50 platforms, open in the editor\n"
        "  --battery-saving     turn the battery saver on (stored, as its toggle does)\n"
        "  --tutorials-done     mark every tutorial as done (stored, as finishing it does)\n"
        "  --start-level N      a first-time player starts on campaign level N, not 1\n"
        "  --cloud URL          the community server (default: $VEXLO_CLOUD_URL, else the build's)\n"
        "  --cloud off          play without the community server\n"
        "  --cloud-ca FILE      trust the community server's certificate signed by FILE\n";
};

// Whether the command line asks for the options' help.
bool WantsHelp(const std::vector<std::string>& args);

// The community server's address: --cloud, else the environment's VEXLO_CLOUD_URL, else the build
// setting; empty for "off". Fails for an address that is not http:// or https://.
Result<std::string> ResolveCloudUrl(const std::string& option, const char* environment,
                                    std::string_view buildSetting);

// Fails with a one-line message naming the option at fault.
Result<GameOptions> ParseGameOptions(const std::vector<std::string>& args);

}  // namespace vexlo
