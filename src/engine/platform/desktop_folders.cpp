/*
 * Asks the desktop's xdg tools where pictures belong and to show a folder, each as a child
 * process, with a fixed folder under HOME to fall back on when the lookup gives nothing usable.
 */
#include "engine/platform/desktop_folders.hpp"

#include <cstdlib>

namespace vexlo {

std::filesystem::path DesktopFolders::PicturesFolder() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME counts as /tmp, so the fallback becomes /tmp/Pictures.
    const std::filesystem::path homeFolder = home != nullptr && *home != '\0' ? home : "/tmp";
    if (Result<ChildProcess::Finished> answer = ChildProcess::Run({"xdg-user-dir", "PICTURES"}, 2.0);
        answer && answer.value().exitCode == 0) {
        std::string line = answer.value().output.substr(0, answer.value().output.find('\n'));
        // Without a configured folder the tool answers the home folder itself.
        if (!line.empty() && line.front() == '/' && std::filesystem::path(line) != homeFolder) {
            return line;
        }
    }
    return homeFolder / "Pictures";
}

Result<std::unique_ptr<ChildProcess>> DesktopFolders::OpenFolder(
    const std::filesystem::path& folder) {
    return ChildProcess::Start({"xdg-open", folder.string()});
}

}  // namespace vexlo
