// vexlo-cli save: shows and writes player-data files.
#include <iostream>

#include "app/cli/cli_command.hpp"
#include "core/data/player_data_file.hpp"
#include "core/data/player_data_save_load.hpp"
#include "engine/system/data_folder.hpp"
#include "engine/system/desktop_file_store.hpp"

namespace vexlo::cli {

namespace {

int Fail(std::string_view action, std::string_view message) {
    std::cerr << "vexlo-cli save " << action << ": " << message << '\n';
    return EXIT_BAD_INPUT;
}

int Dump(std::span<const std::string> args) {
    std::string path;
    if (!args.empty()) {
        path = args[0];
    } else {
        Result<std::filesystem::path> folder =
            ChooseDataFolder(DataDirOption(), ProcessEnvironment());
        if (!folder) return Fail("dump", folder.error());
        path = JoinPath(folder.value().string(), PlayerDataSaveLoad::PlayerDataFileName);
    }
    DesktopFileStore files;
    Result<std::string> bytes = files.Read(path);
    if (!bytes) return Fail("dump", bytes.error());
    Result<PlayerData> playerData = PlayerDataFile::Decode(bytes.value());
    if (!playerData) return Fail("dump", path + ": " + playerData.error());
    std::cout << PlayerDataToJson(playerData.value()) << '\n';
    return EXIT_OK;
}

int Write(const std::string& path) {
    Result<PlayerData> playerData = PlayerDataFromJson(ReadStdin());
    if (!playerData) return Fail("write", "standard input: " + playerData.error());
    Result<std::string> bytes = PlayerDataFile::Encode(playerData.value());
    if (!bytes) return Fail("write", bytes.error());
    DesktopFileStore files;
    Result<Done> written = files.WriteAtomically(path, bytes.value());
    if (!written) return Fail("write", written.error());
    return EXIT_OK;
}

int Run(std::span<const std::string> args) {
    if (args.size() >= 1 && args.size() <= 2 && args[0] == "dump") return Dump(args.subspan(1));
    if (args.size() == 2 && args[0] == "write") return Write(args[1]);
    return UsageError("save");
}

const bool registered = CliRegistry::Add({"save", "dump [FILE] | write FILE",
                                          "prints a player-data file as JSON (default: the one in "
                                          "the data folder), or writes one from JSON on stdin",
                                          Run});

}  // namespace

}  // namespace vexlo::cli
