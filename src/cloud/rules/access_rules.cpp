/*
 * Decides if a caller may read, write or push at a tree path by trying a constant table of rules
 * in order. Authorize picks the rules for the kind of access, Matches compares a rule's pattern
 * with the path key by key, and the rule's value check has the last word. No state is kept between
 * calls; the one thing passed from rule to rule is the flag that a missing user made a pattern
 * fail.
 */
#include "cloud/rules/access_rules.hpp"

#include <charconv>
#include <cstdint>
#include <vector>

#include "cloud/tree/tree_path.hpp"
#include "core/level/level_serializer.hpp"

namespace vexlo::cloud {

namespace {

using Json = nlohmann::json;

constexpr std::size_t MAX_LEVEL_STRING_BYTES = 64 * 1024;

bool Anything(const Json&) {
    return true;
}
bool IntegerOne(const Json& value) {
    return value.is_number_integer() && value == 1;
}
// The type test comes first because get would throw on a string. 4.0 is refused as a float, and
// null as no number, so these rules allow no delete of a mark.
bool Rating(const Json& value) {
    return value.is_number_integer() && value.get<std::int64_t>() >= 1 &&
           value.get<std::int64_t>() <= 5;
}
bool LevelString(const Json& value) {
    // The size is tested before the string is parsed, so an oversized level costs no parsing.
    return value.is_string() &&
           value.get_ref<const std::string&>().size() <= MAX_LEVEL_STRING_BYTES &&
           LevelSerializer::DeserializeOrError(value.get_ref<const std::string&>()).ok();
}

// A pattern's keys: a literal, "$uid" (the caller's own uid), "$hash" (a level hash) or, last,
// "**" (this node and everything under it).
struct Rule {
    Access access;
    std::string_view pattern;
    bool (*valueAllowed)(const Json&);
};

// Read top to bottom; the first rule that matches allows. Nothing else is allowed.
constexpr Rule RULES[] = {
    {Access::Read, "CP/**", Anything},
    {Access::Read, "U/$uid/**", Anything},
    {Access::Write, "U/$uid/CP/$hash/P", IntegerOne},
    {Access::Write, "U/$uid/CP/$hash/H", IntegerOne},
    {Access::Write, "U/$uid/CP/$hash/S", IntegerOne},
    {Access::Write, "U/$uid/CP/$hash/R", Rating},
    {Access::Push, "NEW/$uid", LevelString},
};

bool Matches(std::string_view pattern, std::string_view path, const std::optional<std::string>& uid,
             bool& neededUser) {
    const std::vector<std::string_view> want = SplitPath(pattern);
    const std::vector<std::string_view> keys = SplitPath(path);
    std::size_t i = 0;
    for (; i < want.size(); ++i) {
        if (want[i] == "**") return true;
        if (i >= keys.size()) return false;
        if (want[i] == "$uid") {
            // Reached when the keys before it fit, so a path outside the user's branch doesn't set
            // the flag.
            if (!uid) {
                neededUser = true;
                return false;
            }
            if (keys[i] != *uid) return false;
        } else if (want[i] == "$hash") {
            if (!IsLevelHashKey(keys[i])) return false;
        } else if (want[i] != keys[i]) {
            return false;
        }
    }
    // Keys left over mean no match: "NEW/u1/x" has three against the pattern's two.
    return i == keys.size();
}

}  // namespace

bool IsLevelHashKey(std::string_view key) {
    std::string_view digits = key.starts_with('-') ? key.substr(1) : key;
    // from_chars would accept "007" and "-0", giving one hash several spellings, so both are
    // refused here and below.
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return false;
    if (key == "-0") return false;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // "2147483648" fails with a range error, and "12a" stops before the end of the key.
    return error == std::errc() && end == key.data() + key.size();
}

Decision Authorize(Access access, std::string_view path, const std::optional<std::string>& uid,
                   const Json& value) {
    bool neededUser = false;
    for (const Rule& rule : RULES) {
        if (rule.access != access) continue;
        if (Matches(rule.pattern, path, uid, neededUser) && rule.valueAllowed(value)) {
            return Decision::Allow;
        }
    }
    // Every write needs a user; a read only where a rule names the caller's own uid.
    if (!uid && (access != Access::Read || neededUser)) return Decision::NeedsUser;
    return Decision::Forbidden;
}

}  // namespace vexlo::cloud
