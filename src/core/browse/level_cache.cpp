#include "core/browse/level_cache.hpp"

#include <string>

#include "core/platform/logs.hpp"

namespace vexlo {

std::shared_ptr<LevelDescription> GetOrDecodeLevel(GameManagerState& gameManager,
                                                   const LevelDecoder& decode,
                                                   std::int32_t levelHashCode,
                                                   std::string_view levelString) {
    if (const auto it = gameManager.levelsLoaded.find(levelHashCode);
        it != gameManager.levelsLoaded.end() && it->second) {
        return it->second;
    }
    Result<LevelDescription> decoded = decode(levelString);
    if (!decoded) {
        std::string line(LEVEL_DESCRIPTION_ERROR_PREFIX);
        line += levelString;
        CrashReportLog::Log(line);
        return nullptr;
    }
    auto description = std::make_shared<LevelDescription>(std::move(decoded).value());
    gameManager.levelsLoaded[levelHashCode] = description;
    return description;
}

}  // namespace vexlo
