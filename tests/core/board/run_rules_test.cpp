/*
 * Runs small boards through the rules of a run and checks the outcome, the order of landings, the
 * simulated time and the state left behind. A test builds a RunBoard from a text map, JSON or
 * cubes, takes a RunState from RunRules::Start and advances it to the end or one arrival at a
 * time. Progress lives in the state and instructions live on the board, so the advancing calls
 * take both. A trace or event log passed along records what happens on the way.
 */
#include "core/board/run_rules.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/level/level_serializer.hpp"
#include "tests/core/board/board_fixtures.hpp"
#include "tests/core/board/played_level.hpp"
#include "tests/core/board/run_cases.hpp"

namespace vexlo::test {
namespace {

// The cubes are not listed in run order, and the start platform at (0, 0) is not among them. The
// one with e = 1 at (2, 2) is the end; the one with i = 3 at (0, 2) stores the Right turn the run
// needs.
constexpr const char* LEVEL_ONE_JSON =
    R"({"i":1,"t":"Level 1","a":"Bramwit","tp":0,"f":0,"j":0,"r":0,"d":750,)"
    R"("p":{"x":181,"y":650,"z":-248},"c":{"x":67,"y":0,"z":133},"ra":149,)"
    R"("b":{"mx":0,"mz":0,"Mx":2,"Mz":2},"s":{"x":209,"y":-21,"z":0},"l":{"x":73,"y":-21,"z":457},)"
    R"("cu":[{"p":{"x":0,"y":0,"z":1},"e":0,"f":0,"i":0,"d":{"x":0,"y":0,"z":0},"c":{"x":0,"y":0,"z":0}},)"
    R"({"p":{"x":2,"y":0,"z":2},"e":1,"f":0,"i":0,"d":{"x":0,"y":0,"z":0},"c":{"x":0,"y":0,"z":0}},)"
    R"({"p":{"x":0,"y":0,"z":2},"e":0,"f":0,"i":3,"d":{"x":0,"y":0,"z":0},"c":{"x":0,"y":0,"z":0}},)"
    R"({"p":{"x":1,"y":0,"z":2},"e":0,"f":0,"i":0,"d":{"x":0,"y":0,"z":0},"c":{"x":0,"y":0,"z":0}}]})";

struct Finished {
    RunOutcome outcome;
    std::vector<std::string> trace;
    RunState state;
};

// The outcome starts as None only to fill the struct; AdvanceToEnd changes the state in place and
// returns the real one.
Finished RunToEnd(const RunBoard& board) {
    Finished finished{RunOutcome::None, {}, RunRules::Start(board)};
    RunTrace trace;
    finished.outcome = RunRules::AdvanceToEnd(board, finished.state, &trace);
    finished.trace = std::move(trace.lines);
    return finished;
}

class KnownRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(KnownRunTest, ArrivalToArrivalRunFollowsTheRules) {
    const RunCase& run = GetParam();
    const Finished finished = RunToEnd(SolvedRunBoard(run.level));
    EXPECT_EQ(finished.trace, run.trace);
    EXPECT_EQ(finished.outcome, run.outcome);
    EXPECT_NEAR(finished.state.time, run.time, 1e-9);
    EXPECT_FALSE(finished.state.IsRunning());
}

// Names each case after its run instead of its index. GoogleTest accepts only letters, digits and
// underscores here, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(Runs, KnownRunTest, testing::ValuesIn(KnownRuns()),
                         [](const auto& runCase) { return std::string(runCase.param.name); });

TEST(RunRules, LevelOneClearsInFourHopsWithItsSolutionAndSinksWithout) {
    const auto level = LevelSerializer::FromJson(LEVEL_ONE_JSON);
    ASSERT_TRUE(level.ok()) << level.error();

    const Finished solved = RunToEnd(SolvedRunBoard(level.value()));
    EXPECT_EQ(solved.outcome, RunOutcome::Cleared);
    // Up twice, then the Right stored on (0, 2) turns the run along x to the end. Four hops of 1/3
    // s make 4/3 s.
    EXPECT_EQ(solved.trace,
              (std::vector<std::string>{"land 0 1", "land 0 2", "land 1 2", "land 2 2"}));
    EXPECT_EQ(solved.state.arrivals, 4u);
    EXPECT_NEAR(solved.state.time, 4.0 / 3.0, 1e-12);

    // Built straight from the description, the board does not apply the stored Right: the third
    // hop goes on to (0, 3), where there is no platform. The trace still lists that landing in
    // water.
    const Finished unsolved = RunToEnd(RunBoard::FromDescription(level.value(), 3.0));
    EXPECT_EQ(unsolved.outcome, RunOutcome::InWater);
    EXPECT_EQ(unsolved.trace, (std::vector<std::string>{"land 0 1", "land 0 2", "land 0 3"}));
    EXPECT_NEAR(unsolved.state.time, 1.0, 1e-12);

    // Twice the speed, half the time.
    const Finished fast = RunToEnd(SolvedRunBoard(level.value(), 6.0));
    EXPECT_NEAR(fast.state.time, 2.0 / 3.0, 1e-12);
}

TEST(RunRules, InstructionValuesOutsideTheKnownOnesActAsNone) {
    LevelDescription level = MapLevel({
        "E",
        ".",
        "S",
    });
    // Acting as None means keeping the heading, so the run still goes straight over (0, 1) to the
    // end.
    level.cu[0].i = 9;
    const Finished finished = RunToEnd(SolvedRunBoard(level));
    EXPECT_EQ(finished.outcome, RunOutcome::Cleared);
    EXPECT_EQ(finished.trace, (std::vector<std::string>{"land 0 1", "land 0 2"}));
}

struct TimedEvent {
    RunEventKind kind;
    double time;
    std::int32_t x;
    std::int32_t z;
};

// Copies the fields the tests compare, in the order reported. Nothing clears the list, so each run
// needs its own log.
class EventLog final : public RunEventListener {
  public:
    void OnRunEvent(const RunEvent& event) override {
        events.push_back({event.kind, event.time, event.x, event.z});
    }
    std::vector<TimedEvent> events;
};

TEST(RunRules, TeleportTakesTwoSixthsOfASecondAndRewindFourFifths) {
    const RunBoard board = SolvedRunBoard(MapLevel({
        "  a",
        "a  ",
        "S  ",
    }));
    RunState state = RunRules::Start(board);
    EventLog log;
    RunRules::AdvanceToEnd(board, state, &log);
    // Guards the indexing below. It is a lower bound because the run hops on after the teleport
    // and reports more events.
    ASSERT_GE(log.events.size(), 3u);
    EXPECT_EQ(log.events[0].kind, RunEventKind::Landed);
    EXPECT_NEAR(log.events[0].time, 1.0 / 3.0, 1e-12);
    EXPECT_EQ(log.events[1].kind, RunEventKind::TeleportPlaced);
    EXPECT_NEAR(log.events[1].time, 1.0 / 3.0 + 1.0 / 6.0, 1e-12);
    EXPECT_EQ(log.events[2].kind, RunEventKind::TeleportEnded);
    EXPECT_NEAR(log.events[2].time, 2.0 / 3.0, 1e-12);

    const RunBoard rewinding = SolvedRunBoard(MapLevel({
        "R",
        ".",
        "w",
        "S",
    }));
    RunState rewindState = RunRules::Start(rewinding);
    EventLog rewindLog;
    RunRules::AdvanceToEnd(rewinding, rewindState, &rewindLog);
    // Landings at 1/3, 2/3 and 1; three steps back 0.2 s apart onto (0, 2), (0, 1), (0, 0); the
    // hop on 0.2 s later.
    const std::vector<std::pair<RunEventKind, double>> expected = {
        {RunEventKind::Landed, 1.0 / 3.0},   {RunEventKind::Landed, 2.0 / 3.0},
        {RunEventKind::Landed, 1.0},         {RunEventKind::RewindStepBack, 1.2},
        {RunEventKind::RewindStepBack, 1.4}, {RunEventKind::RewindStepBack, 1.6},
        {RunEventKind::RewindEnded, 1.8},    {RunEventKind::Landed, 1.8 + 1.0 / 3.0},
    };
    // The exact count also shows that the run stops at the last landing: the wood at (0, 1) was
    // left once before the rewind, so it no longer holds.
    ASSERT_EQ(rewindLog.events.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(rewindLog.events[k].kind, expected[k].first) << k;
        EXPECT_NEAR(rewindLog.events[k].time, expected[k].second, 1e-9) << k;
    }
    EXPECT_EQ(rewindLog.events[3].z, 2);
    EXPECT_EQ(rewindLog.events[4].z, 1);
    EXPECT_EQ(rewindLog.events[5].z, 0);
}

TEST(RunRules, ArrivalToArrivalStopsHoppingAgainAfterATeleportOrARewind) {
    const RunBoard board = SolvedRunBoard(MapLevel({
        "E  ",
        ". R",
        ">.^",
        "S  ",
    }));
    RunState state = RunRules::Start(board);
    // One call covers a whole rewind, its three steps back included, and returns with the next hop
    // already begun.
    for (int k = 0; k < 4; ++k) RunRules::AdvanceToNextArrival(board, state);
    // The fourth arrival was the Rewind at (2, 2): the tobble is back on (0, 1), hopping Up,
    // and the path is the start and the landing platform again.
    EXPECT_EQ(state.phase, RunPhase::Hopping);
    EXPECT_EQ(std::pair(state.x, state.z), std::pair(0, 1));
    EXPECT_EQ(std::pair(state.destX, state.destZ), std::pair(0, 2));
    // The heading is the one the tobble first arrived on (0, 1) with; the Right on that platform
    // is not applied again.
    EXPECT_EQ(state.heading, Direction::Up);
    EXPECT_EQ(state.path, (std::vector<std::uint32_t>{board.IndexAt(0, 0), board.IndexAt(0, 1)}));
    // A rewind shortens the path but not this set: the four platforms landed on stay counted.
    EXPECT_EQ(state.stepped.Count(), 4u);
}

TEST(RunRules, CopiedStatesRunOnIndependently) {
    // A solver's branch: from the same arrival, two choices for the platform ahead.
    RunBoard board = SolvedRunBoard(MapLevel({
        " E",
        ".^",
        ". ",
        "S ",
    }));
    RunState state = RunRules::Start(board);
    RunRules::AdvanceToNextArrival(board, state);
    // Taken after the landing on (0, 1) and before the one on (0, 2), so the choice for (0, 2) is
    // still open.
    const RunState branch = state;

    // With no instruction on (0, 2) the run goes straight on to (0, 3), which is water.
    EXPECT_EQ(RunRules::AdvanceToEnd(board, state), RunOutcome::InWater);

    RunState other = branch;
    board.SetInstruction(board.IndexAt(0, 2), CubeInstruction::Right);
    EXPECT_EQ(RunRules::AdvanceToEnd(board, other), RunOutcome::Cleared);
    // The branch still stands at its first arrival, with the start and (0, 1) as its path,
    // although both copies ran to their ends.
    EXPECT_EQ(branch.arrivals, 1u);
    EXPECT_EQ(branch.path.size(), 2u);
}

TEST(RunRules, EndJudgementNamesTheMissedPlatforms) {
    const RunBoard board = SolvedRunBoard(MapLevel({
        "E w",
        ". .",
        "S  ",
    }));
    RunState state = RunRules::Start(board);
    // The run does reach the end at (0, 2), but that clears the board only if no platform is left
    // out; unvisited wood counts as well as stone.
    EXPECT_EQ(RunRules::AdvanceToEnd(board, state), RunOutcome::PlatformsMissed);
    EXPECT_EQ(RunRules::MissedPlatforms(board, state),
              (std::vector<std::uint32_t>{board.IndexAt(2, 1), board.IndexAt(2, 2)}));
}

TEST(RunRules, BoardWithoutAStartPlatformSinksARewindBackToTheOrigin) {
    BoardFixture f;
    // Leaves no platform at (0, 0), though the run still starts from there.
    f.board.allCubes.clear();
    f.NewCube(0, 1);
    f.NewCube(0, 2);
    f.NewCube(0, 3).instruction.SetRewindInstruction();
    const RunBoard board = RunBoard::FromCubes(f.board.allCubes, Page::StandardLevels, 3.0);
    RunState state = RunRules::Start(board);
    RunTrace trace;
    EXPECT_EQ(RunRules::AdvanceToEnd(board, state, &trace), RunOutcome::InWater);
    // The rewind on the third landing goes back three, to the bare origin, and sinks. The trace
    // gives a rewind one line with the cell it ends on, not one for each step.
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"land 0 1", "land 0 2", "land 0 3", "rewind 0 0"}));
}

}  // namespace
}  // namespace vexlo::test
