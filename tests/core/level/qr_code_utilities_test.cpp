#include "core/level/qr_code_utilities.hpp"

#include <gtest/gtest.h>
#include <qrcodegen.hpp>

#include <string>

#include "core/browse/built_in_levels.hpp"
#include "core/level/level_serializer.hpp"

namespace vexlo {
namespace {

// A picture of a qrcodegen symbol with a four-module margin, drawn the standard way or mirrored
// along the main diagonal as the game draws its codes.
RgbaPicture Draw(const qrcodegen::QrCode& code, bool mirrored) {
    constexpr int margin = 4;
    const int n = code.getSize();
    RgbaPicture picture;
    picture.width = picture.height = n + 2 * margin;
    picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height) * 4, 255);
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            const bool dark = mirrored ? code.getModule(row, column) : code.getModule(column, row);
            if (!dark) continue;
            const std::size_t at =
                static_cast<std::size_t>((row + margin) * picture.width + column + margin) * 4;
            picture.pixels[at] = picture.pixels[at + 1] = picture.pixels[at + 2] = 0;
        }
    }
    return picture;
}

bool IsBlack(const RgbaPicture& picture, int x, int y) {
    const std::uint8_t* p = picture.At(x, y);
    return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 255;
}

bool IsWhite(const RgbaPicture& picture, int x, int y) {
    const std::uint8_t* p = picture.At(x, y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
}

// A real level string of 231 to 271 bytes: the byte capacity of a version-10 symbol (57 modules)
// at error correction L, beyond that of version 9.
std::string VersionTenLevelString() {
    LevelDescription level;
    SimpleCubeDescriptor end;
    end.p = {0, 0, 1};
    end.e = 1;
    level.cu = {end};
    level.t.clear();
    std::uint32_t seed = 7;
    for (int letters = 0; letters < 400; ++letters) {
        seed = seed * 1103515245u + 12345u;
        level.t.push_back(static_cast<char>('a' + (seed >> 16) % 26));
        const std::string s = LevelSerializer::GetLevelSerialization(level);
        if (s.size() >= 231 && s.size() <= 271) return s;
    }
    return {};
}

TEST(QRCodeUtilities, EveryMaskReadsStraightAndMirrored) {
    const std::string text = StandardLevelsInfos()[12].descriptionCompressed;
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    for (int mask = 0; mask < 8; ++mask) {
        const qrcodegen::QrCode code = qrcodegen::QrCode::encodeSegments(
            {qrcodegen::QrSegment::makeBytes(bytes)}, qrcodegen::QrCode::Ecc::LOW, 1, 40, mask,
            false);
        ASSERT_EQ(code.getMask(), mask);
        for (const bool mirrored : {false, true}) {
            SCOPED_TRACE("mask " + std::to_string(mask) + (mirrored ? " mirrored" : " straight"));
            EXPECT_EQ(QRCodeUtilities::DecodeQRCode(Draw(code, mirrored)), text);
        }
    }
}

TEST(QRCodeUtilities, AVersionTenSymbolWithMarginFiveIs67PixelsWide) {
    const std::string text = VersionTenLevelString();
    ASSERT_FALSE(text.empty());
    const Result<RgbaPicture> picture = QRCodeUtilities::GenerateQRCode(text, 5);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.value().width, 67);
    EXPECT_EQ(picture.value().height, 67);
    EXPECT_EQ(QRCodeUtilities::qrCodeText, text);
    for (int k = 0; k < 67; ++k) {
        for (const int edge : {0, 4, 62, 66}) {
            EXPECT_TRUE(IsWhite(picture.value(), k, edge));
            EXPECT_TRUE(IsWhite(picture.value(), edge, k));
        }
    }
    // The symbol's one always-dark module, at column 8 of row 4 x version + 9, is drawn
    // mirrored: at pixel column 49 + 5 of pixel row 8 + 5.
    EXPECT_TRUE(IsBlack(picture.value(), 54, 13));
    EXPECT_EQ(QRCodeUtilities::DecodeQRCode(picture.value()), text);
}

TEST(QRCodeUtilities, MarginsAndLimits) {
    const Result<RgbaPicture> bare = QRCodeUtilities::GenerateQRCode("HELLO", -3);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare.value().width, 21);
    // The finder pattern's dark corner starts at the very first pixel without a margin.
    EXPECT_TRUE(IsBlack(bare.value(), 0, 0));
    EXPECT_EQ(QRCodeUtilities::DecodeQRCode(bare.value()), "HELLO");

    const std::string utf8 = "T\xC3\xA9l\xC3\xA9phone \xE3\x81\x82";
    const Result<RgbaPicture> accented = QRCodeUtilities::GenerateQRCode(utf8, 5);
    ASSERT_TRUE(accented);
    EXPECT_EQ(QRCodeUtilities::DecodeQRCode(accented.value()), utf8);

    EXPECT_FALSE(QRCodeUtilities::GenerateQRCode(std::string(3000, 'a'), 5));
}

TEST(QRCodeUtilities, PicturesWithoutACodeGiveNone) {
    RgbaPicture blank;
    blank.width = 200;
    blank.height = 120;
    blank.pixels.assign(200 * 120 * 4, 255);
    EXPECT_EQ(QRCodeUtilities::DecodeQRCode(blank), std::nullopt);
    EXPECT_EQ(QRCodeUtilities::DecodeQRCode(RgbaPicture{}), std::nullopt);
}

}  // namespace
}  // namespace vexlo
