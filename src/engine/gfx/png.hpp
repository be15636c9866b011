// PNG encoding of images (screenshots, shared pictures).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/result.hpp"
#include "engine/gfx/image.hpp"

namespace vexlo {

std::vector<std::uint8_t> EncodePng(const Image& image);
Result<Done> WritePng(const Image& image, const std::string& path);

}  // namespace vexlo
