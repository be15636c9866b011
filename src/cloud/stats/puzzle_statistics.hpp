// The statistics of the community puzzles, kept in the same transaction as the marks they come
// from: CP/<hash>/SR (users with S over users with P or S) and CP/<hash>/RS (mean rating).
#pragma once

#include <string>
#include <string_view>

#include "cloud/store/store.hpp"

namespace vexlo::cloud {

// Writes `value` at `path`, and when that is a user's P, S or R mark, brings the puzzle's counters
// and its SR and RS up to date.
Result<Done> ApplyWrite(StoreTransaction& transaction, const TreePathText& path, const Json& value);

// What a write at `path` must not interleave with: the puzzle for a mark, else the path.
std::string WriteLockKey(std::string_view path);

}  // namespace vexlo::cloud
