// QR codes of level strings: drawing one as a picture and reading one back from any picture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/level/rgba_picture.hpp"
#include "core/util/color.hpp"
#include "core/util/result.hpp"

namespace vexlo {

class QRCodeUtilities final {
  public:
    QRCodeUtilities() = delete;

    static constexpr Color white{1, 1, 1, 1};
    static constexpr Color black{0, 0, 0, 1};
    // Every caller draws codes with this quiet zone.
    static constexpr int DEFAULT_QUIET_ZONE = 5;

    // The symbol of `text`'s UTF-8 bytes at error correction L, one pixel per module, with a
    // white margin of `quietZoneSize` modules (none when negative). The symbol is drawn mirrored
    // along its main diagonal: pixel (c, r) shows symbol row c - m, column r - m. Fails only when
    // the text does not fit the largest symbol. Remembers the text in `qrCodeText`.
    static Result<RgbaPicture> GenerateQRCode(std::string_view text, int quietZoneSize);

    // The text of a QR code in the picture, read straight or mirrored, in any of the four turns;
    // none when no code is found.
    static std::optional<std::string> DecodeQRCode(const RgbaPicture& picture);

    // The text of the last code drawn.
    static inline std::string qrCodeText;
};

}  // namespace vexlo
