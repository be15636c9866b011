// The swipe trail's strip: follows the points, thins and fades with age, faces its normal.
#include <gtest/gtest.h>

#include "game/art/ribbon.hpp"

namespace vexlo::art {
namespace {

std::vector<TrailPoint> Line(int count, float ageStep) {
    std::vector<TrailPoint> points;
    // Oldest first: the finger moved along +x.
    for (int i = 0; i < count; ++i) {
        points.push_back({{static_cast<float>(i) * 0.5f, 0.1f, 2.0f},
                          static_cast<float>(count - 1 - i) * ageStep});
    }
    return points;
}

TEST(RibbonTest, AStripAlongThePointsFacingTheNormal) {
    const glm::vec4 color(1.0f, 0.9f, 0.5f, 0.8f);
    const MeshData ribbon = BuildRibbon(Line(5, 0.1f), 0.2f, 1.0f, color);
    ASSERT_EQ(ribbon.vertices.size(), 10u);
    ASSERT_EQ(ribbon.triangleCount(), 8u);
    for (std::size_t i = 0; i + 2 < ribbon.indices.size(); i += 3) {
        const glm::vec3 a = ribbon.vertices[ribbon.indices[i]].position;
        const glm::vec3 b = ribbon.vertices[ribbon.indices[i + 1]].position;
        const glm::vec3 c = ribbon.vertices[ribbon.indices[i + 2]].position;
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), glm::vec3(0, 1, 0)), 0.0f);
    }
    // The newest end is full width and colour; older ends are thinner and fainter.
    const auto width = [&](std::size_t point) {
        return glm::length(ribbon.vertices[point * 2].position -
                           ribbon.vertices[point * 2 + 1].position);
    };
    EXPECT_NEAR(width(4), 0.2f, 1e-5f);
    EXPECT_LT(width(0), width(4));
    EXPECT_NEAR(ribbon.vertices[8].color.a, 0.8f, 1e-5f);
    EXPECT_LT(ribbon.vertices[0].color.a, ribbon.vertices[8].color.a);
    EXPECT_EQ(ribbon.vertices[0].uv.x, 0.0f);
    EXPECT_EQ(ribbon.vertices[9].uv.x, 1.0f);
    // Lies at the points' own height.
    for (const Vertex& v : ribbon.vertices) EXPECT_NEAR(v.position.y, 0.1f, 1e-5f);
}

TEST(RibbonTest, OldRepeatedAndTooFewPointsAreLeftOut) {
    struct Case {
        std::vector<TrailPoint> points;
        std::size_t vertices;
    };
    const Case cases[] = {
        {{}, 0},
        {Line(1, 0.1f), 0},
        {Line(6, 0.3f), 8},  // ages 1.5, 1.2 and over are too old for a 1 s trail
        {{{{0, 0, 0}, 0.2f}, {{0, 0, 0}, 0.1f}, {{1, 0, 0}, 0.0f}}, 4},  // the repeat is dropped
        {{{{0, 0, 0}, 0.2f}, {{0, 0, 0}, 0.1f}}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildRibbon(c.points, 0.2f, 1.0f, glm::vec4(1.0f)).vertices.size(), c.vertices);
    }
    EXPECT_TRUE(BuildRibbon(Line(4, 0.1f), 0.2f, 0.0f, glm::vec4(1.0f)).vertices.empty());
}

TEST(RibbonTest, ATrailOnTheScreenFacesTheViewer) {
    std::vector<TrailPoint> points = {
        {{10, 10, 0}, 0.2f}, {{40, 30, 0}, 0.1f}, {{80, 30, 0}, 0.0f}};
    const MeshData ribbon = BuildRibbon(points, 12.0f, 0.5f, glm::vec4(1.0f), {0, 0, 1});
    ASSERT_EQ(ribbon.vertices.size(), 6u);
    for (const Vertex& v : ribbon.vertices) EXPECT_EQ(v.position.z, 0.0f);
    const glm::vec3 a = ribbon.vertices[ribbon.indices[0]].position;
    const glm::vec3 b = ribbon.vertices[ribbon.indices[1]].position;
    const glm::vec3 c = ribbon.vertices[ribbon.indices[2]].position;
    EXPECT_GT(glm::cross(b - a, c - a).z, 0.0f);
}

}  // namespace
}  // namespace vexlo::art
