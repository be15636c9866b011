// vexlo-cli prefs dump [DATA_DIR]: prints the preference store of a data folder.
#include <filesystem>
#include <iostream>

#include "app/cli/cli_command.hpp"
#include "engine/system/data_folder.hpp"
#include "engine/system/sqlite_preference_store.hpp"
#include "engine/system/system_wall_clock.hpp"

namespace vexlo::cli {

namespace {

int Dump(std::span<const std::string> args) {
    std::filesystem::path folder;
    if (!args.empty()) {
        folder = args[0];
    } else {
        Result<std::filesystem::path> chosen =
            ChooseDataFolder(DataDirOption(), ProcessEnvironment());
        if (!chosen) {
            std::cerr << "vexlo-cli prefs dump: " << chosen.error() << '\n';
            return EXIT_BAD_INPUT;
        }
        folder = chosen.value();
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::cerr << "vexlo-cli prefs dump: " << folder.string() << " is not a folder\n";
        return EXIT_BAD_INPUT;
    }
    const std::filesystem::path file = folder / SqlitePreferenceStore::FILE_NAME;
    // A folder the game never used has no preferences yet; none are written for it.
    if (!std::filesystem::exists(file, error)) return EXIT_OK;
    SystemWallClock clock;
    Result<std::unique_ptr<SqlitePreferenceStore>> store = SqlitePreferenceStore::Open(file, clock);
    if (!store) {
        std::cerr << "vexlo-cli prefs dump: " << store.error() << '\n';
        return EXIT_BAD_INPUT;
    }
    for (const auto& [key, value] : store.value()->Entries()) {
        std::cout << key << '=' << value << '\n';
    }
    return EXIT_OK;
}

int Run(std::span<const std::string> args) {
    if (!args.empty() && args.size() <= 2 && args[0] == "dump") return Dump(args.subspan(1));
    return UsageError("prefs");
}

const bool registered = CliRegistry::Add(
    {"prefs", "dump [DATA_DIR]",
     "prints the preferences of a data folder as sorted KEY=VALUE lines (default: the game's "
     "data folder)",
     Run});

}  // namespace

}  // namespace vexlo::cli
