#include "core/browse/level_cache.hpp"

#include <string>

#include "core/level/level_serializer.hpp"
#include "core/platform/logs.hpp"

namespace vexlo {

LevelDecoder LevelStringDecoder() {
    return [](std::string_view levelString) {
        return LevelSerializer::DeserializeOrError(levelString);
    };
}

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
