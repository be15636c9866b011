// Every level that ships with the game: the campaign, the featured puzzles and the new puzzles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/board/level_hints.hpp"
#include "core/board/solver.hpp"
#include "core/browse/built_in_levels.hpp"
#include "core/input/level_framing.hpp"
#include "core/level/level_hash.hpp"
#include "core/level/level_layout.hpp"
#include "core/level/level_serializer.hpp"
#include "tests/core/board/board_fixtures.hpp"

namespace vexlo {
namespace {

// A shipped record beside its decoded level. The name is more than a label: tests pick out the
// campaign by its prefix and the example level by "campaign 1", so a change of format has to be
// made there too.
struct Shipped {
    std::string name;  // "campaign 12", "featured 3", "new 1"
    LevelInfo info;
    LevelDescription level;
};

// Decodes all three lists on the first call and keeps them until the program ends, so references
// and pointers into them stay valid between tests. An unknown list name gives an empty list.
const std::vector<Shipped>& Levels(const std::string& list) {
    static const std::map<std::string, std::vector<Shipped>> lists = [] {
        std::map<std::string, std::vector<Shipped>> all;
        const std::pair<const char*, const std::vector<LevelInfo>*> sources[] = {
            {"campaign", &StandardLevelsInfos()},
            {"featured", &ShippedLevelInfosStorage().featuredLevelsInfo},
            {"new", &ShippedLevelInfosStorage().newPuzzles}};
        for (const auto& [name, infos] : sources) {
            for (std::size_t k = 0; k < infos->size(); ++k) {
                const LevelInfo& info = (*infos)[k];
                Result<LevelDescription> level =
                    LevelSerializer::DeserializeOrError(info.descriptionCompressed);
                EXPECT_TRUE(level) << name << ' ' << k + 1 << ": " << level.error();
                // A level that does not decode has already failed the running test and is left
                // out. The others keep their own number, as names come from k and not from the
                // size of the result.
                if (!level) continue;
                all[name].push_back({std::string(name) + ' ' + std::to_string(k + 1), info,
                                     std::move(level).value()});
            }
        }
        return all;
    }();
    static const std::vector<Shipped> none;
    const auto found = lists.find(list);
    return found == lists.end() ? none : found->second;
}

// The pointers lead into the static lists of Levels(), so they stay valid after this vector is
// gone.
std::vector<const Shipped*> AllLevels() {
    std::vector<const Shipped*> all;
    for (const char* list : {"campaign", "featured", "new"}) {
        for (const Shipped& shipped : Levels(list)) all.push_back(&shipped);
    }
    return all;
}

// The campaign's authors and features, level by level.
struct CatalogueRow {
    const char* author;
    std::uint8_t features;
};

std::vector<CatalogueRow> Catalogue() {
    std::vector<CatalogueRow> rows;
    // One features byte for each group of six levels, ten groups in all. Level 13 is row 12, and
    // 12 / 6 = 2 picks the third value, 1.
    const std::uint8_t groups[] = {0, 2, 1, 5, 7, 8, 10, 9, 13, 15};
    for (const std::uint8_t features : groups) {
        for (int k = 0; k < 6; ++k) rows.push_back({"Bramwit", features});
    }
    // These are level numbers counted from 1, hence the - 1: level 23 is row 22.
    for (const int anonymous : {23, 24, 32, 52, 60}) rows[anonymous - 1].author = "Anonymous";
    return rows;
}

// Each campaign level solved with the instructions it offers, as the difficulty table has it.
const std::vector<Solver::Result>& CampaignSolves() {
    // The searches run once and are shared by the wood test and the search effort test. Result k
    // belongs to campaign level k, so the order must stay that of Levels("campaign").
    static const std::vector<Solver::Result> solves = [] {
        std::vector<Solver::Result> all;
        for (const Shipped& shipped : Levels("campaign")) {
            all.push_back(Solver::Solve(shipped.level, Solver::DefaultAllowed(shipped.level),
                                        {.referenceSearch = true}));
        }
        return all;
    }();
    return solves;
}

// Plays the level with the instructions stored on its own platforms and returns how the run ends.
RunOutcome RunOfStoredSolution(const LevelDescription& level) {
    const RunBoard board = test::SolvedRunBoard(level);
    RunState state = RunRules::Start(board);
    return RunRules::AdvanceToEnd(board, state);
}

// Reads in binary so that no line ending is converted, then drops trailing line breaks, which an
// editor may add and the serialized level lacks. A missing file gives empty text, so the
// comparison fails rather than the read.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(VEXLO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    while (!content.empty() && (content.back() == '\n' || content.back() == '\r'))
        content.pop_back();
    return content;
}

TEST(ShippedLevels, EveryLevelDecodesWithItsHashAndFeatures) {
    // The campaign has a fixed length, while the featured list may grow beyond 36. A level that
    // failed to decode also shows up here as a short count.
    EXPECT_EQ(Levels("campaign").size(), 60u);
    EXPECT_GE(Levels("featured").size(), 36u);
    EXPECT_FALSE(Levels("new").empty());
    for (const Shipped* shipped : AllLevels()) {
        SCOPED_TRACE(shipped->name);
        // The hash code is taken over the compressed string, so encoding a level again with even
        // one different character calls for a new hash code in its record.
        EXPECT_EQ(shipped->info.hashcode, LevelHashCode(shipped->info.descriptionCompressed));
        EXPECT_EQ(shipped->info.characteristics, CharacteristicsOf(shipped->level));
        EXPECT_EQ(shipped->level.tp, shipped->level.HasTeleport() ? 1 : 0);
        EXPECT_EQ(shipped->level.f, shipped->level.HasFallingWood() ? 1 : 0);
    }
}

TEST(ShippedLevels, CampaignFollowsTheCatalogue) {
    const std::vector<CatalogueRow> catalogue = Catalogue();
    const std::vector<Shipped>& campaign = Levels("campaign");
    // Stops here on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(campaign.size(), catalogue.size());
    for (std::size_t k = 0; k < campaign.size(); ++k) {
        SCOPED_TRACE(campaign[k].name);
        EXPECT_EQ(campaign[k].level.t, "Level " + std::to_string(k + 1));
        EXPECT_EQ(campaign[k].level.a, catalogue[k].author);
        EXPECT_EQ(campaign[k].info.characteristics, catalogue[k].features);
        // Every campaign level carries its solution, which the tests of solutions and instruction
        // counts below depend on.
        EXPECT_EQ(campaign[k].level.i, 1);
    }
    // Level 1 is the example level, to the byte.
    EXPECT_EQ(LevelSerializer::ToJson(campaign.front().level), ReadFixture("level1.json"));
}

TEST(ShippedLevels, StoredSolutionsClearTheirLevels) {
    for (const Shipped* shipped : AllLevels()) {
        SCOPED_TRACE(shipped->name);
        const LevelDescription& level = shipped->level;
        // i tells whether the level carries its solution. With one, j and r must match the Jump
        // and Rewind instructions actually placed; without one, both must be 0.
        if (level.i == 1) {
            EXPECT_EQ(RunOfStoredSolution(level), RunOutcome::Cleared);
            EXPECT_EQ(level.j, level.HasInstruction(CubeInstruction::Jump) ? 1 : 0);
            EXPECT_EQ(level.r, level.HasInstruction(CubeInstruction::Rewind) ? 1 : 0);
        } else {
            // Sent without a solution: no instructions, and so no Jump or Rewind on offer.
            EXPECT_TRUE(std::all_of(level.cu.begin(), level.cu.end(),
                                    [](const SimpleCubeDescriptor& cube) { return cube.i == 0; }));
            EXPECT_EQ(level.j, 0);
            EXPECT_EQ(level.r, 0);
        }
    }
}

TEST(ShippedLevels, SolverAgreesAndEveryListedFeatureIsNeeded) {
    for (const Shipped* shipped : AllLevels()) {
        SCOPED_TRACE(shipped->name);
        const LevelDescription& level = shipped->level;
        // rfind from position 0 can only match at the start, so this is a prefix test.
        const bool campaign = shipped->name.rfind("campaign", 0) == 0;
        // The necessity of each feature is asked for only in the campaign. Featured and new
        // puzzles just have to be solvable with what they offer.
        const Solver::Result result =
            Solver::Solve(level, Solver::DefaultAllowed(level), {.reportNecessity = campaign});
        ASSERT_TRUE(result.solvable);
        if (!campaign) continue;
        // Counts the platforms that hold an instruction. If the stored solution uses 6 and the
        // solver needs 5, the level fails even though its solution clears it.
        const auto stored =
            std::count_if(level.cu.begin(), level.cu.end(),
                          [](const SimpleCubeDescriptor& cube) { return cube.i != 0; });
        EXPECT_EQ(stored, result.instructions) << "the stored solution is a minimal one";
        // The comparison works both ways: a feature that is offered but can be done without fails,
        // and so does one that is needed but not flagged.
        EXPECT_EQ(result.necessary.jump, level.j == 1);
        EXPECT_EQ(result.necessary.rewind, level.r == 1);
        EXPECT_EQ(result.necessary.teleporters, level.tp == 1);
        EXPECT_EQ(result.necessary.wood, level.f == 1);
    }
}

// Wood only ever forbids a way (a second landing), so a wood level whose wood forbids no cheaper
// or other way plays exactly as it would with stone there.
TEST(ShippedLevels, CampaignWoodRulesOutACheaperOrAnotherWay) {
    const std::vector<Shipped>& campaign = Levels("campaign");
    ASSERT_EQ(CampaignSolves().size(), campaign.size());
    int woodLevels = 0;
    for (std::size_t k = 0; k < campaign.size(); ++k) {
        const LevelDescription& level = campaign[k].level;
        if (level.f != 1) continue;
        SCOPED_TRACE(campaign[k].name);
        ++woodLevels;
        // Taken from the level as shipped, so the stone copy is searched with the same
        // instructions and only the wood differs.
        const InstructionSet allowed = Solver::DefaultAllowed(level);
        const Solver::Result& withWood = CampaignSolves()[k];
        LevelDescription stone = level;
        // Wood is recorded twice, once for the level and once on each platform, and both have to
        // be cleared to turn it to stone.
        stone.f = 0;
        for (SimpleCubeDescriptor& cube : stone.cu) cube.f = 0;
        const Solver::Result asStone = Solver::Solve(stone, allowed);
        ASSERT_TRUE(withWood.solvable);
        ASSERT_TRUE(asStone.solvable);
        // If wood needs 5 instructions, the stone copy must clear with 4 or fewer, or have more
        // minimal solutions. The same count in the same number of ways would mean the wood changes
        // nothing.
        EXPECT_TRUE(asStone.instructions < withWood.instructions ||
                    asStone.minimalSolutions > withWood.minimalSolutions)
            << "as stone it clears with " << asStone.instructions << " instructions in "
            << asStone.minimalSolutions << " minimal ways, as with its wood";
    }
    const std::vector<CatalogueRow> catalogue = Catalogue();
    // The loop passes over levels whose f is not 1, so this count from the catalogue catches a
    // wood level that lost its flag.
    EXPECT_EQ(woodLevels, std::count_if(catalogue.begin(), catalogue.end(), [](const auto& row) {
                  return (row.features & LevelCharacteristic::FallingWood) != 0;
              }));
}

// The difficulty ramp: the search effort rises level by level inside each group of six, and the
// last group's levels are the hardest of the campaign.
TEST(ShippedLevels, CampaignSearchEffortRisesInsideEachGroup) {
    const std::vector<Solver::Result>& solves = CampaignSolves();
    ASSERT_EQ(solves.size(), 60u);
    for (std::size_t k = 1; k < solves.size(); ++k) {
        // Level k + 1 opens a new group here, as campaign 7 does at k = 6. Its effort may drop
        // below that of the level before it.
        if (k % 6 == 0) continue;
        EXPECT_GT(solves[k].nodes, solves[k - 1].nodes)
            << "campaign " << k + 1 << " against campaign " << k;
    }
    const auto nodes = [](const Solver::Result& a, const Solver::Result& b) {
        return a.nodes < b.nodes;
    };
    // Campaign 55 to 60. The easiest of them must take more nodes than the hardest of the first
    // 54.
    const auto lastGroup = solves.end() - 6;
    EXPECT_GT(std::min_element(lastGroup, solves.end(), nodes)->nodes,
              std::max_element(solves.begin(), lastGroup, nodes)->nodes);
}

// The instruction platforms in the order the run first obeys them.
class FirstObeyed final : public RunEventListener {
  public:
    // Keeps only landings on a platform with an instruction, each platform once. A run that comes
    // back to the same cell adds nothing, since a hint reveals a platform and not a visit.
    void OnRunEvent(const RunEvent& event) override {
        if (event.kind != RunEventKind::Landed || event.instruction == CubeInstruction::None)
            return;
        const HintLocation location{event.x, event.z, ToInt(event.instruction)};
        const bool seen = std::any_of(order.begin(), order.end(), [&](const HintLocation& h) {
            return h.x == location.x && h.z == location.z;
        });
        if (!seen) order.push_back(location);
    }
    std::vector<HintLocation> order;
};

// Turns the list into text such as "2,3,1;" for x 2, z 3 and instruction 1, so that a failed
// comparison prints both orders readably.
std::string Format(const std::vector<HintLocation>& locations) {
    std::string text;
    for (const HintLocation& h : locations) {
        text += std::to_string(h.x) + ',' + std::to_string(h.z) + ',' + std::to_string(h.i) + ';';
    }
    return text;
}

TEST(ShippedLevels, HintsRevealTheSolutionInTheOrderItsRunMeetsIt) {
    for (const Shipped* shipped : AllLevels()) {
        SCOPED_TRACE(shipped->name);
        // A level sent without its solution is hinted from the solver's.
        LevelDescription level = shipped->level;
        // These levels offer neither Jump nor Rewind, so directions alone must solve them. The
        // solver's instructions are written into a copy, and the board and the hints are both
        // built from that copy.
        if (level.i == 0) {
            level = Solver::WithSolution(
                level, Solver::Solve(level, InstructionSet::Directions()).solution);
        }
        const RunBoard board = test::SolvedRunBoard(level);
        RunState state = RunRules::Start(board);
        FirstObeyed run;
        // The run has to clear, because one that ended early would leave `order` incomplete and
        // the hint comparison without meaning.
        ASSERT_EQ(RunRules::AdvanceToEnd(board, state, &run), RunOutcome::Cleared);
        // At 10 the hints cover the whole solution. At 5 they must be the first `some` entries of
        // the same order, so a smaller hint never shows a platform out of turn.
        EXPECT_EQ(Format(HintedPlatforms(level, 10)), Format(run.order));
        const std::size_t some =
            static_cast<std::size_t>(HintsCount(static_cast<std::int32_t>(run.order.size()), 5));
        run.order.resize(some);
        EXPECT_EQ(Format(HintedPlatforms(level, 5)), Format(run.order));
    }
}

TEST(ShippedLevels, BoardsKeepToTheShippedLimits) {
    const std::set<std::tuple<int, int, int>> palette = {
        {100, 85, 31}, {57, 93, 100}, {100, 71, 100}, {44, 100, 45}};
    for (const Shipped* shipped : AllLevels()) {
        SCOPED_TRACE(shipped->name);
        const LevelDescription& level = shipped->level;
        EXPECT_LE(level.cu.size(), 22u);
        EXPECT_LE(LevelSerializer::ToJson(level).size(), 2293u);
        LevelBounds bounds;
        // Starts with the origin already taken, so a platform at (0, 0) fails the insert below
        // just as a second platform on one cell does.
        std::set<std::pair<int, int>> cells = {{0, 0}};
        int ends = 0;
        // Each teleporter's colour and cell, so that two pairs of one level never look alike.
        std::map<std::tuple<int, int, int>, std::set<std::pair<int, int>>> teleportersByColour;
        for (const SimpleCubeDescriptor& cube : level.cu) {
            EXPECT_TRUE(cube.p.x >= -4 && cube.p.x <= 4 && cube.p.z >= 0 && cube.p.z <= 9 &&
                        cube.p.y == 0)
                << cube.p.x << "," << cube.p.z;
            EXPECT_TRUE(cells.insert({cube.p.x, cube.p.z}).second) << "one platform a cell";
            // Adds up the end flags, so a level with no end and one with two both fail the check
            // for 1 after the loop.
            ends += cube.e;
            EXPECT_TRUE(cube.i >= 0 && cube.i <= 6);
            // d holds the cell of a teleporter's partner and is zero on other platforms. Zero is
            // free to mean "none" because no platform may stand at the origin.
            if (cube.d != IntVector3{}) {
                EXPECT_TRUE(palette.contains({cube.c.x, cube.c.y, cube.c.z}));
                EXPECT_EQ(cube.i, 0);
                const auto partner = std::find_if(
                    level.cu.begin(), level.cu.end(),
                    [&](const SimpleCubeDescriptor& other) { return other.p == cube.d; });
                ASSERT_NE(partner, level.cu.end());
                // The link must run both ways: if A at (1, 2) names (3, 4), the platform at (3, 4)
                // must name (1, 2) and share A's colour.
                EXPECT_EQ(partner->d, cube.p);
                EXPECT_EQ(partner->c, cube.c);
                teleportersByColour[{cube.c.x, cube.c.y, cube.c.z}].insert({cube.p.x, cube.p.z});
            } else {
                EXPECT_EQ(cube.c, IntVector3{});
            }
            bounds.mx = std::min(bounds.mx, cube.p.x);
            bounds.mz = std::min(bounds.mz, cube.p.z);
            bounds.Mx = std::max(bounds.Mx, cube.p.x);
            bounds.Mz = std::max(bounds.Mz, cube.p.z);
        }
        EXPECT_EQ(ends, 1);
        // The stored bounds must equal those worked out from the platforms, so moving a platform
        // means updating them too.
        EXPECT_EQ(level.b, bounds);
        // Two pairs of one colour would put four cells in the set. With four colours in the
        // palette, a level can hold at most four pairs.
        for (const auto& [colour, teleporters] : teleportersByColour) {
            EXPECT_EQ(teleporters.size(), 2u) << "one pair a colour";
        }
    }
}

TEST(ShippedLevels, LiliesFloatOnOpenWaterNearTheBoard) {
    for (const Shipped* shipped : AllLevels()) {
        SCOPED_TRACE(shipped->name);
        const LevelDescription& level = shipped->level;
        for (const IntVector3& lily : {level.l, level.s}) {
            EXPECT_EQ(lily.y, -21);
            // Lily positions are stored in hundredths of a cell, platform positions in whole
            // cells.
            const float x = lily.x / 100.0f;
            const float z = lily.z / 100.0f;
            // Both distances start from the origin, which belongs to the board but is not in the
            // list of platforms.
            float clearance = std::max(std::fabs(x), std::fabs(z));
            float nearest = std::hypot(x, z);
            for (const SimpleCubeDescriptor& cube : level.cu) {
                const float dx = std::fabs(x - static_cast<float>(cube.p.x));
                const float dz = std::fabs(z - static_cast<float>(cube.p.z));
                // Takes the larger of the two axis offsets, which keeps a square free around each
                // platform: offsets of 0.7 and 0.74 are too close, while 0.75 and 0.1 pass.
                // `nearest` uses the straight distance instead.
                clearance = std::min(clearance, std::max(dx, dz));
                nearest = std::min(nearest, std::hypot(dx, dz));
            }
            EXPECT_GE(clearance, 0.75f) << "off every platform";
            EXPECT_LE(nearest, 3.0f) << "near the board";
        }
        // Still in hundredths here, so the two lilies must lie more than one cell apart.
        EXPECT_GT(std::hypot(level.l.x - level.s.x, level.l.z - level.s.z), 100.0f);
    }
}

TEST(ShippedLevels, CameraAndAreaAreTheFramingOfTheWholeBoard) {
    for (const Shipped* shipped : AllLevels()) {
        SCOPED_TRACE(shipped->name);
        const LevelDescription& level = shipped->level;
        // The framing is worked out again from the platforms alone, so changing a platform can
        // make the stored camera and area out of date.
        const LevelFraming framing = FrameLevel(level.cu);
        EXPECT_EQ(level.c, framing.c);
        EXPECT_EQ(level.ra, framing.ra);
        EXPECT_LT(framing.d, 1300) << "the camera frames every platform";
        // Only p and d are exempt for this level; its c, ra and distance limit were checked above.
        if (shipped->name == "campaign 1") continue;  // the example level keeps its own camera
        EXPECT_EQ(level.p, framing.p);
        EXPECT_EQ(level.d, framing.d);
    }
}

TEST(ShippedLevels, NoTwoLevelsAreTheSamePuzzle) {
    std::map<std::string, std::string> layouts;
    for (const Shipped* shipped : AllLevels()) {
        // emplace leaves an existing entry alone, so on a clash `at` still names the earlier level
        // and the message gives both.
        const auto [at, added] = layouts.emplace(CanonicalLayout(shipped->level), shipped->name);
        EXPECT_TRUE(added) << shipped->name << " is " << at->second
                           << " mirrored, turned or shifted";
    }
}

TEST(ShippedLevels, FeaturedPuzzlesMixCreatorsFeaturesAndSolutions) {
    std::set<std::string> creators;
    std::uint8_t features = 0;
    int withSolution = 0;
    int withoutSolution = 0;
    for (const char* list : {"featured", "new"}) {
        for (const Shipped& shipped : Levels(list)) {
            creators.insert(shipped.level.a);
            // Collects the features of both lists together. The check for 15 needs each of the
            // four bits somewhere, not in one level.
            features |= shipped.info.characteristics;
            (shipped.level.i == 1 ? withSolution : withoutSolution) += 1;
            EXPECT_NE(shipped.level.t, "untitled") << shipped.name;
        }
    }
    EXPECT_GE(creators.size(), 6u);
    EXPECT_LE(creators.size(), 8u);
    EXPECT_EQ(features, 15) << "every feature occurs";
    EXPECT_GT(withSolution, 0);
    EXPECT_GT(withoutSolution, 0);
}

}  // namespace
}  // namespace vexlo
