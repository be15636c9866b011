// Feeds arbitrary bytes to the tutorials' reader, and writes back every step it reads.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/tutorial/tutorial_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto tutorials = vexlo::ParseTutorialFile(input);
    if (tutorials) {
        for (const auto& authored : tutorials.value()) {
            for (const auto& step : authored.tutorial.tutorialSteps) {
                (void)vexlo::FormatTutorialStep(*step);
            }
        }
    }
    return 0;
}
