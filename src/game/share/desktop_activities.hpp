// Sharing and scanning on a desktop, where a phone has its share sheet and its gallery: a shared
// level's panel is captured from the drawn frame, kept as "screenshot.png" in the data folder and
// copied into the pictures folder, its level string put on the clipboard; a picture to scan comes
// from the desktop's file dialog.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/result.hpp"
#include "engine/platform/child_process.hpp"
#include "engine/platform/file_picker.hpp"
#include "engine/platform/window.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/ui/share/share_level_prompt.hpp"

namespace vexlo {

struct DesktopActivitiesServices {
    const Window* window = nullptr;  // none without a window: nothing is captured
    FilePicker* filePicker = nullptr;
    // Runs a step once the current frame has been drawn.
    std::function<void(std::function<void()>)> afterFrameDrawn;
    std::filesystem::path internalDataPath;
    std::function<std::filesystem::path()> picturesFolder;
};

class DesktopActivities final {
  public:
    static constexpr const char* SCREENSHOT_FILE = "screenshot.png";
    static constexpr const char* PICTURES_SUBFOLDER = "Vexlo";
    // The message a phone's share sheet would send; the picture carries it as its description.
    static constexpr const char* SHARE_MESSAGE = "Try this level on Vexlo!\nPlay on Android and iOS!";

    explicit DesktopActivities(DesktopActivitiesServices services);
    ~DesktopActivities();
    DesktopActivities(const DesktopActivities&) = delete;
    DesktopActivities& operator=(const DesktopActivities&) = delete;

    // After this frame is drawn: captures the prompt's panel, writes the pictures, fills the
    // clipboard and hides the prompt; `done` gets the picture in the pictures folder.
    void Share(ShareLevelPrompt& prompt,
               std::function<void(Result<std::filesystem::path> picture)> done);
    // Opens the picture dialog; false when there is none. Nothing while one is open.
    bool ChoosePhoto(FilePicker::Answer answer);
    void OpenFolder(const std::filesystem::path& folder);
    // Each frame: forgets the folder programs that ended.
    void Update();

    // A new file `name` in `folder` (created when missing), never over an existing file: taken
    // names get "-2", "-3", ... before the extension, through `nameFor(copy)`.
    static Result<std::filesystem::path> WriteNewFile(const std::filesystem::path& folder,
                                                      const std::function<std::string(int)>& nameFor,
                                                      std::string_view bytes);

  private:
    Result<std::filesystem::path> SharePicture(ShareLevelPrompt& prompt);

    DesktopActivitiesServices services_;
    std::vector<std::unique_ptr<ChildProcess>> folderOpeners_;
    std::shared_ptr<DesktopActivities*> alive_;
};

}  // namespace vexlo
