// Unpredictable texts from the system's random source (OpenSSL).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vexlo::cloud {

inline constexpr std::string_view ALPHANUMERIC =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// `length` characters drawn uniformly from `alphabet` (at most 256 characters).
std::string RandomText(std::size_t length, std::string_view alphabet);
std::string RandomBytes(std::size_t length);
std::string ToHex(std::string_view bytes);

}  // namespace vexlo::cloud
