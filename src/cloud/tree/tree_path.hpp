// Paths of the JSON tree as text: keys joined by "/", "" for the root.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.hpp"

namespace vexlo::cloud {

std::vector<std::string_view> SplitPath(std::string_view path);
// The parent of a path ("" for a top-level key and for the root).
std::string_view ParentPath(std::string_view path);
std::string_view LastKey(std::string_view path);
std::string JoinPath(std::string_view base, std::string_view key);
// The keys of `path` below `base` ("" for `base` itself), or none when `path` is not at or
// under `base`.
std::optional<std::string_view> PathBelow(std::string_view path, std::string_view base);

// Checks every key of a path given as text (leading and trailing "/" allowed) and gives its
// stored form.
Result<std::string> CheckedPath(std::string_view text);

}  // namespace vexlo::cloud
