// Arbitrary text as a shipped level list: the reader fails cleanly, or the lines it read write
// back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/browse/built_in_levels.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexlo;
    const auto read = ParseLevelInfos(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read) return 0;
    std::string text;
    for (std::size_t k = 0; k < read.value().size(); ++k) {
        text += FormatLevelInfoLine(k + 1, read.value()[k]) + '\n';
    }
    const auto again = ParseLevelInfos(text);
    if (!again || again.value().size() != read.value().size()) std::abort();
    for (std::size_t k = 0; k < read.value().size(); ++k) {
        const LevelInfo& a = read.value()[k];
        const LevelInfo& b = again.value()[k];
        if (a.hashcode != b.hashcode || a.characteristics != b.characteristics ||
            a.descriptionCompressed != b.descriptionCompressed) {
            std::abort();
        }
    }
    return 0;
}
