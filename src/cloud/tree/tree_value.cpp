/*
 * Checks, parses, normalises and reads values of the tree. A request body passes a plain scan of
 * its nesting first, then the parser, then a recursive check of its types and keys. Normalising is
 * a separate step: ParseTreeValue returns null members and empty objects as they came. The
 * functions share no state, and the results are copies independent of the input.
 */
#include "cloud/tree/tree_value.hpp"

#include "core/util/utf8.hpp"

namespace vexlo::cloud {

bool IsValidKey(std::string_view key) {
    // In valid UTF-8 the byte 0xC2 can only begin a character, so the pair test below cannot match
    // in the middle of another one.
    if (key.empty() || !IsValidUtf8(key)) return false;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto byte = static_cast<unsigned char>(key[i]);
        if (byte < 0x20 || byte == 0x7F) return false;
        // U+0080 to U+009F, the second set of control characters.
        if (byte == 0xC2 && i + 1 < key.size() && static_cast<unsigned char>(key[i + 1]) < 0xA0) {
            return false;
        }
        switch (key[i]) {
            case '/':
            case '.':
            case '#':
            case '$':
            case '[':
            case ']':
                return false;
            default:
                break;
        }
        // Continuation bytes are not counted, so "é" is one character though it takes two bytes.
        if ((byte & 0xC0) != 0x80) ++characters;
    }
    return characters <= MAX_KEY_CHARACTERS;
}

namespace {

// Deepest nesting of objects and arrays in a JSON text, read without parsing it.
std::size_t NestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        // Brackets inside strings are text, and an escaped quote does not end a string:
        // {"a":"[\""} has depth 1.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            deepest = std::max(deepest, ++depth);
        else if ((c == '}' || c == ']') && depth > 0)
            --depth;
    }
    return deepest;
}

// Returns the first problem found, or none. `depth` is the number of keys from the root to
// `value`, so each member is checked one deeper.
std::optional<std::string> CheckValue(const Json& value, std::size_t depth) {
    if (value.is_array()) return "arrays are not stored";
    if (value.is_binary() || value.is_discarded()) return "not a JSON value";
    if (value.is_object()) {
        if (!value.empty() && depth >= MAX_DEPTH) {
            return "the value goes deeper than " + std::to_string(MAX_DEPTH) + " keys";
        }
        for (const auto& [key, member] : value.items()) {
            if (!IsValidKey(key)) return "invalid key in the value";
            if (auto problem = CheckValue(member, depth + 1)) return problem;
        }
    }
    return std::nullopt;
}

}  // namespace

Result<Json> ParseTreeValue(std::string_view text, std::size_t pathDepth) {
    // Under a path of 30 keys {"a":{"b":1}} just fits with 32, and one more level is refused.
    if (pathDepth + NestingDepth(text) > MAX_DEPTH) {
        return Error{"the value goes deeper than " + std::to_string(MAX_DEPTH) + " keys"};
    }
    // With exceptions turned off, bad text gives a discarded value.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return Error{"the body is not JSON"};
    if (auto problem = CheckValue(value, pathDepth)) return Error{*problem};
    return value;
}

Json NormalizeTreeValue(const Json& value) {
    if (!value.is_object()) return value;
    Json normal = Json::object();
    for (const auto& [key, member] : value.items()) {
        // Members are normalised before the emptiness test, so emptiness climbs: {"a":{"b":null}}
        // becomes null as a whole.
        Json child = NormalizeTreeValue(member);
        if (!child.is_null()) normal[key] = std::move(child);
    }
    if (normal.empty()) return nullptr;
    return normal;
}

Json ValueAt(const Json& value, std::string_view relative) {
    const Json* node = &value;
    while (!relative.empty()) {
        const std::size_t slash = relative.find('/');
        const std::string key(relative.substr(0, slash));
        relative =
            slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
        // A scalar on the way has no children, so whatever lies below it is absent.
        if (!node->is_object()) return nullptr;
        auto at = node->find(key);
        if (at == node->end()) return nullptr;
        node = &*at;
    }
    return *node;
}

}  // namespace vexlo::cloud
