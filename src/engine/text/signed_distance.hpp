// Signed-distance pictures from coverage bitmaps, for glyphs that stay sharp at any size.
#pragma once

#include <cstdint>
#include <vector>

namespace vexlo {

// `coverage` is `width` x `height` bytes, rows from the top, drawn `supersampling` times larger
// than the result; a byte of 128 or more counts as inside. Each result pixel holds 128 on the
// outline plus 127/`spread` per result pixel of distance (inside positive), clamped to 0..255.
// The result is width/supersampling x height/supersampling (both must divide evenly).
std::vector<std::uint8_t> SignedDistanceFromCoverage(const std::vector<std::uint8_t>& coverage,
                                                     int width, int height, int supersampling,
                                                     int spread);

}  // namespace vexlo
