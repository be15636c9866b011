/*
 * Turns the bytes of a picture file into RGBA pixels: stb_image reads the header, the size is
 * checked, and only then are the pixels decoded and copied into the result's own buffer.
 */
#include "core/level/picture_decoder.hpp"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <memory>

namespace vexlo {

std::optional<RgbaPicture> DecodePicture(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) return std::nullopt;
    // Multiplied in 64 bits, since 50,000 by 50,000 gives 2,500,000,000, more than a 32-bit int
    // holds.
    if (width <= 0 || height <= 0 ||
        static_cast<long long>(width) * static_cast<long long>(height) > MAX_PICTURE_PIXELS) {
        return std::nullopt;
    }
    // The 4 asks for four channels whatever the file has.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels) return std::nullopt;
    RgbaPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::memcpy(picture.pixels.data(), pixels.get(), picture.pixels.size());
    return picture;
}

}  // namespace vexlo
