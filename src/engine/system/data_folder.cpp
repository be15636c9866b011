/*
 * Finds the folder for player data and makes sure it exists. The option is first taken out of the
 * argument list, then its value and an environment lookup decide the folder, and the prepare step
 * creates it. The lookup is passed in as a function, so a caller can supply its own variables.
 */
#include "engine/system/data_folder.hpp"

#include <cstdlib>
#include <system_error>

#include "core/platform/logs.hpp"

namespace vexlo {

namespace {

constexpr std::string_view DATA_DIR_OPTION = "--data-dir";

// A variable set to an empty string gives the same answer as an unset one, so the choice moves on
// to the next source.
std::optional<std::string> NonEmpty(const EnvironmentLookup& environment, const char* name) {
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace

EnvironmentLookup ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        // The copy stays valid if the environment changes later, as getenv returns a pointer into
        // it.
        return std::string(value);
    };
}

Result<std::filesystem::path> ChooseDataFolder(std::string_view dataDirOption,
                                               const EnvironmentLookup& environment) {
    std::filesystem::path folder;
    if (!dataDirOption.empty()) {
        folder = std::filesystem::path(dataDirOption);
    } else if (std::optional<std::string> dir = NonEmpty(environment, "VEXLO_DATA_DIR")) {
        folder = *dir;
    } else if (std::optional<std::string> xdg = NonEmpty(environment, "XDG_DATA_HOME");
               xdg && std::filesystem::path(*xdg).is_absolute()) {
        // A relative value such as data fails the condition above and falls through to HOME, while
        // /srv/data gives /srv/data/vexlo.
        folder = std::filesystem::path(*xdg) / "vexlo";
    } else if (std::optional<std::string> home = NonEmpty(environment, "HOME")) {
        folder = std::filesystem::path(*home) / ".local" / "share" / "vexlo";
    } else {
        return Error{
            "cannot find a data folder: HOME is not set (set VEXLO_DATA_DIR or pass --data-dir)"};
    }
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error)
        return Error{"cannot resolve the data folder " + folder.string() + ": " + error.message()};
    // Only the text is tidied, with no symbolic links followed: ../saves chosen in /opt/game
    // becomes /opt/game/../saves and then /opt/saves.
    return absolute.lexically_normal();
}

Result<std::filesystem::path> PrepareDataFolder(std::string_view dataDirOption,
                                                const EnvironmentLookup& environment) {
    Result<std::filesystem::path> folder = ChooseDataFolder(dataDirOption, environment);
    if (!folder) return folder;
    std::error_code error;
    std::filesystem::create_directories(folder.value(), error);
    if (error) {
        return Error{"cannot create the data folder " + folder.value().string() + ": " +
                     error.message()};
    }
    if (!std::filesystem::is_directory(folder.value(), error)) {
        return Error{"the data folder " + folder.value().string() + " is not a folder"};
    }
    return folder;
}

Result<std::string> TakeDataDirOption(std::vector<std::string>& args) {
    std::string value;
    for (auto at = args.begin(); at != args.end();) {
        if (*at == DATA_DIR_OPTION) {
            if (at + 1 == args.end() || (at + 1)->empty())
                return Error{"--data-dir needs a folder"};
            value = *(at + 1);
            // Erasing both words returns the position after them, so the loop must not step
            // forward as well. A repeated option is taken out too, and the last value wins.
            at = args.erase(at, at + 2);
        } else if (at->starts_with(std::string(DATA_DIR_OPTION) + "=")) {
            // The name has 10 characters and the equals sign one more, so --data-dir=/srv/v is cut
            // at 11 and gives /srv/v.
            value = at->substr(DATA_DIR_OPTION.size() + 1);
            if (value.empty()) return Error{"--data-dir needs a folder"};
            at = args.erase(at);
        } else {
            ++at;
        }
    }
    return value;
}

std::string DesktopInternalPathProvider::GetWritableInternalPath() {
    std::string path = dataFolder_.string();
    DeveloperLog::Log("Got internal path: " + path);
    return path;
}

}  // namespace vexlo
