/*
 * Turns a player record into the bytes of its file and back. Encode passes the JSON through the
 * zipped text to the cipher. Decode undoes the layers in reverse, and its error prefix tells
 * whether the cipher or an inner layer failed; DecodeText also works alone on zipped text that is
 * not encrypted.
 */
#include "core/data/player_data_file.hpp"

#include "core/data/player_data_cipher.hpp"
#include "core/level/string_zipper.hpp"

namespace vexlo {

Result<std::string> PlayerDataFile::Encode(const PlayerData& playerData) {
    const std::string json = PlayerDataToJson(playerData);
    // Measured on the JSON before zipping, because UnzipString gets the same limit when the file
    // is read.
    if (static_cast<std::int64_t>(json.size()) > MAX_TEXT_BYTES) {
        return Error{"the player data is too large to save (" + std::to_string(json.size()) +
                     " bytes)"};
    }
    return PlayerDataCipher::Encrypt(StringZipper::ZipString(json));
}

Result<PlayerData> PlayerDataFile::DecodeText(std::string_view zippedText) {
    // Base64 tools wrap their lines; the breaks carry nothing, so a file made by hand still loads.
    std::string text(zippedText);
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; });
    Result<std::string> json = StringZipper::UnzipString(text, MAX_TEXT_BYTES);
    if (!json) return Error{json.error()};
    return PlayerDataFromJson(json.value());
}

Result<PlayerData> PlayerDataFile::Decode(std::string_view fileBytes) {
    Result<std::string> text = PlayerDataCipher::Decrypt(fileBytes);
    if (!text) return Error{std::string(DECRYPTION_ERROR) + text.error()};
    if (text.value().empty()) return PlayerData{};
    Result<PlayerData> playerData = DecodeText(text.value());
    if (!playerData) return Error{std::string(DECODING_ERROR) + playerData.error()};
    return playerData;
}

}  // namespace vexlo
