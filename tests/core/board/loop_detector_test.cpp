#include "core/board/loop_detector.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/board/run_rules.hpp"
#include "tests/core/board/board_fixtures.hpp"

namespace vexlo::test {
namespace {

// Far beyond the arrival at which any of these boards' loops is found.
constexpr std::uint32_t ENOUGH_ARRIVALS = 4000;

// The same run without loop detection, for at most `limit` arrivals.
RunState RunWithoutDetection(const RunBoard& board, std::uint32_t limit) {
    RunState state = RunRules::Start(board);
    while (state.IsRunning() && state.arrivals < limit)
        RunRules::AdvanceToNextArrival(board, state);
    return state;
}

TEST(LoopDetector, StoneCircleIsALoop) {
    const RunBoard board = SolvedRunBoard(MapLevel({
        ">v ",
        "^< ",
        "S E",
    }));
    RunState state = RunRules::Start(board);
    EXPECT_EQ(RunRules::AdvanceToEnd(board, state), RunOutcome::Loop);
    EXPECT_LE(state.arrivals, 16u);
    EXPECT_TRUE(RunWithoutDetection(board, ENOUGH_ARRIVALS).IsRunning());
}

TEST(LoopDetector, RewindingForeverWithABoundedPathIsALoop) {
    // Three landings, back to the start, and again.
    const RunBoard board = SolvedRunBoard(MapLevel({
        "R ",
        ". ",
        ". ",
        "S E",
    }));
    RunState state = RunRules::Start(board);
    std::size_t longestPath = 0;
    LoopDetector detector;
    bool looped = false;
    while (state.IsRunning() && !looped) {
        RunRules::AdvanceToNextArrival(board, state);
        longestPath = std::max(longestPath, state.path.size());
        looped = detector.Check(state);
    }
    EXPECT_TRUE(looped);
    EXPECT_LE(longestPath, 4u);
    EXPECT_TRUE(RunWithoutDetection(board, ENOUGH_ARRIVALS).IsRunning());
}

TEST(LoopDetector, GrowingPathWithRewindsIsALoop) {
    // The rewind brings the tobble back to (0, 1) heading Up; it comes down onto (0, 1) again,
    // obeys its Right this time and reaches the rewind once more: two landings more each turn.
    const RunBoard board = SolvedRunBoard(MapLevel({
        "v R ",
        ">.^ ",
        "S  E",
    }));
    RunState state = RunRules::Start(board);
    EXPECT_EQ(RunRules::AdvanceToEnd(board, state), RunOutcome::Loop);
    const RunState endless = RunWithoutDetection(board, ENOUGH_ARRIVALS);
    EXPECT_TRUE(endless.IsRunning());
    EXPECT_GT(endless.path.size(), ENOUGH_ARRIVALS / 4);
}

TEST(LoopDetector, LongFiniteRunWithRewindsIsNotALoop) {
    // Along the corridor and back (the Jump on the way back skips to the exit), then rewinds walk
    // back over every corridor landing, two cells up from each, to the start; the whole round
    // again, and the walk back ends on the wooden platform that sank the first time.
    const RunBoard board = SolvedRunBoard(MapLevel({
        "RRRRRRR",
        ".w.....",
        "^>J...<",
        " S    E",
    }));
    RunState state = RunRules::Start(board);
    EXPECT_EQ(RunRules::AdvanceToEnd(board, state), RunOutcome::InWater);
    EXPECT_EQ(state.arrivals, 59u);
}

// The state after an arrival: on (1, 1) hopping Up with the given path.
RunState Arrival(std::uint32_t arrivals, std::vector<std::uint32_t> path) {
    RunState state;
    state.phase = RunPhase::Hopping;
    state.x = 1;
    state.z = 1;
    state.destX = 1;
    state.destZ = 2;
    state.arrivals = arrivals;
    state.stepped = CubeMarks(8);
    state.path = std::move(path);
    return state;
}

TEST(LoopDetector, ComparesCellHeadingMarksPathLengthAndTheTailReadSinceTheCheckpoint) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> dip;  // the path at an arrival in between, if any
        RunState later;
        bool loop;
    };
    // The checkpoint is arrival 4 with the path 0 1 2 3 4 5 6 7.
    RunState turned = Arrival(6, {0, 1, 2, 3, 4, 5, 6, 7});
    turned.heading = Direction::Right;
    RunState marked = Arrival(6, {0, 1, 2, 3, 4, 5, 6, 7});
    marked.stepped.Set(3);
    const std::vector<Case> cases = {
        {"SameState", {}, Arrival(6, {0, 1, 2, 3, 4, 5, 6, 7}), true},
        {"OtherHeading", {}, turned, false},
        {"OtherMarks", {}, marked, false},
        {"ShorterPath", {}, Arrival(6, {0, 2, 3, 4, 5, 6, 7}), false},
        {"LongerPathSameLastFour", {}, Arrival(6, {9, 9, 9, 9, 9, 9, 4, 5, 6, 7}), true},
        {"LongerPathOtherFourthFromLast", {}, Arrival(6, {9, 9, 9, 9, 9, 9, 9, 5, 6, 7}), false},
        // After a dip to length 5 the tail read reaches 7 points back.
        {"DipThenSameLastSeven", {0, 1, 2, 3, 8}, Arrival(6, {9, 9, 1, 2, 3, 4, 5, 6, 7}), true},
        {"DipThenOtherSeventhFromLast",
         {0, 1, 2, 3, 8},
         Arrival(6, {9, 9, 9, 2, 3, 4, 5, 6, 7}),
         false},
        // A dip below four points back reads the whole checkpoint path.
        {"DeepDipComparesEverything", {0, 1}, Arrival(6, {5, 1, 2, 3, 4, 5, 6, 7}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopDetector detector;
        EXPECT_FALSE(detector.Check(Arrival(1, {0, 1})));
        EXPECT_FALSE(detector.Check(Arrival(4, {0, 1, 2, 3, 4, 5, 6, 7})));
        if (!c.dip.empty()) {
            RunState dip = Arrival(5, c.dip);
            dip.x = 3;
            EXPECT_FALSE(detector.Check(dip));
        }
        EXPECT_EQ(detector.Check(c.later), c.loop);
    }
}

// A random board on a 5 x 5 patch: stone and wooden platforms with random instructions, an end
// platform, sometimes a teleporter pair.
LevelDescription RandomLevel(std::mt19937& rng) {
    static const char kinds[] = "...........^^^vvv>>><<<JJRRRRwwa";
    std::vector<std::string> rows(5, std::string(5, ' '));
    for (auto& row : rows) {
        for (char& cell : row) {
            if (rng() % 10 < 7) cell = kinds[rng() % (sizeof(kinds) - 1)];
        }
    }
    rows[4][2] = 'S';
    rows[rng() % 4][rng() % 5] = 'E';
    return MapLevel({rows[0], rows[1], rows[2], rows[3], rows[4]});
}

TEST(LoopDetector, NeverReportsARunThatEndsAndFindsEveryEndlessOne) {
    std::mt19937 rng(20240611);
    int loops = 0;
    int finite = 0;
    for (int k = 0; k < 3000; ++k) {
        const RunBoard board = SolvedRunBoard(RandomLevel(rng));
        RunState detected = RunRules::Start(board);
        const RunOutcome outcome = RunRules::AdvanceToEnd(board, detected);
        const RunState plain = RunWithoutDetection(board, ENOUGH_ARRIVALS);
        if (outcome == RunOutcome::Loop) {
            ++loops;
            ASSERT_TRUE(plain.IsRunning()) << "reported a loop in a run that ends, board " << k;
        } else {
            ++finite;
            ASSERT_FALSE(plain.IsRunning()) << "board " << k;
            ASSERT_EQ(plain.outcome, outcome) << "board " << k;
            ASSERT_EQ(plain.arrivals, detected.arrivals) << "board " << k;
        }
    }
    // Both kinds must be well represented for the comparison to mean anything.
    EXPECT_GT(loops, 100);
    EXPECT_GT(finite, 100);
}

}  // namespace
}  // namespace vexlo::test
