// The layout of the community database: the names of its nodes and the paths the game writes and
// reads, with the checks that keep outside text from adding or leaving a path segment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexlo::cloud_paths {

inline constexpr std::string_view COMMUNITY_PUZZLES = "CP";
inline constexpr std::string_view USERS = "U";
inline constexpr std::string_view PLAYED = "P";
inline constexpr std::string_view HINTS_USED = "H";
inline constexpr std::string_view SOLVED = "S";
inline constexpr std::string_view RATING = "R";
inline constexpr std::string_view RATING_SCORE = "RS";
inline constexpr std::string_view SOLVED_RATIO = "SR";
// Stands for the user id in paths queued before anyone signed in.
inline constexpr std::string_view PLAYER_ID = "PLAYER_ID";
inline constexpr std::string_view NEW_PUZZLES = "NEW";

// The server's user ids: 20 to 28 letters and digits. Only such an id enters a path.
bool IsCloudUserId(std::string_view uid);

// A puzzle's key: its level hash code in decimal.
std::string PuzzleKey(std::int32_t levelHashCode);
// CP/hash/valueName.
std::string PuzzleValuePath(std::int32_t levelHashCode, std::string_view valueName);
// U/user/CP/hash/valueName; `user` is an id or PLAYER_ID.
std::string UserMarkPath(std::string_view user, std::int32_t levelHashCode,
                         std::string_view valueName);
// NEW/user.
std::string NewPuzzlesPath(std::string_view uid);

}  // namespace vexlo::cloud_paths
