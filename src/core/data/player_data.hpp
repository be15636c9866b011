// The player's record in the player-data file: progress, own and scanned levels, placed
// instructions, appearance and cloud writes still to send. Field order is the order of the JSON
// keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/level/player_solutions_dictionary.hpp"
#include "core/util/result.hpp"

namespace vexlo {

struct PlayerData {
    std::vector<std::int32_t> levelsCleared;              // in the order first cleared
    std::vector<std::int32_t> levelsUnlocked;             // unlocked, not yet cleared
    std::vector<std::int32_t> featuredLevelsSeen;         // featured puzzles opened
    std::vector<std::string> levelsCreated;               // level strings, in creation order
    std::vector<std::string> levelsScanned;               // level strings, in scan order
    PlayerSolutionsDictionary playerSolutions;            // level hash code -> placed instructions
    std::vector<std::string> selectedAppearanceElements;  // pack identifier "@" element number
    std::vector<std::string> unsentCloudRequests;  // database paths, "PLAYER_ID" for the user id
};

// One JSON object with no white space, every field in declaration order.
std::string PlayerDataToJson(const PlayerData& playerData);

// Keys that name no field are ignored and a missing key leaves its field empty; text that is not
// JSON, or a value of the wrong type, is an error.
Result<PlayerData> PlayerDataFromJson(std::string_view text);

}  // namespace vexlo
