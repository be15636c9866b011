/*
 * Writes a choice as one text entry and reads it back strictly.
 */
#include "core/appearance/appearance_entry.hpp"

namespace vexlo {

std::string FormatAppearanceEntry(std::string_view packId, int elementNumber) {
    std::string entry(packId);
    entry += '@';
    entry += std::to_string(elementNumber);
    return entry;
}

std::optional<AppearanceEntry> ParseAppearanceEntry(std::string_view entry) {
    // Cuts at the first "@"; a second one lands among the digits and is refused there.
    const std::size_t at = entry.find('@');
    if (at == std::string_view::npos || at == 0) return std::nullopt;
    const std::string_view digits = entry.substr(at + 1);
    // Six digits reach at most 999999, so the sum below cannot overflow an int.
    if (digits.empty() || digits.size() > 6) return std::nullopt;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return AppearanceEntry{std::string(entry.substr(0, at)), number};
}

}  // namespace vexlo
