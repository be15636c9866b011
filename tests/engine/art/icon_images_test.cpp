// The icon set: every icon drawn, centred, anti-aliased, the same every time, cached per size.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/art/icon_images.hpp"

namespace vexlo::art {
namespace {

struct InkStats {
    int covered = 0;                   // alpha above half
    int partial = 0;                   // soft edge pixels
    glm::vec2 low{1e9f}, high{-1e9f};  // bounds of the covered pixels
    bool cornersClear = true;
    bool allWhite = true;  // every visible pixel white
};

InkStats Measure(const Image& image) {
    InkStats stats;
    const int n = image.width();
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const Rgba8 c = image.At(x, y);
            if (c.a > 127) {
                ++stats.covered;
                stats.low = glm::min(stats.low, glm::vec2(x, y));
                stats.high = glm::max(stats.high, glm::vec2(x, y));
            } else if (c.a > 0) {
                ++stats.partial;
            }
            if (c.a > 8 && (c.r != 255 || c.g != 255 || c.b != 255)) stats.allWhite = false;
        }
    }
    // A margin of 4 % stays empty at the corners, so icons never touch a button's edge.
    const int m = std::max(1, n * 4 / 100);
    for (int y = 0; y < m; ++y) {
        for (int x = 0; x < m; ++x) {
            for (glm::ivec2 p : {glm::ivec2(x, y), glm::ivec2(n - 1 - x, y),
                                 glm::ivec2(x, n - 1 - y), glm::ivec2(n - 1 - x, n - 1 - y)}) {
                if (image.At(p.x, p.y).a != 0) stats.cornersClear = false;
            }
        }
    }
    return stats;
}

class IconImagesTest : public ::testing::TestWithParam<int> {};

TEST_P(IconImagesTest, EveryIconIsDrawnCentredAndSoftEdged) {
    const int size = GetParam();
    for (int i = 0; i < ICON_COUNT; ++i) {
        const auto id = static_cast<IconId>(i);
        const Image& image = IconImage(id, size);
        ASSERT_EQ(image.width(), size) << IconName(id);
        ASSERT_EQ(image.height(), size) << IconName(id);
        const InkStats stats = Measure(image);
        const float area = static_cast<float>(size * size);
        EXPECT_GT(static_cast<float>(stats.covered), area * 0.05f)
            << IconName(id) << " is almost empty";
        EXPECT_LT(static_cast<float>(stats.covered), area * 0.85f)
            << IconName(id) << " fills its square";
        EXPECT_GE(stats.partial, 8) << IconName(id) << " has hard edges";
        EXPECT_TRUE(stats.cornersClear) << IconName(id);
        const glm::vec2 middle = (stats.low + stats.high + 1.0f) * 0.5f / static_cast<float>(size);
        EXPECT_NEAR(middle.x, 0.5f, 0.08f) << IconName(id) << " is off centre";
        EXPECT_NEAR(middle.y, 0.5f, 0.08f) << IconName(id) << " is off centre";
        EXPECT_EQ(stats.allWhite, IconIsTinted(id)) << IconName(id);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconImagesTest, ::testing::Values(48, 96, 256));

TEST(IconRegistryTest, DrawingsRepeatAndTheCacheKeepsOnePerSize) {
    for (IconId id :
         {IconId::Settings, IconId::Star, IconId::PointingHand, IconId::MarkLilyLarge}) {
        EXPECT_EQ(DrawIcon(id, 64), DrawIcon(id, 64)) << IconName(id);
        const Image& cached = IconImage(id, 64);
        EXPECT_EQ(&cached, &IconImage(id, 64));
        EXPECT_EQ(cached, DrawIcon(id, 64));
        EXPECT_NE(&cached, &IconImage(id, 65));
    }
    // Out-of-range sizes are clamped rather than drawn at nothing or at a huge size.
    EXPECT_EQ(IconImage(IconId::Add, 0).width(), 8);
    EXPECT_EQ(IconImage(IconId::Add, 100000).width(), 1024);
}

TEST(IconRegistryTest, NamesAreUniqueAndShapesDiffer) {
    std::set<std::string> names;
    std::set<std::vector<std::uint8_t>> pictures;
    for (int i = 0; i < ICON_COUNT; ++i) {
        const auto id = static_cast<IconId>(i);
        EXPECT_FALSE(IconName(id).empty());
        EXPECT_TRUE(names.insert(std::string(IconName(id))).second) << IconName(id);
        const Image& image = IconImage(id, 32);
        EXPECT_TRUE(pictures.insert({image.data(), image.data() + image.byteSize()}).second)
            << IconName(id) << " looks like another icon";
    }
}

// The picker's arrows are one shape turned: each points where its name says.
TEST(IconRegistryTest, PickerArrowsPointTheirWay) {
    struct Case {
        IconId id;
        glm::vec2 direction;  // toward the head, x right, y down
    };
    const Case cases[] = {{IconId::PickUp, {0, -1}},
                          {IconId::PickDown, {0, 1}},
                          {IconId::PickRight, {1, 0}},
                          {IconId::PickLeft, {-1, 0}}};
    for (const Case& c : cases) {
        const Image& image = IconImage(c.id, 100);
        // How much of the line across the arrow at `along` (from the centre toward the head) is
        // inked.
        auto width = [&](float along) {
            const glm::vec2 at = glm::vec2(50.0f) + c.direction * along * 100.0f;
            const glm::vec2 across(-c.direction.y, c.direction.x);
            int sum = 0;
            for (int k = -45; k <= 45; ++k) {
                const glm::vec2 p = at + across * static_cast<float>(k);
                sum += image.At(static_cast<int>(p.x), static_cast<int>(p.y)).a > 127 ? 1 : 0;
            }
            return sum;
        };
        // Wide just behind the head, a narrow shaft toward the tail.
        EXPECT_GT(width(0.06f), 2 * width(-0.2f)) << IconName(c.id);
        EXPECT_GT(width(-0.2f), 0) << IconName(c.id);
    }
}

}  // namespace
}  // namespace vexlo::art
