// Level descriptions to and from their JSON text and their level strings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/level/level_description.hpp"
#include "core/level/live_level.hpp"
#include "core/util/result.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

class LevelSerializer final {
public:
    using LevelDescription = vexlo::LevelDescription;

    LevelSerializer() = delete;

    // Compact JSON with every key in declaration order; texts as plain UTF-8 (any invalid byte
    // sequence is written as U+FFFD so that the text always reads back).
    static std::string ToJson(const LevelDescription& levelDescription);

    // Accepts any well-formed JSON object holding every key of the record and of each nested
    // object, in any order and with any whitespace; unknown keys are skipped. Fails with a message
    // naming the key and byte offset of the first problem.
    static Result<LevelDescription> FromJson(std::string_view json);

    // The level string of a description.
    static std::string GetLevelSerialization(const LevelDescription& levelDescription);

    // Level string to description; nullptr on any failure, which is written to the crash-report
    // log as one line. Never throws.
    static std::shared_ptr<LevelDescription> Deserialize(
        std::string_view levelDescriptionStringCompressed);

    // The same decoding with the failure's message returned instead of logged.
    static Result<LevelDescription> DeserializeOrError(
        std::string_view levelDescriptionStringCompressed);

    // Capture of the live level into a new description (title "untitled", author "anonymous" until
    // the basic information is filled in). The placed instructions are always written;
    // `includesSolution` marks them as a proven solution.
    static LevelDescription GetCurrentLevelDescription(LiveLevel& level, bool includesSolution);
    static std::string GetCurrentLevelSerialization(LiveLevel& level, bool includesSolution);
    // Refreshes title, author, camera, level area and lilies of `levelDescription` in place; the
    // platforms stay as they are.
    static void UpdateLevelDescriptionBasicInfo(LiveLevel& level,
                                                LevelDescription& levelDescription);

    static std::uint8_t ConvertBoolToByte(bool b) { return b ? 1 : 0; }
    // Each component rounded to the nearest integer, halves to even, saturating at the int32 range.
    static IntVector3 ConvertToIntVector3(const Vector3& v);
    static Vector3 ConvertIntVector3ToVector3(const IntVector3& iVector3);

    static constexpr std::string_view DESERIALIZE_ERROR_PREFIX =
        "Error deserializing the level description: ";
};

}  // namespace vexlo
