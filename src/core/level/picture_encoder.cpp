/*
 * Writes RGBA pixels as a PNG in memory and puts text chunks into the finished bytes.
 * stb_image_write delivers the file through Append; each text is then built as a complete chunk
 * with its own length and checksum, so inserting it needs no change to the bytes already there.
 */
#include "core/level/picture_encoder.hpp"

#include <stb_image_write.h>

#include <array>
#include <cstdint>

namespace vexlo {

namespace {

// PNG signature, then the IHDR chunk: length, type, 13 data bytes and CRC, 33 bytes in all.
constexpr std::size_t SIGNATURE_AND_HEADER = 8 + 4 + 4 + 13 + 4;

std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char b : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// An iTXt chunk: keyword, no compression, no language tag, the UTF-8 text.
std::string TextChunk(const PngText& entry) {
    std::string body = "iTXt";
    body += entry.keyword.substr(0, 79);
    body.append(3, '\0');  // end of keyword, compression flag, compression method
    body.push_back('\0');  // empty language tag
    body.push_back('\0');  // empty translated keyword
    body += entry.text;
    std::string chunk;
    // The length field leaves out the four type bytes, while the CRC below covers them: keyword
    // "Description" with text "hi" gives 11 + 5 + 2 = 18.
    AppendBigEndian(chunk, static_cast<std::uint32_t>(body.size() - 4));
    chunk += body;
    AppendBigEndian(chunk, Crc32(body));
    return chunk;
}

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

std::string EncodePictureAsPng(const RgbaPicture& picture, const std::vector<PngText>& texts) {
    std::string png;
    if (picture.empty()) return png;
    if (stbi_write_png_to_func(Append, &png, picture.width, picture.height, 4,
                               picture.pixels.data(), picture.width * 4) == 0 ||
        png.size() < SIGNATURE_AND_HEADER) {
        return {};
    }
    std::string chunks;
    for (const PngText& entry : texts) chunks += TextChunk(entry);
    // IHDR must stay the first chunk, so the texts go right behind it, in the order given.
    png.insert(SIGNATURE_AND_HEADER, chunks);
    return png;
}

}  // namespace vexlo
