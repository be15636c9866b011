// Reading levels from outside into the player's scanned list: a picture file with a QR code, a
// picture's bytes, or a text pasted from the clipboard. Each ends in one of three failures shown
// to the player, nothing (a cancelled pick, a level already there) or a new scanned level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/browse/game_manager_state.hpp"
#include "core/browse/level_progress.hpp"
#include "core/level/level_description.hpp"
#include "core/platform/file_store.hpp"

namespace vexlo {

enum class ScanFailure { NoPermission, NoQr, NotAPuzzle };

// The localization key of the failure's popup text.
std::string_view ScanFailureKey(ScanFailure failure);

enum class ScanOutcome { Cancelled, Failed, AlreadyLoaded, Added };

class LevelScanView {
  public:
    virtual ~LevelScanView() = default;
    // The scan-failure popup with the failure's text, and the failure sound.
    virtual void ShowScanFailure(ScanFailure failure) = 0;
    virtual void PlayTobbleSound() = 0;
    // A new level was stored: the catalogue shows it and says so.
    virtual void OnLevelScanned(std::int32_t levelHashCode,
                                std::shared_ptr<const LevelDescription> levelDescription) = 0;
};

struct LevelScannerServices {
    const FileStore& files;
    GameManagerState& gameManager;
    const LevelProgress& progress;
    std::function<void(std::string_view levelString)> addNewScannedLevel;
};

class LevelScanner final {
  public:
    // A pasted text that holds no level is reported this far: longer than any level's code.
    static constexpr std::size_t MAX_REPORTED_PASTE = 4096;

    LevelScanner(LevelScannerServices services, LevelScanView& view)
        : services_(std::move(services)), view_(view) {}

    // The picker's answer: an empty path is a cancelled pick.
    ScanOutcome OnPhotoPicked(const std::string& filePath);
    // A picture's bytes, from a file or a drop.
    ScanOutcome OnPictureBytes(std::string_view bytes);
    ScanOutcome HandleScannedLevelDescriptionFromQRCode(std::string_view qrCodeText);
    // A text pasted by the player: the level string in it, as a scan of its code would read it.
    ScanOutcome OnTextPasted(std::string_view text);

  private:
    ScanOutcome Fail(ScanFailure failure);

    LevelScannerServices services_;
    LevelScanView& view_;
};

}  // namespace vexlo
