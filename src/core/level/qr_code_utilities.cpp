/*
 * Turns a text into the pixels of a QR code and turns pixels back into text. Drawing runs in
 * stages: the encoder lays out one symbol with mask 0, ApplyLowestPenaltyMask re-masks a copy of
 * its modules, and the result is painted transposed over a light background. Reading tries the
 * picture as it is, then a grey transposed copy, both through the same reader settings.
 */
#include "core/level/qr_code_utilities.hpp"

#include "core/level/qr_mask_choice.hpp"

// Has to stand before the ZXing headers, where it makes Result::text() return UTF-8 in a
// std::string.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <qrcodegen.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace vexlo {

namespace {

// Clamps first because converting an out-of-range float to a byte is undefined, then rounds by
// adding a half: 0.5 gives 127.5 + 0.5, so 128.
std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::array<std::uint8_t, 4> Bytes(const Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

ZXing::DecodeHints QrHints() {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    // GenerateQRCode writes plain byte segments that name no character set, so the decoder is told
    // how to read them.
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
        // Mask 0 here; the mask of lowest penalty is put on below, eight times quicker than the
        // encoder's own search.
        code.emplace(qrcodegen::QrCode::encodeSegments(segments, qrcodegen::QrCode::Ecc::LOW,
                                                       qrcodegen::QrCode::MIN_VERSION,
                                                       qrcodegen::QrCode::MAX_VERSION, 0, false));
    } catch (const qrcodegen::data_too_long& tooLong) {
        return Error{std::string("the text does not fit a QR code: ") + tooLong.what()};
    }
    const int n = code->getSize();
    QrModules symbol{n, std::vector<std::uint8_t>(static_cast<std::size_t>(n) * n)};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) symbol.At(x, y) = code->getModule(x, y) ? 1 : 0;
    }
    ApplyLowestPenaltyMask(code->getVersion(), symbol);
    RgbaPicture picture;
    // A 21-module symbol with a margin of 5 gives 31 x 31 pixels, 3844 bytes.
    picture.width = picture.height = n + 2 * m;
    const auto light = Bytes(white);
    const auto dark = Bytes(black);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                          static_cast<std::size_t>(picture.height) * 4);
    // Paints everything light, margin included, so the loop below has to touch dark modules only.
    for (std::size_t at = 0; at < picture.pixels.size(); at += 4) {
        std::copy(light.begin(), light.end(), picture.pixels.begin() + static_cast<std::ptrdiff_t>(at));
    }
    for (int r = 0; r < n; ++r) {
        std::uint8_t* out = picture.pixels.data() +
                            (static_cast<std::size_t>(r + m) * static_cast<std::size_t>(picture.width) +
                             static_cast<std::size_t>(m)) *
                                4;
        for (int c = 0; c < n; ++c, out += 4) {
            // Column c + m, row r + m shows symbol row c, column r.
            if (symbol.At(r, c) != 0) std::copy(dark.begin(), dark.end(), out);
        }
    }
    return picture;
}

std::optional<std::string> QRCodeUtilities::DecodeQRCode(const RgbaPicture& picture) {
    if (picture.empty()) return std::nullopt;
    // RGBX makes the decoder skip the fourth byte, so alpha has no effect; the view only points at
    // the picture's pixels.
    const ZXing::ImageView image(picture.pixels.data(), picture.width, picture.height,
                                 ZXing::ImageFormat::RGBX);
    if (std::optional<std::string> text = Read(image)) return text;
    // The decoder reads a mirrored symbol only for some of its masks; the transposed picture
    // shows every mirrored symbol the right way round.
    std::vector<std::uint8_t> transposed(static_cast<std::size_t>(picture.width) *
                                         static_cast<std::size_t>(picture.height));
    // Pixel (x, y) lands at row x, column y, so a row of the copy is picture.height long. The grey
    // weights sum to 256, which the shift divides out: white stays 255.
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
