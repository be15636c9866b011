// Feeds arbitrary bytes to the localization-table reader and the colour-span parser.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/i18n/localization_table.hpp"
#include "core/i18n/rich_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto table = vexlo::ParseLocalizationTable(input);
    if (table) {
        for (const auto& row : table.value()) (void)vexlo::ParseRichText(row.texts.text_EN);
    }
    (void)vexlo::ParseRichText(input);
    return 0;
}
