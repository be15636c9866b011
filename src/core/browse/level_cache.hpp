// Decoded levels by hash code, shared for the whole run through the game manager's cache.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/browse/game_manager_state.hpp"
#include "core/level/level_description.hpp"
#include "core/util/result.hpp"

namespace vexlo {

using LevelDecoder = std::function<Result<LevelDescription>(std::string_view levelString)>;

// Decodes real level strings; a claimed solution that does not clear the level is dropped.
LevelDecoder LevelStringDecoder();

// The cached description of `levelHashCode`, or `levelString` decoded and added to the cache. A
// string that does not decode is reported to the crash-report log and gives nullptr.
std::shared_ptr<LevelDescription> GetOrDecodeLevel(GameManagerState& gameManager,
                                                   const LevelDecoder& decode,
                                                   std::int32_t levelHashCode,
                                                   std::string_view levelString);

}  // namespace vexlo
