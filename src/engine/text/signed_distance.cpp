/*
 * Thresholds a bitmap into inside and outside, finds each pixel's distance to the other kind, and
 * samples the result down to a smaller byte picture. Two grids are seeded oppositely from the same
 * mask and transformed by columns, then by rows; the grid that holds 0 at a pixel tells its side.
 * Distances stay squared until sampling, because the row pass adds its own squares to what the
 * column pass left.
 */
#include "engine/text/signed_distance.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vexlo {

namespace {

// Marks a pixel that is no seed. It must dwarf real squared distances yet stay finite, as infinity
// would turn the crossing of two such parabolas into NaN.
constexpr float FAR = 1e20f;

// Felzenszwalb and Huttenlocher's squared distance transform of one row or column.
void DistanceTransform1d(const float* f, int n, float* d, int* v, float* z) {
    // The parabola rooted at v[k] is the lowest between z[k] and z[k + 1], so z needs one entry
    // more than v.
    int k = 0;
    v[0] = 0;
    z[0] = -FAR;
    z[1] = FAR;
    for (int q = 1; q < n; ++q) {
        auto intersection = [&](int p) {
            return ((f[q] + static_cast<float>(q * q)) - (f[p] + static_cast<float>(p * p))) /
                   static_cast<float>(2 * q - 2 * p);
        };
        float s = intersection(v[k]);
        // A crossing at or before z[k] means the new parabola hides the last one entirely. k stays
        // at 0 or above, since even 0 against FAR one step away crosses near -5e19, above -FAR.
        while (s <= z[k]) {
            --k;
            s = intersection(v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = FAR;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) ++k;
        const float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

// Squared distance of every pixel to the nearest pixel whose value is 0.
void DistanceTransform2d(std::vector<float>& grid, int width, int height) {
    const int n = std::max(width, height);
    std::vector<float> f(static_cast<std::size_t>(n));
    std::vector<float> d(static_cast<std::size_t>(n));
    std::vector<float> z(static_cast<std::size_t>(n) + 1);
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            f[static_cast<std::size_t>(y)] = grid[static_cast<std::size_t>(y * width + x)];
        DistanceTransform1d(f.data(), height, d.data(), v.data(), z.data());
        for (int y = 0; y < height; ++y)
            grid[static_cast<std::size_t>(y * width + x)] = d[static_cast<std::size_t>(y)];
    }
    for (int y = 0; y < height; ++y) {
        float* row = &grid[static_cast<std::size_t>(y * width)];
        DistanceTransform1d(row, width, d.data(), v.data(), z.data());
        // The scratch arrays fit the longer side, so only the first `width` entries belong to this
        // row.
        std::copy(d.begin(), d.begin() + width, row);
    }
}

}  // namespace

std::vector<std::uint8_t> SignedDistanceFromCoverage(const std::vector<std::uint8_t>& coverage,
                                                     int width, int height, int supersampling,
                                                     int spread) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<float> toInside(count);
    std::vector<float> toOutside(count);
    for (std::size_t i = 0; i < count; ++i) {
        const bool inside = coverage[i] >= 128;
        toInside[i] = inside ? 0.0f : FAR;
        toOutside[i] = inside ? FAR : 0.0f;
    }
    DistanceTransform2d(toInside, width, height);
    DistanceTransform2d(toOutside, width, height);

    const int outWidth = width / supersampling;
    const int outHeight = height / supersampling;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) *
                                  static_cast<std::size_t>(outHeight));
    const float scale = 127.0f / static_cast<float>(spread);
    // One pixel near the middle of each block stands for the whole block; nothing is averaged.
    const int centre = supersampling / 2;
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>((y * supersampling + centre) * width +
                                                           x * supersampling + centre);
            // The outline runs half a pixel from the centre of the nearest pixel across it.
            float distance = toInside[i] == 0.0f ? std::sqrt(toOutside[i]) - 0.5f
                                                 : 0.5f - std::sqrt(toInside[i]);
            distance /= static_cast<float>(supersampling);
            // With supersampling 4 and spread 6, a pixel 12 from the nearest outside one gives
            // 11.5 / 4 = 2.875, and 128 + 2.875 * 21.17 rounds to 189. The clamp also catches the
            // huge distances of an all-inside or all-outside bitmap.
            const float value = std::clamp(128.0f + distance * scale, 0.0f, 255.0f);
            out[static_cast<std::size_t>(y * outWidth + x)] =
                static_cast<std::uint8_t>(std::lround(value));
        }
    }
    return out;
}

}  // namespace vexlo
