// The compressed text form shared by level strings and the player-data file: the text's UTF-8
// bytes, preceded by their count as a 4-byte little-endian integer, compressed with bzip2 (block
// size 9) and written as base64.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.hpp"

namespace vexlo {

class StringZipper final {
public:
    StringZipper() = delete;

    static std::string ZipString(std::string_view sBuffer);

    // Fails with a message on bad base64, a bad length prefix, damaged or short bzip2 data, or
    // text that is not UTF-8. Shares one decompression buffer between calls: not reentrant.
    static Result<std::string> UnzipString(std::string_view compbytes);
    // As above with a larger limit than MAX_TEXT_BYTES, for texts that grow with play.
    static Result<std::string> UnzipString(std::string_view compbytes, std::int64_t maxTextBytes);

    // The shared decompression buffer: 10000 bytes at start; grows, never shrinks.
    static const std::vector<std::byte>& bytesUncompressed();

    static constexpr std::size_t INITIAL_BUFFER_SIZE = 10000;
    // No level or player-data text comes near this; anything larger is refused before allocating.
    static constexpr std::int64_t MAX_TEXT_BYTES = 1 << 20;
};

}  // namespace vexlo
