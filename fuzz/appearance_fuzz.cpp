// Feeds arbitrary bytes to the appearance-pack reader, and each line as a stored appearance entry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/appearance/appearance_descriptions.hpp"
#include "core/appearance/appearance_entry.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    (void)vexlo::AppearanceDescriptions::FromJson(input);

    std::vector<std::string> entries;
    std::size_t start = 0;
    // The inclusive bound lets empty input still give one empty entry, and a trailing newline give
    // an empty last one. For "a\nb" (size 3), the ends are 1 and 3, then start becomes 4 and the
    // loop stops. Without the min, the npos of a last line would wrap end + 1 to 0.
    while (start <= input.size()) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        entries.emplace_back(input.substr(start, end - start));
        (void)vexlo::ParseAppearanceEntry(entries.back());
        start = end + 1;
    }
    (void)vexlo::AppearanceDescriptions::Shipped().ApplySelectedElements(entries);
    return 0;
}
