/*
 * Checks that picture files are turned back into pixels from which a QR code can be read, and that
 * damaged or foreign bytes give no picture. Codes are generated, enlarged and written as PNG or
 * JPEG in memory, so no picture files are needed on disk.
 */
#include "core/level/picture_decoder.hpp"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>

#include "core/level/picture_encoder.hpp"
#include "core/level/qr_code_utilities.hpp"

namespace vexlo {
namespace {

RgbaPicture Code(const std::string& text) {
    return QRCodeUtilities::GenerateQRCode(text, 5).value();
}

// The code scaled up eight times, as a camera or a screenshot would give it.
RgbaPicture Enlarged(const RgbaPicture& small, int factor) {
    RgbaPicture big;
    big.width = small.width * factor;
    big.height = small.height * factor;
    // Four bytes per pixel: red, green, blue and alpha.
    big.pixels.resize(static_cast<std::size_t>(big.width * big.height) * 4);
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) {
            // Integer division repeats each source pixel: at factor 8 the columns 0 to 7 all read
            // column 0, and column 8 reads column 1.
            const std::uint8_t* p = small.At(x / factor, y / factor);
            std::copy(p, p + 4, big.pixels.begin() + (y * big.width + x) * 4);
        }
    }
    return big;
}

// The JPEG writer may hand over its output in several pieces, so each piece is appended to the
// string that the context points to.
void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

std::string Jpeg(const RgbaPicture& picture) {
    std::string out;
    stbi_write_jpg_to_func(AppendBytes, &out, picture.width, picture.height, 4,
                           picture.pixels.data(), 85);
    return out;
}

// PNG loses nothing, so its pixels must match exactly, even with a text entry in the file. JPEG
// alters pixels slightly, so there only the text read from the code is compared.
TEST(PictureDecoder, PngAndJpegFilesGiveTheirCode) {
    const RgbaPicture code = Enlarged(Code("https://vexlo.game/"), 8);
    const std::string png = EncodePictureAsPng(code, {{"Description", "Try this level"}});
    const std::optional<RgbaPicture> fromPng = DecodePicture(png);
    ASSERT_TRUE(fromPng);
    EXPECT_EQ(fromPng->width, code.width);
    EXPECT_EQ(fromPng->pixels, code.pixels);

    const std::optional<RgbaPicture> fromJpeg = DecodePicture(Jpeg(code));
    ASSERT_TRUE(fromJpeg);
    EXPECT_EQ(QRCodeUtilities::DecodeQRCode(*fromJpeg), "https://vexlo.game/");
}

TEST(PictureDecoder, BytesThatAreNoWholePictureGiveNone) {
    // Each faulty PNG below is cut from this valid one or altered from it.
    const std::string png = EncodePictureAsPng(Enlarged(Code("HELLO"), 4));
    // A header claiming 60000 x 60000 pixels: refused before anything is allocated.
    std::string huge = png.substr(0, 33);
    // In a PNG the width starts at byte 16 and the height at byte 20, each with the highest byte
    // first. The picture is small, so the upper two bytes are already 0, and EA 60 in the lower
    // two makes 60000.
    for (const int at : {16, 20}) {
        huge[static_cast<std::size_t>(at + 2)] = static_cast<char>(0xEA);
        huge[static_cast<std::size_t>(at + 3)] = static_cast<char>(0x60);
    }
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "this is not a picture at all"},
        {"cut short", png.substr(0, png.size() / 2)},
        {"header only", png.substr(0, 40)},
        {"huge", huge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DecodePicture(c.bytes).has_value());
    }
}

}  // namespace
}  // namespace vexlo
