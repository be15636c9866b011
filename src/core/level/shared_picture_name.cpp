/*
 * Filters the title byte by byte, so non-ASCII characters vanish, and appends the hash and any
 * copy number; "My  Map!" becomes "My_Map".
 */
#include "core/level/shared_picture_name.hpp"

namespace vexlo {

std::string SharedPictureFileName(std::string_view title, std::int32_t levelHashCode, int copy) {
    std::string safe;
    for (const char c : title) {
        if (safe.size() >= MAX_PICTURE_TITLE) break;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_') {
            safe.push_back(c);
        } else if (c == ' ' && !safe.empty() && safe.back() != '_') {
            safe.push_back('_');
        }
    }
    while (!safe.empty() && safe.back() == '_') safe.pop_back();
    // Reached when nothing is left after trimming, as with an empty title.
    if (safe.empty()) safe = "puzzle";
    std::string name = safe + "-" + std::to_string(levelHashCode);
    if (copy > 1) name += "-" + std::to_string(copy);
    return name + ".png";
}

}  // namespace vexlo
