// Who may read and write what: the whole rule set is the table in access_rules.cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vexlo::cloud {

enum class Access { Read, Write, Push };

enum class Decision {
    Allow,
    NeedsUser,  // refused, and no valid token came with the request (401)
    Forbidden,  // refused for this user (403)
};

// `path` is checked already; `uid` is the token's user, none without a valid token; `value` is
// the written value (the new child's for Push), null for a delete and for reads.
Decision Authorize(Access access, std::string_view path, const std::optional<std::string>& uid,
                   const nlohmann::json& value);

// A level hash in decimal as the game writes it: a signed 32-bit integer, no "+" or leading zeros.
bool IsLevelHashKey(std::string_view key);

}  // namespace vexlo::cloud
