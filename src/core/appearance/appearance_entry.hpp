// A stored appearance choice: pack identifier, "@", element number in decimal ("colors_pastel@2").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexlo {

struct AppearanceEntry {
    std::string packId;
    int elementNumber = 0;

    friend bool operator==(const AppearanceEntry&, const AppearanceEntry&) = default;
};

std::string FormatAppearanceEntry(std::string_view packId, int elementNumber);

// None for anything but a non-empty identifier, one "@" and a decimal number from 0 to 999999,
// so a damaged save cannot select an element that does not exist by overflow or sign.
std::optional<AppearanceEntry> ParseAppearanceEntry(std::string_view entry);

}  // namespace vexlo
