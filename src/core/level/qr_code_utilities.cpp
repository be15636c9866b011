#include "core/level/qr_code_utilities.hpp"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <qrcodegen.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vexlo {

namespace {

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void SetPixel(RgbaPicture& picture, int x, int y, const Color& color) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
         static_cast<std::size_t>(x)) *
        4;
    picture.pixels[at] = Channel(color.r);
    picture.pixels[at + 1] = Channel(color.g);
    picture.pixels[at + 2] = Channel(color.b);
    picture.pixels[at + 3] = Channel(color.a);
}

ZXing::DecodeHints QrHints() {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    hints.setCharacterSet("UTF-8");
    return hints;
}

std::optional<std::string> Read(const ZXing::ImageView& image) {
    const ZXing::Result result = ZXing::ReadBarcode(image, QrHints());
    if (!result.isValid()) return std::nullopt;
    return result.text();
}

}  // namespace

Result<RgbaPicture> QRCodeUtilities::GenerateQRCode(std::string_view text, int quietZoneSize) {
    qrCodeText = std::string(text);
    const int m = std::max(0, quietZoneSize);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    std::vector<qrcodegen::QrSegment> segments{qrcodegen::QrSegment::makeBytes(bytes)};
    std::optional<qrcodegen::QrCode> code;
    try {
        // Error correction stays at L even when a stronger level would fit the same size.
        code.emplace(qrcodegen::QrCode::encodeSegments(segments, qrcodegen::QrCode::Ecc::LOW,
                                                       qrcodegen::QrCode::MIN_VERSION,
                                                       qrcodegen::QrCode::MAX_VERSION, -1, false));
    } catch (const qrcodegen::data_too_long& tooLong) {
        return Error{std::string("the text does not fit a QR code: ") + tooLong.what()};
    }
    const int n = code->getSize();
    RgbaPicture picture;
    picture.width = picture.height = n + 2 * m;
    picture.pixels.assign(static_cast<std::size_t>(picture.width) *
                              static_cast<std::size_t>(picture.height) * 4,
                          255);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // Column c + m, row r + m shows symbol row c, column r.
            SetPixel(picture, c + m, r + m, code->getModule(r, c) ? black : white);
        }
    }
    return picture;
}

std::optional<std::string> QRCodeUtilities::DecodeQRCode(const RgbaPicture& picture) {
    if (picture.empty()) return std::nullopt;
    const ZXing::ImageView image(picture.pixels.data(), picture.width, picture.height,
                                 ZXing::ImageFormat::RGBX);
    if (std::optional<std::string> text = Read(image)) return text;
    // The decoder reads a mirrored symbol only for some of its masks; the transposed picture
    // shows every mirrored symbol the right way round.
    std::vector<std::uint8_t> transposed(static_cast<std::size_t>(picture.width) *
                                         static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.At(x, y);
            transposed[static_cast<std::size_t>(x) * static_cast<std::size_t>(picture.height) +
                       static_cast<std::size_t>(y)] =
                static_cast<std::uint8_t>((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
        }
    }
    return Read(ZXing::ImageView(transposed.data(), picture.height, picture.width,
                                 ZXing::ImageFormat::Lum));
}

}  // namespace vexlo
