// The request reader's part that is the service's own: the target's path and query, decoded and
// checked, before any route runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cloud/store/store.hpp"
#include "core/util/result.hpp"

namespace vexlo::cloud {

struct RequestTarget {
    std::string path;                                        // still escaped, as routes match it
    std::vector<std::pair<std::string, std::string>> query;  // decoded
};

Result<RequestTarget> SplitTarget(std::string_view target);

// "%XX" escapes decoded ("+" stays "+"); none for a broken escape.
std::optional<std::string> PercentDecode(std::string_view text);

// The tree path of "/db/<path>.json": keys decoded one by one and checked.
Result<TreePathText> DbPath(std::string_view escapedPath);

// The ordered-read part of a query: none when the query asks for no ordering.
struct OrderParameters {
    std::string orderBy;
    std::uint32_t limit = 1000;
    LimitFrom from = LimitFrom::First;
};
Result<std::optional<OrderParameters>> ReadOrderParameters(
    const std::vector<std::pair<std::string, std::string>>& query);

}  // namespace vexlo::cloud
