/*
 * Turns level strings into shared descriptions and remembers them by hash code. A lookup tries the
 * cache first and calls the decoder only on a miss, so callers asking for one hash code share a
 * single object and see each other's edits to it.
 */
#include "core/browse/level_cache.hpp"

#include <string>

#include "core/board/proven_solution.hpp"
#include "core/level/level_serializer.hpp"
#include "core/platform/logs.hpp"

namespace vexlo {

LevelDecoder LevelStringDecoder() {
    return [](std::string_view levelString) {
        Result<LevelDescription> decoded = LevelSerializer::DeserializeOrError(levelString);
        // A level string from outside may claim a solution that fails; the level screen would
        // reveal it as the full solution.
        if (decoded) DropUnprovenSolution(decoded.value());
        return decoded;
    };
}

std::shared_ptr<LevelDescription> GetOrDecodeLevel(GameManagerState& gameManager,
                                                   const LevelDecoder& decode,
                                                   std::int32_t levelHashCode,
                                                   std::string_view levelString) {
    // On a hit the level string is ignored and may be empty. A null entry counts as a miss and is
    // overwritten below.
    if (const auto it = gameManager.levelsLoaded.find(levelHashCode);
        it != gameManager.levelsLoaded.end() && it->second) {
        return it->second;
    }
    Result<LevelDescription> decoded = decode(levelString);
    // Failures are not cached, so each further request decodes and logs again.
    if (!decoded) {
        std::string line(LevelSerializer::DESERIALIZE_ERROR_PREFIX);
        line += levelString;
        CrashReportLog::Log(line);
        return nullptr;
    }
    auto description = std::make_shared<LevelDescription>(std::move(decoded).value());
    gameManager.levelsLoaded[levelHashCode] = description;
    return description;
}

}  // namespace vexlo
