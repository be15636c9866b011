// Pictures as PNG bytes, with optional text chunks (a shared code carries its message so).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/level/rgba_picture.hpp"

namespace vexlo {

struct PngText {
    std::string keyword;  // 1 to 79 Latin-1 characters, such as "Description"
    std::string text;
};

// Empty for an empty picture. Text chunks follow the header, as uncompressed UTF-8 texts
// (international text chunks), so that any reader shows them.
std::string EncodePictureAsPng(const RgbaPicture& picture, const std::vector<PngText>& texts = {});

}  // namespace vexlo
