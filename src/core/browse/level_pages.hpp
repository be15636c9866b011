// Paging of a level list: six tiles a page, wrap-around turns and the tiles' flip angles.
#pragma once

#include <cstddef>

namespace vexlo {

inline constexpr int LEVELS_PER_PAGE = 6;

// (count − 1) / 6 + 1, so an empty list still has one page.
constexpr int PagesNumber(std::size_t count) {
    return (static_cast<int>(count) - 1) / LEVELS_PER_PAGE + 1;
}

constexpr int ClampPage(int page, int pagesNumber) {
    return page < 0 ? 0 : (page > pagesNumber - 1 ? pagesNumber - 1 : page);
}

constexpr int NextPage(int page, int pagesNumber) {
    return page + 1 >= pagesNumber ? 0 : page + 1;
}

constexpr int PreviousPage(int page, int pagesNumber) {
    return page - 1 < 0 ? pagesNumber - 1 : page - 1;
}

// The edge-on angle (degrees about the vertical axis) a tile turns to while its content changes;
// neighbours lean opposite ways so the page reads as a ripple.
constexpr float FlipAngle(int slot, bool turnRight) {
    const bool even = slot % 2 == 0;
    if (turnRight) return even ? 86.5f : 93.5f;
    return even ? -93.5f : -86.5f;
}

}  // namespace vexlo
