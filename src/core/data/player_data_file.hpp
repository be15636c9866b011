// The bytes of the player-data file: the record's JSON, in the compressed text form of level
// strings, encrypted. The file holds only the ciphertext.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/player_data.hpp"
#include "core/util/result.hpp"

namespace vexlo {

class PlayerDataFile final {
public:
    static constexpr std::string_view DECRYPTION_ERROR = "Error when decrypting the file: ";
    static constexpr std::string_view DECODING_ERROR = "Error when decoding the file: ";
    // Far above any real record; larger texts are refused on both sides so that every file written
    // can be read back.
    static constexpr std::int64_t MAX_TEXT_BYTES = 64LL << 20;

    PlayerDataFile() = delete;

    static Result<std::string> Encode(const PlayerData& playerData);

    // Every failure is an error whose message starts with DECRYPTION_ERROR (cipher or padding) or
    // DECODING_ERROR (base64, bzip2, length, UTF-8, JSON, types). A file whose plain text is empty
    // holds the empty record.
    static Result<PlayerData> Decode(std::string_view fileBytes);

    // From the compressed text onward (the layers inside the cipher), line breaks and spaces in
    // the base64 ignored; errors carry no prefix.
    static Result<PlayerData> DecodeText(std::string_view zippedText);
};

}  // namespace vexlo
