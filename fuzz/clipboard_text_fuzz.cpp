// Arbitrary clipboard text pasted on the catalogue: the level string found in it must be a part of
// the text that decodes as a level.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/level/level_serializer.hpp"
#include "core/level/level_string_search.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> found = vexlo::FindLevelString(text);
    if (!found) return 0;
    if (text.find(*found) == std::string_view::npos) std::abort();
    if (!vexlo::LevelSerializer::DeserializeOrError(*found)) std::abort();
    return 0;
}
