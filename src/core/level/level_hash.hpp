// The level hash code: the identity of a level in every table, key, file and database path.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexlo {

// Signed 32-bit hash of a text, walked as UTF-16 code units (level strings are plain ASCII).
std::int32_t LevelHashCode(std::string_view text);

}  // namespace vexlo
