// The file name of a shared level's picture: "<title>-<hash>.png", the title cut down to letters,
// digits, '-' and '_' so that no title can name another folder or a hidden file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vexlo {

inline constexpr std::size_t MAX_PICTURE_TITLE = 48;

// `copy` 2, 3, ... gives "<title>-<hash>-<copy>.png", for when the first name is taken.
std::string SharedPictureFileName(std::string_view title, std::int32_t levelHashCode, int copy = 1);

}  // namespace vexlo
