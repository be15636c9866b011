/*
 * Captures a fake live level into a level description and checks the result. Each test edits the
 * fake's public fields, runs the serializer on it, then reads the description together with what
 * the fake recorded about the calls. Covered are the full capture against a stored JSON file,
 * bounds, solution flags, teleporters, lilies, and the update that refreshes only the basic
 * information.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/level/level_serializer.hpp"

namespace vexlo {
namespace {

// Answers from plain fields that a test may change between captures, and records how often the
// cube list was rebuilt and what the start position was asked for.
class FakeLiveLevel final : public LiveLevel {
  public:
    std::vector<LiveCube> InitializeAllLevelCubesArray() override {
        ++rebuilds;
        return cubes;
    }
    std::string levelTitle() const override { return title; }
    std::string levelAuthor() const override { return author; }
    float cameraDistance() const override { return distance; }
    // Returns a fixed position, so the tests check the arguments passed in rather than any camera
    // calculation.
    Vector3 CalculateStartPosition(const LevelDescription& description,
                                   const Vector3& levelCenter) override {
        askedCenter = levelCenter;
        askedPlatforms = description.cu.size();
        return startPosition;
    }
    std::optional<KnownLilies> knownLilies() const override { return lilies; }
    std::vector<LiveLily> LiliesInScene() const override { return sceneLilies; }

    // Every level begins with the start platform at the origin. Tests append to this list, and the
    // start does not appear in the captured cu, so cu[0] is the first platform added.
    std::vector<LiveCube> cubes{{.position = {0, 0, 0}, .isStart = true}};
    std::string title = "untitled";
    std::string author = "anonymous";
    float distance = 7.5f;
    Vector3 startPosition;
    // Empty unless a test sets it, which makes the capture turn to sceneLilies.
    std::optional<KnownLilies> lilies;
    std::vector<LiveLily> sceneLilies;

    int rebuilds = 0;
    // A value no test expects, so a call that never came cannot pass for a computed centre.
    Vector3 askedCenter{99, 99, 99};
    std::size_t askedPlatforms = 0;
};

LiveCube Platform(float x, float z, CubeInstruction instruction = CubeInstruction::None) {
    return {.position = {x, 0, z}, .instruction = instruction};
}

// Binary mode keeps the bytes as stored, since the JSON is compared as exact text. A file that
// cannot be opened gives an empty string.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(VEXLO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelCapture, LevelOneBoardCapturesToTheShippedDescription) {
    FakeLiveLevel level;
    // Positions carry the small drift of animated platforms; the capture rounds it away.
    level.cubes.push_back(Platform(0.002f, 0.998f));
    LiveCube end = Platform(2, 2);
    end.isEnd = true;
    level.cubes.push_back(end);
    // The order of these calls matters, because platforms are written in list order and the text
    // has to match the file.
    level.cubes.push_back(Platform(0, 2, CubeInstruction::Right));
    level.cubes.push_back(Platform(1, 2.0001f));
    level.title = "Level 1";
    level.author = "Bramwit";
    level.startPosition = {1.81f, 6.5f, -2.48f};
    level.lilies = KnownLilies{{0.73f, -0.21f, 4.57f}, {2.09f, -0.21f, 0.0f}};

    const LevelDescription captured = LevelSerializer::GetCurrentLevelDescription(level, true);

    EXPECT_EQ(LevelSerializer::ToJson(captured), Fixture("level1.json"));
    EXPECT_EQ(level.rebuilds, 1);
    // The camera frames the area around the hull of the start cell and the listed platforms.
    EXPECT_NEAR(level.askedCenter.x, 2.0f / 3.0f, 1e-5f);
    // The hull is (0, 0), (0, 2), (2, 2), so z is (0 + 2 + 2) / 3.
    EXPECT_NEAR(level.askedCenter.z, 4.0f / 3.0f, 1e-5f);
    // The end platform is counted, the start is not.
    EXPECT_EQ(level.askedPlatforms, 4u);
}

TEST(LevelCapture, StartPlatformAloneGivesNoPlatformsAndZeroBounds) {
    FakeLiveLevel level;
    const LevelDescription captured = LevelSerializer::GetCurrentLevelDescription(level, true);
    EXPECT_TRUE(captured.cu.empty());
    EXPECT_EQ(captured.b, LevelBounds{});
    EXPECT_EQ(captured.c, IntVector3{});
    EXPECT_EQ(captured.ra, 0);
    EXPECT_EQ(captured.tp + captured.f + captured.j + captured.r, 0);
}

// The order is lowest x, lowest z, highest x, highest z. Platforms at (1, 3) and (4, 1) still
// start from 0, 0, and a single one at (-1, -4) still ends at 0, 0.
TEST(LevelCapture, BoundsIncludeTheOrigin) {
    struct Case {
        std::vector<LiveCube> platforms;
        LevelBounds bounds;
    };
    const Case cases[] = {
        {{Platform(1, 3), Platform(4, 1)}, {0, 0, 4, 3}},
        {{Platform(-2, 1), Platform(3, -1)}, {-2, -1, 3, 1}},
        {{Platform(-1, -4)}, {-1, -4, 0, 0}},
    };
    for (const Case& c : cases) {
        FakeLiveLevel level;
        level.cubes.insert(level.cubes.end(), c.platforms.begin(), c.platforms.end());
        EXPECT_EQ(LevelSerializer::GetCurrentLevelDescription(level, false).b, c.bounds);
    }
}

TEST(LevelCapture, SolutionFlagsFollowIncludesSolutionButInstructionsAreAlwaysWritten) {
    FakeLiveLevel level;
    level.cubes.push_back(Platform(0, 1, CubeInstruction::Jump));
    level.cubes.push_back(Platform(0, 3, CubeInstruction::Rewind));
    LiveCube wooden = Platform(1, 3);
    wooden.falls = true;
    level.cubes.push_back(wooden);

    const LevelDescription without = LevelSerializer::GetCurrentLevelDescription(level, false);
    EXPECT_EQ(without.i, 0);
    EXPECT_EQ(without.j, 0);
    EXPECT_EQ(without.r, 0);
    // A falling platform belongs to the board and not to the solution, so its flag is set even
    // without one.
    EXPECT_EQ(without.f, 1);
    ASSERT_EQ(without.cu.size(), 3u);
    EXPECT_EQ(without.cu[0].i, ToInt(CubeInstruction::Jump));
    EXPECT_EQ(without.cu[1].i, ToInt(CubeInstruction::Rewind));
    EXPECT_EQ(without.cu[2].f, 1);

    // The level is unchanged from the first capture, so the differing flags come from the argument
    // alone.
    const LevelDescription with = LevelSerializer::GetCurrentLevelDescription(level, true);
    EXPECT_EQ(with.i, 1);
    EXPECT_EQ(with.j, 1);
    EXPECT_EQ(with.r, 1);
}

TEST(LevelCapture, TeleporterPairCarriesPartnersAndOneColour) {
    FakeLiveLevel level;
    // Colours are stored in hundredths: 0.984 gives 98. The 0.125 is exact in binary, so 12.5 is a
    // true tie and really tests the rounding.
    const Color pairColor{0.984f, 0.31f, 0.125f, 1};
    LiveCube a = Platform(2, 0, CubeInstruction::Up);  // a teleporter never keeps an instruction
    // Each half stores the cell of its partner, so the two destinations must mirror the two
    // positions.
    a.teleportDestination = Vector3{-1, 0, 3};
    a.teleportColor = pairColor;
    LiveCube b = Platform(-1, 3);
    b.teleportDestination = Vector3{2, 0, 0};
    b.teleportColor = pairColor;
    level.cubes.push_back(a);
    level.cubes.push_back(b);

    const LevelDescription captured = LevelSerializer::GetCurrentLevelDescription(level, true);
    EXPECT_EQ(captured.tp, 1);
    ASSERT_EQ(captured.cu.size(), 2u);
    EXPECT_EQ(captured.cu[0].d, (IntVector3{-1, 0, 3}));
    EXPECT_EQ(captured.cu[1].d, (IntVector3{2, 0, 0}));
    EXPECT_EQ(captured.cu[0].c, (IntVector3{98, 31, 12}));  // 12.5 rounds to even
    EXPECT_EQ(captured.cu[0].c, captured.cu[1].c);
    EXPECT_EQ(captured.cu[0].i, 0);
}

TEST(LevelCapture, BasicInfoUpdateLeavesPlatformsAlone) {
    FakeLiveLevel level;
    level.cubes.push_back(Platform(0, 1, CubeInstruction::Up));
    level.cubes.push_back(Platform(1, 1));
    LevelDescription description = LevelSerializer::GetCurrentLevelDescription(level, true);
    // A copy, taken before the update, to compare the platforms with afterwards.
    const auto platforms = description.cu;

    level.cubes.push_back(Platform(5, 5));  // not read by the update
    level.title = "Bridges";
    level.author = "Ana";
    // 8.125 is exact in binary too; rounding halves up would give 813.
    level.distance = 8.125f;  // 812.5 rounds to even
    LevelSerializer::UpdateLevelDescriptionBasicInfo(level, description);

    EXPECT_EQ(description.t, "Bridges");
    EXPECT_EQ(description.a, "Ana");
    EXPECT_EQ(description.d, 812);
    EXPECT_EQ(description.cu, platforms);
    // The one rebuild comes from the capture above; the update adds none.
    EXPECT_EQ(level.rebuilds, 1);
}

TEST(LevelCapture, LiliesFromTheSceneWhenTheLevelManagerKnowsNone) {
    FakeLiveLevel level;
    // The smaller lily is listed first, so the capture has to choose by the second number and not
    // by list order: 1.0 goes to l and 0.6 to s.
    level.sceneLilies = {{{1.5f, -0.2f, 2.25f}, 0.6f}, {{-1, -0.2f, 0.5f}, 1.0f}};
    const LevelDescription captured = LevelSerializer::GetCurrentLevelDescription(level, false);
    EXPECT_EQ(captured.l, (IntVector3{-100, -20, 50}));
    EXPECT_EQ(captured.s, (IntVector3{150, -20, 225}));

    // The scene lilies are still there, so this shows that known ones take precedence.
    level.lilies = KnownLilies{{3, 0, 3}, {4, 0, 4}};
    const LevelDescription known = LevelSerializer::GetCurrentLevelDescription(level, false);
    EXPECT_EQ(known.l, (IntVector3{300, 0, 300}));
    EXPECT_EQ(known.s, (IntVector3{400, 0, 400}));
}

}  // namespace
}  // namespace vexlo
