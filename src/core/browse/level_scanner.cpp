/*
 * Narrows each kind of input down to a level string and stores the level it describes. A picked
 * file yields bytes, the bytes a picture, the picture the text of its QR code, and a pasted text
 * joins at that last step. Decoding, the duplicate check and storing therefore happen in one
 * method for all inputs. Failures go through one helper that tells the view and returns Failed,
 * while a cancelled pick returns without a message.
 */
#include "core/browse/level_scanner.hpp"

#include <algorithm>

#include "core/board/proven_solution.hpp"
#include "core/level/level_hash.hpp"
#include "core/level/level_serializer.hpp"
#include "core/level/level_string_search.hpp"
#include "core/level/picture_decoder.hpp"
#include "core/level/qr_code_utilities.hpp"

namespace vexlo {

std::string_view ScanFailureKey(ScanFailure failure) {
    switch (failure) {
        case ScanFailure::NoPermission:
            return "Scan Failed - No Permission";
        case ScanFailure::NoQr:
            return "Scan Failed - No QR";
        // Leaves the switch for the last return, so the function yields a key even for a value
        // outside the enumerators.
        case ScanFailure::NotAPuzzle:
            break;
    }
    return "Scan Failed - Not A Puzzle";
}

ScanOutcome LevelScanner::Fail(ScanFailure failure) {
    view_.ShowScanFailure(failure);
    return ScanOutcome::Failed;
}

ScanOutcome LevelScanner::OnPhotoPicked(const std::string& filePath) {
    if (filePath.empty()) return ScanOutcome::Cancelled;
    Result<std::string> bytes = services_.files.Read(filePath);
    if (!bytes) {
        // Whether access was refused is asked after the read has failed; other read failures are
        // reported like a picture without a code.
        return Fail(services_.files.ReadIsRefused(filePath) ? ScanFailure::NoPermission
                                                             : ScanFailure::NoQr);
    }
    return OnPictureBytes(bytes.value());
}

ScanOutcome LevelScanner::OnPictureBytes(std::string_view bytes) {
    std::optional<std::string> text;
    // Bytes that are not a picture leave the text unset, so they end in NoQr as well.
    if (std::optional<RgbaPicture> picture = DecodePicture(bytes)) {
        text = QRCodeUtilities::DecodeQRCode(*picture);
    }
    if (!text) return Fail(ScanFailure::NoQr);
    return HandleScannedLevelDescriptionFromQRCode(*text);
}

ScanOutcome LevelScanner::HandleScannedLevelDescriptionFromQRCode(std::string_view qrCodeText) {
    std::shared_ptr<LevelDescription> description = LevelSerializer::Deserialize(qrCodeText);
    if (!description) return Fail(ScanFailure::NotAPuzzle);
    // Played before the duplicate check, so a level that is already there is still heard as a
    // successful read.
    view_.PlayTobbleSound();
    const std::int32_t hash = LevelHashCode(qrCodeText);
    // A level stored in an earlier run is not in the cache until its page is shown.
    const std::vector<std::string>& scanned = services_.progress.GetLevelsScanned();
    const bool stored = std::find(scanned.begin(), scanned.end(), qrCodeText) != scanned.end();
    // The cache holds levels of other lists too, so a match there counts as already loaded even if
    // the level was not scanned.
    if (services_.gameManager.levelsLoaded.contains(hash) || stored) {
        return ScanOutcome::AlreadyLoaded;
    }
    // Changes the decoded object before the cache and the view share it; the text that gets stored
    // stays as it was read.
    DropUnprovenSolution(*description);
    services_.gameManager.levelsLoaded[hash] = description;
    services_.addNewScannedLevel(qrCodeText);
    view_.OnLevelScanned(hash, description);
    return ScanOutcome::Added;
}

ScanOutcome LevelScanner::OnTextPasted(std::string_view text) {
    if (std::optional<std::string> levelString = FindLevelString(text)) {
        return HandleScannedLevelDescriptionFromQRCode(*levelString);
    }
    // No word decodes, so the text is not a puzzle; its start is enough for the crash-report line.
    return HandleScannedLevelDescriptionFromQRCode(text.substr(0, MAX_REPORTED_PASTE));
}

}  // namespace vexlo
