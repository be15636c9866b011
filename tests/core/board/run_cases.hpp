// Runs whose course is known, shared by the arrival-to-arrival and the frame-stepped tests.
#pragma once

#include <string>
#include <vector>

#include "core/board/run_state.hpp"
#include "tests/core/board/board_fixtures.hpp"

namespace vexlo::test {

struct RunCase {
    const char* name;
    LevelDescription level;
    std::vector<std::string> trace;
    RunOutcome outcome;
    double time;  // seconds from the start to the outcome
};

// At 3 cells per second a short hop takes 1/3 s, a jump 2/3 s, a teleport 1/3 s and a rewind 0.8 s.
inline std::vector<RunCase> KnownRuns() {
    constexpr double hop = 1.0 / 3.0;
    return {
        {"NoInstructionGoesStraightIntoTheWater",
         MapLevel({
             " .E",
             " . ",
             " S ",
         }),
         {"land 0 1", "land 0 2", "land 0 3"},
         RunOutcome::InWater,
         3 * hop},
        {"HeadingsAreAbsolute",
         // Right, Up, then Left heads -x; Down heads -z whatever came before.
         MapLevel({
             "v.<",
             ".>^",
             ".S ",
         }),
         {"land 0 1", "land 1 1", "land 1 2", "land 0 2", "land -1 2", "land -1 1", "land -1 0",
          "land -1 -1"},
         RunOutcome::InWater,
         8 * hop},
        {"TheStartPlatformCanBeCrossed",
         MapLevel({
             "v",
             "S",
             "E",
         }),
         {"land 0 1", "land 0 0", "land 0 -1"},
         RunOutcome::Cleared,
         3 * hop},
        {"RewindOnTheFirstLandingFails",
         MapLevel({
             "R",
             "S",
         }),
         {"land 0 1"},
         RunOutcome::RewindFailed,
         hop},
        {"RewindOnTheSecondLandingFails",
         MapLevel({
             "R",
             ".",
             "S",
         }),
         {"land 0 1", "land 0 2"},
         RunOutcome::RewindFailed,
         2 * hop},
        {"RewindOnTheThirdLandingBringsBackToTheStart",
         // Back on the start, the hop Up lands on the wooden platform, sunk since the first pass.
         MapLevel({
             "R",
             ".",
             "w",
             "S",
         }),
         {"land 0 1", "land 0 2", "land 0 3", "rewind 0 0", "land 0 1"},
         RunOutcome::InWater,
         4 * hop + 0.8},
        {"RewindOntoAWoodenPlatformEndsInTheWater",
         MapLevel({
             "R",
             ".",
             ".",
             "w",
             "S",
         }),
         {"land 0 1", "land 0 2", "land 0 3", "land 0 4", "rewind 0 1"},
         RunOutcome::InWater,
         4 * hop + 0.8},
        {"RewindLandingIsNotObeyedAndTheMarksStay",
         // Back on (0, 1), whose Right is not obeyed: the tobble hops on Up, the heading it had on
         // the Rewind platform, and the platforms passed over still count.
         MapLevel({
             "E  ",
             ". R",
             ">.^",
             "S  ",
         }),
         {"land 0 1", "land 1 1", "land 2 1", "land 2 2", "rewind 0 1", "land 0 2", "land 0 3"},
         RunOutcome::Cleared,
         6 * hop + 0.8},
        {"JumpLeavesTheCellInBetweenUnvisited",
         MapLevel({
             "E",
             ".",
             "J",
             "S",
         }),
         {"land 0 1", "land 0 3"},
         RunOutcome::PlatformsMissed,
         hop + 2 * hop},
        {"JumpedPlatformVisitedLaterStillCounts",
         MapLevel({
             " >v",
             "E.<",
             " J ",
             " S ",
         }),
         {"land 0 1", "land 0 3", "land 1 3", "land 1 2", "land 0 2", "land -1 2"},
         RunOutcome::Cleared,
         7 * hop},
        {"SecondLandingOnWoodIsAFall",
         MapLevel({
             ">v",
             "w<",
             "S ",
         }),
         {"land 0 1", "land 0 2", "land 1 2", "land 1 1", "land 0 1"},
         RunOutcome::InWater,
         5 * hop},
        {"TeleportCarriesOnInTheSameHeadingAndMarksBothMembers",
         MapLevel({
             "  E",
             "  .",
             "  a",
             "a  ",
             "S  ",
         }),
         {"land 0 1", "teleport 2 2", "land 2 3", "land 2 4"},
         RunOutcome::Cleared,
         3 * hop + 1.0 / 3.0},
        {"EndReachedByTheTeleportersForwardHop",
         MapLevel({
             "  E",
             "  a",
             "a  ",
             "S  ",
         }),
         {"land 0 1", "teleport 2 2", "land 2 3"},
         RunOutcome::Cleared,
         2 * hop + 1.0 / 3.0},
        {"UnusedTeleporterPairIsMissed",
         MapLevel({
             "E  ",
             ".  ",
             "S aa",
         }),
         {"land 0 1", "land 0 2"},
         RunOutcome::PlatformsMissed,
         2 * hop},
        {"TeleportOntoASunkPartnerEndsInTheWater",
         // The wooden member sinks when first landed on; coming back through the stone member
         // places the tobble on it, and the teleport ends in the water.
         MapLevel({
             " v<",
             " >a",
             "A  ",
             "S  ",
         }),
         {"land 0 1", "teleport 2 2", "land 2 3", "land 1 3", "land 1 2", "land 2 2",
          "teleport 0 1"},
         RunOutcome::InWater,
         5 * hop + 2.0 / 3.0},
    };
}

}  // namespace vexlo::test
