// The folder that holds the player's data on the desktop: the preference database, the player-data
// file and the logs. Chosen in this order: the --data-dir option, $VEXLO_DATA_DIR,
// $XDG_DATA_HOME/vexlo, ~/.local/share/vexlo.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/internal_path_provider.hpp"
#include "core/util/result.hpp"

namespace vexlo {

// Reads an environment variable; none when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

EnvironmentLookup ProcessEnvironment();

// Picks the folder without touching the disk; `dataDirOption` is the --data-dir value, empty when
// not given. Empty variables count as unset, and a relative XDG_DATA_HOME is ignored as the XDG
// rules ask. A relative choice is made absolute against the working folder.
Result<std::filesystem::path> ChooseDataFolder(std::string_view dataDirOption,
                                               const EnvironmentLookup& environment);

// Chooses the folder and creates it when missing.
Result<std::filesystem::path> PrepareDataFolder(
    std::string_view dataDirOption, const EnvironmentLookup& environment = ProcessEnvironment());

// Takes "--data-dir DIR" or "--data-dir=DIR" out of `args`; returns DIR (empty when the option is
// absent), or an error when the option has no value.
Result<std::string> TakeDataDirOption(std::vector<std::string>& args);

// On the desktop the app's own writable folder is the data folder itself.
class DesktopInternalPathProvider final : public InternalPathProvider {
public:
    explicit DesktopInternalPathProvider(std::filesystem::path dataFolder)
        : dataFolder_(std::move(dataFolder)) {}
    std::string GetWritableInternalPath() override;

private:
    std::filesystem::path dataFolder_;
};

}  // namespace vexlo
