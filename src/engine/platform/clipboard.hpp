// The desktop's clipboard for text, through SDL.
#pragma once

#include <string>

#include "core/util/result.hpp"

namespace vexlo {

namespace Clipboard {

Result<Done> SetText(const std::string& text);
// "" when the clipboard holds no text.
std::string GetText();

}  // namespace Clipboard

}  // namespace vexlo
