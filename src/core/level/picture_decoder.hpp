// Pictures from the bytes of a file (PNG, JPEG and the other formats stb_image reads).
#pragma once

#include <optional>
#include <string_view>

#include "core/level/rgba_picture.hpp"

namespace vexlo {

// Larger pictures are refused before decoding: a hundred megapixels is far beyond any photo of a
// code, and a made-up header must not make the game allocate gigabytes.
inline constexpr long long MAX_PICTURE_PIXELS = 100'000'000;

// None for bytes that are no picture, a cut-short file or a picture too large.
std::optional<RgbaPicture> DecodePicture(std::string_view bytes);

}  // namespace vexlo
