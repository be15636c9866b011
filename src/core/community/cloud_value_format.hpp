// How the cloud values of a featured puzzle read on its tile: the colour on the five star colours
// and the texts of a rating score and a solved ratio.
#pragma once

#include <array>
#include <string>

#include "core/util/color.hpp"

namespace vexlo {

inline constexpr const char* MISSING_CLOUD_VALUE_TEXT = "??";

// White for a negative value; otherwise the value clamped to 1 … 5 and blended between the two
// star colours around it (`starColors[k]` is the colour of the value k + 1).
Color GetCloudValueColor(float value, const std::array<Color, 5>& starColors);

// "??" when negative, else the score to the nearest tenth in its shortest form ("4", "3.5").
std::string RatingScoreText(float ratingScore);
// "??" when negative, else the percentage to the nearest integer and a small percent sign.
std::string SolvedRatioText(float solvedRatio);
// The colour-scale value of a solved ratio from 0 to 1 (negative stays negative).
float SolvedRatioScaleValue(float solvedRatio);

}  // namespace vexlo
