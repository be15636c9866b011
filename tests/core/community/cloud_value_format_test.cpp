/*
 * Checks how scores and solved ratios become tile colours and texts, and what callers get when
 * there is no cloud service. The formatting functions depend on their arguments alone, with -1
 * standing for an unknown value.
 */
#include "core/community/cloud_value_format.hpp"

#include <gtest/gtest.h>

#include "core/community/offline_cloud_data.hpp"

namespace vexlo {
namespace {

// The fourth colour is half transparent, so a blend with the fifth shows whether alpha is mixed as
// well as the colour channels.
const std::array<Color, 5> STARS = {Color{1, 0, 0, 1}, Color{1, 0.5f, 0, 1}, Color{1, 1, 0, 1},
                                    Color{0.5f, 1, 0, 0.5f}, Color{0, 1, 0, 1}};

TEST(CloudValueFormatTest, ColoursBlendBetweenTheStarColours) {
    EXPECT_EQ(GetCloudValueColor(-1, STARS), Color::White());
    EXPECT_EQ(GetCloudValueColor(3, STARS), STARS[2]);
    // Values off the scale take the nearest end: 0.2 gives the first colour and 9 the fifth.
    EXPECT_EQ(GetCloudValueColor(0.2f, STARS), STARS[0]);
    EXPECT_EQ(GetCloudValueColor(9, STARS), STARS[4]);
    // 4.5 lies midway between the fourth and fifth colours, so red is (0.5 + 0) / 2 = 0.25 and
    // alpha is (0.5 + 1) / 2 = 0.75.
    const Color between = GetCloudValueColor(4.5f, STARS);
    EXPECT_FLOAT_EQ(between.r, 0.25f);
    EXPECT_FLOAT_EQ(between.a, 0.75f);
    // A solved ratio of a half sits on the third colour.
    EXPECT_EQ(GetCloudValueColor(SolvedRatioScaleValue(0.5f), STARS), STARS[2]);
}

TEST(CloudValueFormatTest, TextsOfScoresAndRatios) {
    EXPECT_EQ(RatingScoreText(4.0f), "4");
    EXPECT_EQ(RatingScoreText(3.46f), "3.5");
    // 4.96 rounds to 5.0 at one decimal, and the trailing zero is dropped.
    EXPECT_EQ(RatingScoreText(4.96f), "5");
    EXPECT_EQ(RatingScoreText(-1), "??");
    EXPECT_EQ(SolvedRatioText(0.5f), "50<size=10>%</size>");
    EXPECT_EQ(SolvedRatioText(0.125f), "12<size=10>%</size>");  // halves to even
    EXPECT_EQ(SolvedRatioText(-1), "??");
}

TEST(CloudValueFormatTest, OfflineServicesReportNobodyAndUnknownValues) {
    OfflineCloudData cloud;
    EXPECT_FALSE(cloud.CloudReady());
    EXPECT_FALSE(cloud.CurrentUser().has_value());
    bool called = false;
    EXPECT_FALSE(cloud.Authenticate([&] { called = true; }, [&] { called = true; }));
    EXPECT_FALSE(called);

    bool failed = false;
    // Unlike Authenticate, which only returns false, a list request does run its failure callback,
    // and before it returns.
    cloud.GetSortedPuzzles(
        SortType::TopRated, [](const auto&, SortType) { FAIL(); }, [&] { failed = true; });
    EXPECT_TRUE(failed);

    std::string text;
    cloud.UpdateRating(5, [&](const CloudValue& v) { text = v.text; });
    EXPECT_EQ(text, "??");
    cloud.UpdateSolvedRatio(5, [&](const CloudValue& v) { text = "ratio " + v.text; });
    EXPECT_EQ(text, "ratio ??");
}

}  // namespace
}  // namespace vexlo
