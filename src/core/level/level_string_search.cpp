/*
 * Splits a text into unbroken runs of Base64 characters and returns the first one of 16 characters
 * or more that the level serializer decodes.
 */
#include "core/level/level_string_search.hpp"

#include "core/level/level_serializer.hpp"

namespace vexlo {

namespace {

// Shorter words cannot hold the compressed header of a level.
constexpr std::size_t MIN_LEVEL_STRING = 16;

bool IsBase64(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/' || c == '=';
}

}  // namespace

std::optional<std::string> FindLevelString(std::string_view text) {
    if (text.size() > MAX_SEARCHED_TEXT) return std::nullopt;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && !IsBase64(text[at])) ++at;
        std::size_t end = at;
        while (end < text.size() && IsBase64(text[end])) ++end;
        const std::string_view word = text.substr(at, end - at);
        // The length test comes first, so shorter words never reach the decoder.
        if (word.size() >= MIN_LEVEL_STRING && LevelSerializer::DeserializeOrError(word)) {
            return std::string(word);
        }
        // Separators at the end of the text leave an empty word, and the loop then stops.
        at = end;
    }
    return std::nullopt;
}

}  // namespace vexlo
