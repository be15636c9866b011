/*
 * Builds slash-separated database paths from node names, a user id and a puzzle's decimal hash,
 * and checks the form of a user id.
 */
#include "core/community/cloud_paths.hpp"

#include <algorithm>

namespace vexlo::cloud_paths {

namespace {

bool IsAsciiAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string Join(std::initializer_list<std::string_view> keys) {
    std::string path;
    for (std::string_view key : keys) {
        // The separator is added only once the path has text, so no path starts with '/'. Keys are
        // not escaped: a '/' inside one would add a segment.
        if (!path.empty()) path += '/';
        path += key;
    }
    return path;
}

}  // namespace

bool IsCloudUserId(std::string_view uid) {
    return uid.size() >= 20 && uid.size() <= 28 && std::all_of(uid.begin(), uid.end(), IsAsciiAlnum);
}

std::string PuzzleKey(std::int32_t levelHashCode) { return std::to_string(levelHashCode); }

std::string PuzzleValuePath(std::int32_t levelHashCode, std::string_view valueName) {
    return Join({COMMUNITY_PUZZLES, PuzzleKey(levelHashCode), valueName});
}

// User "PLAYER_ID", hash -12 and value "S" give "U/PLAYER_ID/CP/-12/S".
std::string UserMarkPath(std::string_view user, std::int32_t levelHashCode,
                         std::string_view valueName) {
    return Join({USERS, user, COMMUNITY_PUZZLES, PuzzleKey(levelHashCode), valueName});
}

std::string NewPuzzlesPath(std::string_view uid) { return Join({NEW_PUZZLES, uid}); }

}  // namespace vexlo::cloud_paths
