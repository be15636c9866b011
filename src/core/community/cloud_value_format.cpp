/*
 * Turns a puzzle's rating score and solved ratio into the text and colour its tile shows.
 */
#include "core/community/cloud_value_format.hpp"

#include <algorithm>
#include <cmath>

#include "core/util/rounding.hpp"

namespace vexlo {

Color GetCloudValueColor(float value, const std::array<Color, 5>& starColors) {
    // Written as a negated comparison so that NaN is treated as missing too.
    if (!(value >= 0)) return Color::White();
    const float v = std::clamp(value, 1.0f, 5.0f);
    const int lo = static_cast<int>(std::floor(v));
    const int hi = static_cast<int>(std::ceil(v));
    const Color& a = starColors[static_cast<std::size_t>(lo - 1)];
    const Color& b = starColors[static_cast<std::size_t>(hi - 1)];
    // For 3.5 the neighbours are 3 and 4, so indexes 2 and 3 are blended half and half. For 5 both
    // neighbours are index 4 and the weight is 0, which keeps the index inside the array.
    const float t = v - static_cast<float>(lo);
    return {a.r + t * (b.r - a.r), a.g + t * (b.g - a.g), a.b + t * (b.b - a.b),
            a.a + t * (b.a - a.a)};
}

std::string RatingScoreText(float ratingScore) {
    if (!(ratingScore >= 0)) return MISSING_CLOUD_VALUE_TEXT;
    // 3.46 becomes 35 tenths and reads "3.5"; 4.0 becomes 40 and reads "4".
    const std::int32_t tenths = RoundToInt(static_cast<double>(ratingScore) * 10.0);
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + tenths % 10);
    }
    return text;
}

std::string SolvedRatioText(float solvedRatio) {
    if (!(solvedRatio >= 0)) return MISSING_CLOUD_VALUE_TEXT;
    return std::to_string(RoundToInt(static_cast<double>(solvedRatio) * 100.0)) +
           "<size=10>%</size>";
}

float SolvedRatioScaleValue(float solvedRatio) {
    // Maps 0 to 1, 0.5 to 3 and 1 to 5.
    return solvedRatio < 0 ? solvedRatio : solvedRatio * 4 + 1;
}

}  // namespace vexlo
