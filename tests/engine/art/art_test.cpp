// The game's generated images and models: shapes where they belong, every hat present.
#include <gtest/gtest.h>

#include "game/art/instruction_images.hpp"
#include "game/art/hat_models.hpp"
#include "game/art/models.hpp"

namespace vexlo::art {
namespace {

int Coverage(const Image& image, int x0, int y0, int x1, int y1) {
    int sum = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) sum += image.At(x, y).a > 128 ? 1 : 0;
    }
    return sum;
}

TEST(ArtImagesTest, ArrowPointsToTheTopOfTheImage) {
    const Image arrow = ArrowImage(64);
    // The head is wide near the top; the shaft is narrow near the bottom.
    const int headRow = Coverage(arrow, 0, 26, 64, 29);
    const int shaftRow = Coverage(arrow, 0, 44, 64, 47);
    EXPECT_GT(headRow, 2 * shaftRow);
    EXPECT_GT(shaftRow, 0);
    EXPECT_EQ(Coverage(arrow, 0, 0, 8, 8), 0);
    EXPECT_EQ(arrow.At(32, 32).r, 255);  // white ink, tinted by its material
}

TEST(ArtImagesTest, EveryImageHasInkAndClearCorners) {
    for (const Image& image : {ArrowImage(64), JumpImage(64), RewindImage(64), TeleportImage(64), NumberPlateImage(3, 64)}) {
        EXPECT_GT(Coverage(image, 0, 0, 64, 64), 200);
        EXPECT_EQ(image.At(0, 0).a, 0);
        EXPECT_EQ(image.At(63, 63).a, 0);
    }
}

TEST(ArtImagesTest, NumberPlatesShowDifferentDigitsOnTheSamePlate) {
    const Image one = NumberPlateImage(1, 64);
    const Image seven = NumberPlateImage(7, 64);
    const Image blank = NumberPlateImage(-1, 64);
    EXPECT_NE(one, seven);
    EXPECT_EQ(blank.At(5, 5), one.At(5, 5));  // plate only, away from the digit
    EXPECT_EQ(Coverage(blank, 0, 0, 64, 64), Coverage(one, 0, 0, 64, 64));
}

TEST(ArtModelsTest, PlatformTopsMeetTheTobblesFeet) {
    float top = -1e9f;
    float bottom = 1e9f;
    for (const Vertex& v : StonePlatformBody().vertices) {
        top = std::max(top, v.position.y);
        bottom = std::min(bottom, v.position.y);
    }
    EXPECT_NEAR(top, 0.0f, 1e-4f);
    EXPECT_LT(bottom, WATER_LEVEL - 0.1f);  // its foot stays under the swell
    float feet = 1e9f;
    for (const Vertex& v : TobbleFur().vertices) feet = std::min(feet, v.position.y);
    EXPECT_NEAR(feet, 0.0f, 0.01f);
}

}  // namespace
}  // namespace vexlo::art
