/*
 * Turns the raw target of a request into checked parts. SplitTarget cuts path from query and
 * decodes only the query; the path stays escaped for route matching, and DbPath later decodes it
 * key by key. ReadOrderParameters then picks the ordering out of the decoded pairs. Bad input
 * comes back as an Error with a message for the client.
 */
#include "cloud/api/request_target.hpp"

#include <charconv>

#include "cloud/tree/tree_path.hpp"
#include "cloud/tree/tree_value.hpp"

namespace vexlo::cloud {

namespace {

constexpr std::string_view DB_PREFIX = "/db/";
constexpr std::string_view DB_SUFFIX = ".json";
constexpr std::uint32_t MAX_LIMIT = 1000;

// Returns -1 for anything but a hex digit, which PercentDecode tests for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Two characters must follow the percent sign, so "%4" is refused, while "%41" gives 4 *
        // 16 + 1 = 65, the letter A.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

Result<RequestTarget> SplitTarget(std::string_view target) {
    if (!target.starts_with('/')) return Error{"the target must be a path"};
    RequestTarget split;
    const std::size_t question = target.find('?');
    // With no question mark, find gives npos and substr takes the whole target.
    split.path = std::string(target.substr(0, question));
    if (question == std::string_view::npos) return split;
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        // Empty pairs are skipped, so "a=1&&b" gives a with "1" and b with an empty value.
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        // Decoded only after the split, so an escaped "&" or "=" stays part of the name or value.
        std::optional<std::string> name = PercentDecode(pair.substr(0, equals));
        std::optional<std::string> value = PercentDecode(
            equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1));
        if (!name || !value) return Error{"broken escape in the query"};
        split.query.emplace_back(std::move(*name), std::move(*value));
    }
    return split;
}

Result<TreePathText> DbPath(std::string_view escapedPath) {
    // The length test keeps the subtraction below from wrapping around.
    if (!escapedPath.starts_with(DB_PREFIX) || !escapedPath.ends_with(DB_SUFFIX) ||
        escapedPath.size() < DB_PREFIX.size() + DB_SUFFIX.size()) {
        return Error{"database paths are written /db/<path>.json"};
    }
    // Leaves "a/b" of "/db/a/b.json".
    std::string_view inner = escapedPath.substr(
        DB_PREFIX.size(), escapedPath.size() - DB_PREFIX.size() - DB_SUFFIX.size());
    // One trailing slash is tolerated, as in "/db/a/b/.json".
    if (inner.ends_with('/')) inner.remove_suffix(1);
    TreePathText path;
    std::size_t depth = 0;
    // Split before decoding, so that "%2F" cannot act as a separator; it becomes part of a key,
    // which IsValidKey then judges.
    for (const std::string_view escapedKey : SplitPath(inner)) {
        std::optional<std::string> key = PercentDecode(escapedKey);
        if (!key || !IsValidKey(*key)) return Error{"invalid key in the path"};
        if (++depth > MAX_DEPTH) {
            return Error{"the path is deeper than " + std::to_string(MAX_DEPTH) + " keys"};
        }
        path = JoinPath(path, *key);
    }
    return path;
}

// Names other than the three known ones are ignored. The limit is kept as text until the loop
// ends, since it may come before orderBy.
Result<std::optional<OrderParameters>> ReadOrderParameters(
    const std::vector<std::pair<std::string, std::string>>& query) {
    std::optional<std::string> orderBy;
    std::optional<std::pair<std::string, LimitFrom>> limit;
    for (const auto& [name, value] : query) {
        if (name == "orderBy") {
            if (orderBy) return Error{"orderBy given twice"};
            std::string child = value;
            // Clients used to other realtime databases quote the child.
            if (child.size() >= 2 && child.front() == '"' && child.back() == '"') {
                // Seven characters such as "score" with its quotes become the five inside.
                child = child.substr(1, child.size() - 2);
            }
            if (!IsValidKey(child)) return Error{"orderBy must name one child key"};
            orderBy = std::move(child);
        } else if (name == "limitToFirst" || name == "limitToLast") {
            // Covers both names, so limitToFirst together with limitToLast is refused too.
            if (limit) return Error{"one limit at most"};
            limit.emplace(value, name == "limitToFirst" ? LimitFrom::First : LimitFrom::Last);
        }
    }
    if (!orderBy) {
        if (limit) return Error{"a limit needs orderBy"};
        // A successful result holding nothing, which tells the caller to do a plain read.
        return std::optional<OrderParameters>();
    }
    OrderParameters parameters{*orderBy};
    if (limit) {
        std::uint32_t count = 0;
        const std::string& text = limit->first;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        // from_chars stops at the first character that is not a digit, so the end test refuses
        // "10x"; "0" and "1001" fail the range, and numbers too big for 32 bits set error.
        if (error != std::errc() || end != text.data() + text.size() || count < 1 ||
            count > MAX_LIMIT || text.starts_with('+')) {
            return Error{"limits are integers from 1 to 1000"};
        }
        parameters.limit = count;
        parameters.from = limit->second;
    }
    return std::optional<OrderParameters>(std::move(parameters));
}

}  // namespace vexlo::cloud
