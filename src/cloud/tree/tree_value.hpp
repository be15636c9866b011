// Values of the JSON tree: what may be stored, and the one normal form every store keeps.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/util/result.hpp"

namespace vexlo::cloud {

using Json = nlohmann::json;

// A key of the tree: 1 to 128 characters of valid UTF-8 without "/ . # $ [ ]" or control
// characters.
bool IsValidKey(std::string_view key);
inline constexpr std::size_t MAX_KEY_CHARACTERS = 128;
// Keys from the root to the deepest scalar, path and value together.
inline constexpr std::size_t MAX_DEPTH = 32;

// Parses a request body as a value to store under a path `pathDepth` keys deep: objects, strings,
// numbers, booleans and null; keys checked; depth checked before the text is parsed, so a deep
// body costs no recursion. The message says what is wrong.
Result<Json> ParseTreeValue(std::string_view text, std::size_t pathDepth);

// The stored form: null members dropped, empty objects become null.
Json NormalizeTreeValue(const Json& value);

// The value at `relative` (keys under `value`'s node), null when absent.
Json ValueAt(const Json& value, std::string_view relative);

}  // namespace vexlo::cloud
