/*
 * Converts the player's record to compact JSON and back. Writing builds one object key by key;
 * reading parses the text, then fills a local record field by field under the same key names. A
 * key renamed on one side only would make saved values come back empty, because missing keys are
 * accepted.
 */
#include "core/data/player_data.hpp"

#include "core/util/json_record_reader.hpp"

namespace vexlo {

std::string PlayerDataToJson(const PlayerData& playerData) {
    // The ordered variant keeps keys as inserted; the plain json type would sort them by name.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["levelsCleared"] = playerData.levelsCleared;
    object["levelsUnlocked"] = playerData.levelsUnlocked;
    object["featuredLevelsSeen"] = playerData.featuredLevelsSeen;
    object["levelsCreated"] = playerData.levelsCreated;
    object["levelsScanned"] = playerData.levelsScanned;
    object["playerSolutions"] = PlayerSolutionsToJson(playerData.playerSolutions);
    object["selectedAppearanceElements"] = playerData.selectedAppearanceElements;
    object["unsentCloudRequests"] = playerData.unsentCloudRequests;
    // Bytes that are not UTF-8 can only come from a bad caller; they are replaced, never thrown on.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Result<PlayerData> PlayerDataFromJson(std::string_view text) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // The parser throws on malformed text; it is turned into an Error here, so callers only
        // have a Result to check.
        return Error{std::string("the text is not JSON: ") + error.what()};
    }
    PlayerData playerData;
    Result<Done> read =
        JsonRecordReader(root, "")
            .Int32List("levelsCleared", playerData.levelsCleared)
            .Int32List("levelsUnlocked", playerData.levelsUnlocked)
            .Int32List("featuredLevelsSeen", playerData.featuredLevelsSeen)
            .StringList("levelsCreated", playerData.levelsCreated)
            .StringList("levelsScanned", playerData.levelsScanned)
            .Value("playerSolutions",
                   [&](const nlohmann::json& value, const std::string& where) -> Result<Done> {
                       // The dictionary has its own parser, which receives the position so that
                       // its errors can name the place. Its error is passed on unchanged.
                       Result<PlayerSolutionsDictionary> solutions =
                           PlayerSolutionsFromJson(value, where);
                       if (!solutions) return Error{solutions.error()};
                       playerData.playerSolutions = std::move(solutions).value();
                       return Done{};
                   })
            .StringList("selectedAppearanceElements", playerData.selectedAppearanceElements)
            .StringList("unsentCloudRequests", playerData.unsentCloudRequests)
            .Finish();
    // Fields read before an error sit only in the local record, so a caller never receives a
    // half-filled one.
    if (!read) return Error{read.error()};
    return playerData;
}

}  // namespace vexlo
