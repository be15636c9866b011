// Blob shadows land where the light throws them and fade with height.
#include "engine/gfx/blob_shadow.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

glm::vec3 CentreOf(const glm::mat4& m) { return glm::vec3(m[3]); }

TEST(BlobShadowTest, FallsAwayFromTheLightOntoTheSurface) {
    struct Case {
        glm::vec3 toLight;
        glm::vec3 caster;
        float surfaceY;
        glm::vec3 expected;
    };
    for (const Case c : {Case{{0, 1, 0}, {2, 1, 3}, 0.0f, {2, 0, 3}},
                         // Light from -x at 45 degrees: one unit of height moves the shadow one unit along +x.
                         Case{{-1, 1, 0}, {0, 1, 0}, 0.0f, {1, 0, 0}},
                         Case{{0, 2, 2}, {0, 0.5f, 0}, -0.5f, {0, -0.5f, -1}},
                         // A caster below the surface throws its shadow straight under itself.
                         Case{{-1, 1, 0}, {0, -1, 0}, 0.0f, {0, 0, 0}}}) {
        const glm::vec3 at = CentreOf(BlobShadowTransform(c.toLight, c.caster, c.surfaceY, {1, 1}));
        EXPECT_NEAR(glm::distance(at, c.expected), 0.0f, 1e-5f) << c.expected.x << "," << c.expected.z;
    }
    const glm::mat4 low = BlobShadowTransform({0, 1, 0}, {0, 0, 0}, 0.0f, {0.5f, 0.25f});
    const glm::mat4 high = BlobShadowTransform({0, 1, 0}, {0, 2, 0}, 0.0f, {0.5f, 0.25f});
    EXPECT_FLOAT_EQ(low[0][0], 0.5f);
    EXPECT_FLOAT_EQ(low[2][2], 0.25f);
    EXPECT_GT(high[0][0], low[0][0]);
    EXPECT_GT(BlobShadowOpacity(0.0f, 0.5f), BlobShadowOpacity(1.0f, 0.5f));
    EXPECT_FLOAT_EQ(BlobShadowOpacity(0.0f, 0.5f), 0.5f);
}

TEST(BlobShadowTest, SoftShapeIsSolidInsideAndClearAtTheCorners) {
    const Image round = SoftShapeImage(32, 0.5f, 0.2f);
    const Image square = SoftShapeImage(32, 0.0f, 0.05f);
    EXPECT_EQ(round.At(16, 16).a, 255);
    EXPECT_EQ(round.At(0, 0).a, 0);
    EXPECT_EQ(round.At(31, 31).a, 0);
    EXPECT_GT(square.At(2, 2).a, 200);  // a square keeps its corners
    EXPECT_EQ(square.At(16, 16).a, 255);
}

}  // namespace
}  // namespace vexlo
