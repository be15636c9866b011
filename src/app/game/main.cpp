// vexlo: the game in a window.
#include <iostream>
#include <string>
#include <vector>

#include "game/app/game_app.hpp"

// Help and a successful parse go on; options that do not parse print to stderr and exit with 2.
int main(int argc, char** argv) {
    // argv[0] is the program's name, so the options start one further.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (vexlo::WantsHelp(args)) {
        std::cout << vexlo::GameOptions::USAGE << vexlo::GameOptions::HELP;
        return 0;
    }
    const vexlo::Result<vexlo::GameOptions> options = vexlo::ParseGameOptions(args);
    if (!options) {
        std::cerr << "vexlo: " << options.error() << "\n" << vexlo::GameOptions::USAGE;
        return 2;
    }
    return vexlo::RunGame(options.value());
}
