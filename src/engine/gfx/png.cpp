/*
 * Turns RGBA pictures into PNG bytes in memory and, when asked, puts those bytes on disk. WritePng
 * builds on EncodePng, whose empty result stands for an empty picture or a failed encode.
 */
#include "engine/gfx/png.hpp"

#include <stb_image_write.h>

#include <fstream>

namespace vexlo {

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Appending keeps the stream whole however many pieces stb hands over.
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (image.empty()) return out;
    // The last argument is the row stride: packed RGBA, so 100 pixels give 400 bytes.
    stbi_write_png_to_func(AppendBytes, &out, image.width(), image.height(), 4, image.data(), image.width() * 4);
    return out;
}

Result<Done> WritePng(const Image& image, const std::string& path) {
    if (image.empty()) return Error{"Cannot write an empty picture to " + path};
    const std::vector<std::uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) return Error{"Cannot encode the picture as PNG"};
    // Opened after encoding because trunc wipes an existing file, which a failed encode should
    // leave alone.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Error{"Cannot open " + path + " for writing"};
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) return Error{"Cannot write " + path};
    return Done{};
}

}  // namespace vexlo
