// The user's folders on a Linux desktop: where pictures go, and showing a folder to the user.
#pragma once

#include <filesystem>
#include <memory>

#include "core/util/result.hpp"
#include "engine/platform/child_process.hpp"

namespace vexlo {

namespace DesktopFolders {

// `xdg-user-dir PICTURES` when it names a folder of its own, else ~/Pictures.
std::filesystem::path PicturesFolder();
// Opens the folder in the desktop's file manager (xdg-open); the returned program is polled or
// dropped by the caller.
Result<std::unique_ptr<ChildProcess>> OpenFolder(const std::filesystem::path& folder);

}  // namespace DesktopFolders

}  // namespace vexlo
