// The editor's tools, limits, counters, undo and redo, driven through the same steps as
// `vexlo-cli edit`.
#include "core/editor/level_editor_manager.hpp"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>

#include "core/editor/editor_steps.hpp"
#include "core/level/level_serializer.hpp"

namespace vexlo::test {
namespace {

// Text that does not parse fails the test but yields an empty list, so the caller's loop simply
// does nothing. Callers that take front() therefore need text with at least one valid step.
std::vector<EditorStep> Steps(std::string_view text) {
    Result<std::vector<EditorStep>> steps = ParseEditorSteps(text);
    EXPECT_TRUE(steps.ok()) << text;
    return steps.ok() ? steps.value() : std::vector<EditorStep>{};
}

// `count` taps of `tool` over the grid's free cells, row by row from z = 1.
std::string Fill(char tool, int count, int fromZ = 1) {
    // A row holds nine cells, x from -4 to 4, so 18 taps fill rows 1 and 2, and the 51st tap falls
    // on (1, 6). Row 0 is left out by default, as it holds the start cell, where taps are ignored.
    std::string steps;
    // Both loops test count, so the taps can end in the middle of a row. A count larger than the
    // cells left up to z = 9 gives fewer taps without complaint.
    for (int z = fromZ; z <= 9 && count > 0; ++z) {
        for (int x = -4; x <= 4 && count > 0; ++x, --count) {
            steps += std::string(1, tool) + " " + std::to_string(x) + " " + std::to_string(z) + ";";
        }
    }
    return steps;
}

// Without a level the editor starts with no platforms and all counters at 0.
std::string Edited(std::string_view steps, std::shared_ptr<const LevelDescription> level = nullptr) {
    HeadlessEditor editor(std::move(level));
    for (const EditorStep& step : Steps(steps)) editor.Apply(step);
    return DescribeEditor(editor.Editor());
}

// Text without a line break comes back whole, because find then gives npos.
std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

struct ToolCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    std::string steps;
    std::string expected;  // the whole description, or its first line when it ends in no '\n'
};

class EditorTools : public ::testing::TestWithParam<ToolCase> {};

TEST_P(EditorTools, LeaveTheBoardAndCounters) {
    const ToolCase& c = GetParam();
    const std::string described = Edited(c.steps);
    // The expected text must not be empty, since back() needs a character. A counters line ending
    // in a line break is thus a strict check: it also demands that no platform or pending line
    // follows. Cases that fill many cells leave the break out and compare the counters alone.
    if (c.expected.back() == '\n') {
        EXPECT_EQ(described, c.expected);
    } else {
        EXPECT_EQ(FirstLine(described), c.expected);
    }
}

// The letters are C stone, F wood, T teleporter, E end and D delete. The cubes counter leaves out
// the end platform, and teleporters counts pairs. A new end turns the old one to stone: E 1 1;E 2
// 2 gives cubes=1 end=1. With 50 stones that would make 51, so the new end is refused. A
// teleporter tapped while a start is pending swaps partners: with 1 1 and 2 2 paired and 3 3
// pending, tapping 1 1 pairs it with 3 3 and leaves 2 2 plain.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorTools,
    ::testing::Values(
        ToolCase{"OutsideTheGridAndTheStartAreIgnored", "C 5 1;C -5 1;C 0 10;C 1 -1;C 0 0;D 0 0",
                 "counters: cubes=0 falling=0 teleporters=0 end=0\n"},
        ToolCase{"TheFiftyFirstStoneIsRefused", Fill('C', 51),
                 "counters: cubes=50 falling=0 teleporters=0 end=0"},
        ToolCase{"WoodToStoneIsRefusedAtFifty", "F -4 9;" + Fill('C', 50) + "C -4 9",
                 "counters: cubes=50 falling=1 teleporters=0 end=0"},
        ToolCase{"TheEleventhWoodIsRefused", Fill('F', 11),
                 "counters: cubes=0 falling=10 teleporters=0 end=0"},
        ToolCase{"StoneToWoodAndBack", "C 1 1;F 1 1;F 1 1;C 1 1;C 1 1",
                 "counters: cubes=1 falling=0 teleporters=0 end=0\nplatform 1 1 stone\n"},
        ToolCase{"StoneToWoodLeavesTheEndAlone", "E 2 2;C 1 1;F 1 1",
                 "counters: cubes=0 falling=1 teleporters=0 end=1\nplatform 1 1 wood\n"
                 "platform 2 2 end\n"},
        ToolCase{"ANewEndTurnsTheOldOneToCountedStone", "E 1 1;E 2 2",
                 "counters: cubes=1 falling=0 teleporters=0 end=1\nplatform 1 1 stone\n"
                 "platform 2 2 end\n"},
        ToolCase{"ANewEndOnEmptyIsRefusedAtFiftyWhenOneExists",
                 "E -4 9;" + Fill('C', 50) + "E 4 8",
                 "counters: cubes=50 falling=0 teleporters=0 end=1"},
        ToolCase{"EndOnWoodWithAnEndCountsTheOldEnd", "E 1 1;F 2 2;E 2 2",
                 "counters: cubes=1 falling=0 teleporters=0 end=1\nplatform 1 1 stone\n"
                 "platform 2 2 end\n"},
        ToolCase{"EndOnStoneWithoutAnEndTakesItsCount", "C 1 1;E 1 1",
                 "counters: cubes=0 falling=0 teleporters=0 end=1\nplatform 1 1 end\n"},
        ToolCase{"StoneOverTheEndClearsTheMark", "E 1 1;C 1 1",
                 "counters: cubes=1 falling=0 teleporters=0 end=0\nplatform 1 1 stone\n"},
        ToolCase{"WoodOverTheEnd", "E 1 1;F 1 1",
                 "counters: cubes=0 falling=1 teleporters=0 end=0\nplatform 1 1 wood\n"},
        ToolCase{"APairAndItsColour", "C 1 1;F 2 2;T 1 1;T 2 2",
                 "counters: cubes=1 falling=1 teleporters=1 end=0\n"
                 "platform 1 1 stone teleport 2 2\nplatform 2 2 wood teleport 1 1\n"},
        ToolCase{"TeleportIgnoresWaterAndTheEnd", "E 1 1;T 2 2;T 1 1",
                 "counters: cubes=0 falling=0 teleporters=0 end=1\nplatform 1 1 end\n"},
        ToolCase{"TappingThePendingStartAgainClearsIt", "C 1 1;T 1 1;T 1 1",
                 "counters: cubes=1 falling=0 teleporters=0 end=0\nplatform 1 1 stone\n"},
        ToolCase{"AnotherToolCancelsThePendingStart", "C 1 1;C 2 2;T 1 1;C 3 3;T 2 2",
                 "counters: cubes=3 falling=0 teleporters=0 end=0\nplatform 1 1 stone\n"
                 "platform 2 2 stone\nplatform 3 3 stone\npending: 2 2\n"},
        ToolCase{"DeletingATeleporterKeepsThePlatformThenDeletesIt",
                 "C 1 1;C 2 2;T 1 1;T 2 2;D 1 1",
                 "counters: cubes=2 falling=0 teleporters=0 end=0\nplatform 1 1 stone\n"
                 "platform 2 2 stone\n"},
        ToolCase{"SecondDeleteRemovesThePlatform", "C 1 1;C 2 2;T 1 1;T 2 2;D 1 1;D 1 1;D 2 2",
                 "counters: cubes=0 falling=0 teleporters=0 end=0\n"},
        ToolCase{"DeletingTheEndClearsTheMark", "E 1 1;F 2 2;D 1 1;D 2 2;D 3 3",
                 "counters: cubes=0 falling=0 teleporters=0 end=0\n"},
        ToolCase{"EndOnATeleporterBreaksItsPair", "C 1 1;C 2 2;T 1 1;T 2 2;E 1 1",
                 "counters: cubes=1 falling=0 teleporters=0 end=1\nplatform 1 1 end\n"
                 "platform 2 2 stone\n"},
        ToolCase{"ATeleporterTappedWithAPendingStartChangesPartner",
                 "C 1 1;C 2 2;C 3 3;T 1 1;T 2 2;T 3 3;T 1 1",
                 "counters: cubes=3 falling=0 teleporters=1 end=0\n"
                 "platform 1 1 stone teleport 3 3\nplatform 2 2 stone\n"
                 "platform 3 3 stone teleport 1 1\n"}),
    [](const ::testing::TestParamInfo<ToolCase>& param) { return std::string(param.param.name); });

// Five pairs on the first two rows: (x, 1) with (x, 2) for x = -4 .. 0.
std::string FivePairs() {
    // 18 stones fill rows 1 and 2. Pairing x = -4 to 0 leaves x = 1 to 4 as plain stone, which the
    // next test needs for its tap on (3, 1).
    std::string steps = Fill('C', 18);
    for (int x = -4; x <= 0; ++x) {
        steps += "T " + std::to_string(x) + " 1;T " + std::to_string(x) + " 2;";
    }
    return steps;
}

// At the limit, a start is accepted only on a platform that already belongs to a pair, because
// breaking that pair makes room for the new one.
TEST(EditorTeleporters, ASixthPairCannotBeStartedButAPairCanBeRemade) {
    EXPECT_EQ(FirstLine(Edited(FivePairs())), "counters: cubes=18 falling=0 teleporters=5 end=0");
    // A plain platform: nothing.
    EXPECT_EQ(Edited(FivePairs() + "T 3 1").find("pending"), std::string::npos);
    // A teleporter: its pair goes and a new one starts from it.
    const std::string remade = Edited(FivePairs() + "T -4 1");
    // Breaking one of five pairs leaves 4. The tapped platform is now only a pending start, and a
    // pair counts once its second platform is tapped.
    EXPECT_NE(remade.find("counters: cubes=18 falling=0 teleporters=4 end=0"), std::string::npos);
    // The former partner stays on the board as plain stone, with no teleport part in its line.
    EXPECT_NE(remade.find("platform -4 2 stone\n"), std::string::npos);
    EXPECT_NE(remade.find("pending: -4 1"), std::string::npos);
}

// Colours are taken from the front of the pool and handed back at its end, so a colour just freed
// waits behind those not yet used.
TEST(EditorTeleporters, ThePairsColourComesFromThePoolAndGoesBack) {
    HeadlessEditor editor;
    for (const EditorStep& step : Steps("C 1 1;C 2 2;C 3 3;C 4 4")) editor.Apply(step);
    TeleportsColorizer& pool = editor.Scene().Colorizer();
    // A copy, because the taps below take colours out of the list and its front changes.
    const Color first = pool.ColorsList().front();
    for (const EditorStep& step : Steps("T 1 1;T 2 2;T 3 3;T 4 4")) editor.Apply(step);
    // These references stay usable after the delete below: deleting on a teleporter removes the
    // pair and keeps the platform.
    const Cube& a = *editor.Editor().GetCubeAtPosition({1, 0, 1});
    const Cube& b = *editor.Editor().GetCubeAtPosition({2, 0, 2});
    const Cube& c = *editor.Editor().GetCubeAtPosition({3, 0, 3});
    EXPECT_EQ(a.instruction.GetTeleportColor(), first);
    EXPECT_EQ(b.instruction.GetTeleportColor(), first);
    // The second pair is made while the first still holds its colour, so it has to get another.
    EXPECT_NE(c.instruction.GetTeleportColor(), first);
    editor.Apply(Steps("D 1 1").front());
    EXPECT_EQ(pool.ColorsList().back(), first);
    // The delete was tapped on a, yet b must lose its teleport and its image as well, or it would
    // point at a platform that no longer answers.
    EXPECT_FALSE(b.instruction.IsTeleport());
    EXPECT_EQ(b.instruction.topSprite, TopSprite::None);
}

TEST(EditorTeleporters, ChoosingAnotherToolTakesThePendingImageAway) {
    HeadlessEditor editor;
    for (const EditorStep& step : Steps("C 1 1;T 1 1")) editor.Apply(step);
    const Cube& cube = *editor.Editor().GetCubeAtPosition({1, 0, 1});
    EXPECT_EQ(cube.instruction.topSprite, TopSprite::Teleport);
    // Choosing the teleporter tool again keeps the pending start; only a different tool drops it.
    editor.Editor().SetCurrentTool(LevelEditorTool::Teleport);
    EXPECT_EQ(editor.Editor().teleportStart, &cube);
    editor.Editor().SetCurrentTool(LevelEditorTool::FallingCube);
    // Lets the image's removal run to its end before the sprite is checked.
    editor.Settle();
    EXPECT_EQ(editor.Editor().teleportStart, nullptr);
    EXPECT_EQ(cube.instruction.topSprite, TopSprite::None);
}

// A created level as the game stores it, with a stone, a wooden and an end platform.
std::shared_ptr<const LevelDescription> StoredLevel() {
    // The level is made by the editor itself, turned into its string and read back, so the tests
    // that use it start from what the serializer returns and not from hand-filled fields.
    HeadlessEditor editor;
    for (const EditorStep& step : Steps("C 1 1;F 2 2;E 3 3")) editor.Apply(step);
    Result<LevelDescription> level = LevelSerializer::DeserializeOrError(editor.LevelString());
    EXPECT_TRUE(level.ok());
    return std::make_shared<const LevelDescription>(level.value());
}

// With no steps given, the first description shows what loading alone sets up, counters included.
TEST(EditorLoadedLevel, CountsItsPlatformsAndItsEnd) {
    const std::string loaded = Edited("", StoredLevel());
    EXPECT_EQ(loaded,
              "counters: cubes=1 falling=1 teleporters=0 end=1\nplatform 1 1 stone\n"
              "platform 2 2 wood\nplatform 3 3 end\n");
    // The old end platform turns to stone and is counted, as on a level made in this session.
    EXPECT_EQ(FirstLine(Edited("E 4 4", StoredLevel())),
              "counters: cubes=2 falling=1 teleporters=0 end=1");
}

// The stored level has one stone, one wood and its end at (3, 3). The 49 taps fill rows 4 to 8 and
// then x = -4 to -1 of row 9, making 50 stones and leaving (3, 9) and (4, 9) free. Both attempts
// at a new end are then refused.
TEST(EditorLoadedLevel, KeepsTheStoneLimitWithAnOldEndPlatform) {
    // At 50 stone platforms neither a new end nor an end on wood may turn the stored end to stone.
    const std::string described = Edited(Fill('C', 49, 4) + "E 4 9;F 3 9;E 3 9", StoredLevel());
    // The two wooden platforms are the stored one and the one tapped at (3, 9), which would have
    // dropped out of the count had it become the end.
    EXPECT_EQ(FirstLine(described), "counters: cubes=50 falling=2 teleporters=0 end=1");
    EXPECT_NE(described.find("platform 3 3 end\n"), std::string::npos);
    EXPECT_NE(described.find("platform 3 9 wood\n"), std::string::npos);
}

TEST(EditorModified, EveryChangeTakesTheProvenSolutionAwayAndATapThatChangesNothingKeepsIt) {
    HeadlessEditor editor(StoredLevel());
    LevelManager& level = editor.Scene().Level();
    // Sets both flags to the opposite of what a change leaves behind, so each case is judged on
    // its own. The board itself is not reset and carries over from case to case.
    const auto apply = [&](const std::string& steps) {
        level.levelCreatedByPlayerHasASolution = true;
        level.levelCreatedByPlayerWasModified = false;
        for (const EditorStep& step : Steps(steps)) editor.Apply(step);
    };
    // The order matters, as each case works on the board the last one left. (4, 4) becomes stone,
    // then wood, then the end, which turns the old end at (3, 3) to stone. The next two cases make
    // a pair and break it; undo brings the pair back, and redo needs that undo just before it.
    for (const std::string change :
         {"C 4 4", "F 4 4", "E 4 4", "T 1 1;T 2 2", "D 1 1", "undo", "redo"}) {
        apply(change);
        EXPECT_FALSE(level.levelCreatedByPlayerHasASolution) << change;
        EXPECT_TRUE(level.levelCreatedByPlayerWasModified) << change;
    }
    // These rely on the board left by the loop above: (1, 1) is stone, (2, 2) wood and (4, 4) the
    // end, so tapping the same kind again changes nothing. The rest hit the start, a cell outside
    // the grid or an empty cell, or set a pending start and clear it again.
    for (const std::string nothing :
         {"C 0 0", "C 9 9", "D 0 5", "T 0 5", "C 1 1", "F 2 2", "E 4 4", "T 1 1;T 1 1"}) {
        apply(nothing);
        EXPECT_TRUE(level.levelCreatedByPlayerHasASolution) << nothing;
        EXPECT_FALSE(level.levelCreatedByPlayerWasModified) << nothing;
    }
}

TEST(EditorHistoryRules, UndoAndRedoPutBackWholeStates) {
    HeadlessEditor editor;
    LevelEditorManager& e = editor.Editor();
    for (const EditorStep& step : Steps("C 1 1;C 2 2;E 3 3")) editor.Apply(step);
    // Taken before either teleporter tap, so its teleportStart is unset; that is why the checks
    // after the undo compare platforms and colours separately and not the whole state.
    const EditorState beforePair = e.Snapshot();
    for (const EditorStep& step : Steps("T 1 1;T 2 2")) editor.Apply(step);
    const EditorState withPair = e.Snapshot();
    // One undo takes back both teleporter taps, since the pair is recorded as a single step.
    ASSERT_TRUE(e.Undo());
    editor.Settle();
    EXPECT_EQ(e.Snapshot().platforms, beforePair.platforms);
    EXPECT_EQ(e.Snapshot().freeColors, beforePair.freeColors);
    // The step before the pair had its start pending: that comes back, with the teleporter tool.
    EXPECT_EQ(e.Snapshot().teleportStart, (IntVector3{1, 0, 1}));
    EXPECT_EQ(e.currentTool, LevelEditorTool::Teleport);
    ASSERT_TRUE(e.Redo());
    editor.Settle();
    // Redo must restore the complete state, including the colour taken from the pool and the
    // cleared pending start.
    EXPECT_EQ(e.Snapshot(), withPair);
    // Only one step was undone, so there is nothing further to redo.
    EXPECT_FALSE(e.Redo());
}

TEST(EditorHistoryRules, APendingStartAloneIsNoStepAndANewChangeEmptiesRedo) {
    HeadlessEditor editor;
    LevelEditorManager& e = editor.Editor();
    // The three taps set the pending start, clear it and set it again. If any of them were
    // recorded, the single undo below would not reach the empty board.
    for (const EditorStep& step : Steps("C 1 1;T 1 1;T 1 1;T 1 1")) editor.Apply(step);
    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(DescribeEditor(e), "counters: cubes=0 falling=0 teleporters=0 end=0\n");
    EXPECT_FALSE(e.CanUndo());
    EXPECT_TRUE(e.CanRedo());
    // A new change after an undo discards the undone steps.
    editor.Apply(Steps("F 2 2").front());
    EXPECT_FALSE(e.CanRedo());
}

TEST(EditorHistoryRules, UndoBringsBackADeletedPlatformWithItsInstruction) {
    HeadlessEditor editor;
    LevelEditorManager& e = editor.Editor();
    editor.Apply(Steps("C 0 1").front());
    // Set directly on the platform and not through an editor step, so it has no history entry of
    // its own. Undo can bring it back only if the state it restores was recorded after this point.
    e.GetCubeAtPosition({0, 0, 1})->instruction.SetInstruction(CubeInstruction::Right, false, false,
                                                                false, false);
    editor.Apply(Steps("D 0 1").front());
    EXPECT_EQ(editor.Scene().Level().GetCubeAtPosition({0, 0, 1}), nullptr);
    ASSERT_TRUE(e.Undo());
    editor.Settle();
    // Looked up afresh, because the delete took the earlier platform off the board.
    const Cube* back = editor.Scene().Level().GetCubeAtPosition({0, 0, 1});
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->instruction.instruction, CubeInstruction::Right);
}

TEST(EditorHistoryRules, NoUndoInPlayMode) {
    HeadlessEditor editor;
    LevelEditorManager& e = editor.Editor();
    editor.Apply(Steps("C 1 1").front());
    // Both tests that switch modes allow toggling first; after that, the end of the grid's slide
    // allows it again.
    e.SetCanToggleMode(true);
    e.ToggleMode();
    EXPECT_FALSE(e.Undo());
    // Without this the grid would still be sliding, the second toggle would be ignored and the
    // undo below would fail.
    editor.Settle();
    e.ToggleMode();
    EXPECT_TRUE(e.Undo());
}

// The board's own view of what the editor holds: every platform once, pairs that name each other.
void ExpectBoardAgrees(HeadlessEditor& editor, const std::string& trace) {
    LevelEditorManager& e = editor.Editor();
    const EditorState state = e.Snapshot();
    // Counted anew from the snapshot, to be set against the counters the editor keeps up to date
    // tap by tap.
    const EditorCounts counts = CountPlatforms(state.platforms);
    ASSERT_EQ(counts, (EditorCounts{e.cubesNumber, e.fallingCubesNumber, e.teleportersNumber,
                                    e.endCubeSet}))
        << trace;
    ASSERT_LE(e.cubesNumber, LevelEditorManager::MAX_CUBES) << trace;
    ASSERT_LE(e.fallingCubesNumber, LevelEditorManager::MAX_FALLING_CUBES) << trace;
    ASSERT_LE(e.teleportersNumber, LevelEditorManager::MAX_TELEPORTERS) << trace;
    ASSERT_GE(e.cubesNumber, 0) << trace;
    ASSERT_GE(e.fallingCubesNumber, 0) << trace;
    const std::vector<Cube*>& board = editor.Scene().Level().GetAllCubesArray();
    // The level's list and the editor's own list must hold the same number of platforms; a delete
    // or undo that updated just one of them shows here.
    ASSERT_EQ(board.size(), e.createdCubes.size()) << trace;
    std::set<std::tuple<int, int>> cells;
    int ends = 0;
    for (const Cube* cube : board) {
        // insert reports false for a cell already in the set, which means two platforms share it.
        ASSERT_TRUE(cells.insert({cube->Cell().x, cube->Cell().z}).second) << trace;
        ends += cube->isEnd ? 1 : 0;
        // A pair whose removal still animates is no pair any more.
        const Cube* partner = cube->instruction.teleportDestination;
        if (partner != nullptr && !cube->instruction.IsTeleportBeingRemoved()) {
            ASSERT_EQ(partner->instruction.teleportDestination, cube) << trace;
            ASSERT_FALSE(partner->instruction.IsTeleportBeingRemoved()) << trace;
        }
    }
    ASSERT_EQ(ends, e.endCubeSet ? 1 : 0) << trace;
    // Each pair holds one colour of the palette. A colour not handed back makes the list too
    // short, and one handed back twice makes it too long.
    ASSERT_EQ(editor.Scene().Colorizer().ColorsList().size(),
              TeleportsColorizer::DefaultPalette().size() - static_cast<std::size_t>(e.teleportersNumber))
        << trace;
}

TEST(EditorRandomized, CountersAlwaysEqualTheBoardAndKeepTheirLimits) {
    // The fixed seed repeats the same taps on every run, so a failure can be reproduced.
    std::mt19937 random(20261225);
    for (int round = 0; round < 30; ++round) {
        // Rounds 0, 3, 6 and so on, ten of the 30, start from the stored level and the others from
        // an empty board.
        HeadlessEditor editor(round % 3 == 0 ? StoredLevel() : nullptr);
        std::string trace;
        for (int k = 0; k < 300; ++k) {
            // Of the 20 values, 0 is undo, 1 is redo and the other 18 are taps.
            const int roll = static_cast<int>(random() % 20);
            EditorStep step;
            if (roll == 0) {
                step.kind = EditorStep::Kind::Undo;
                trace += "undo;";
            } else if (roll == 1) {
                step.kind = EditorStep::Kind::Redo;
                trace += "redo;";
            } else {
                // Sets no kind, so it relies on a new EditorStep being a tap.
                step.tool = static_cast<LevelEditorTool>(random() % LEVEL_EDITOR_TOOL_COUNT);
                // Gives x from -5 to 5 and, on the next line, z from -1 to 10, so some taps land
                // just outside the grid and must be ignored.
                step.x = static_cast<int>(random() % 11) - 5;
                step.z = static_cast<int>(random() % 12) - 1;
                // The letters must stand in the order of the LevelEditorTool values, as the tool's
                // number picks one.
                trace += std::string(1, "CFTED"[static_cast<int>(step.tool)]) + " " +
                         std::to_string(step.x) + " " + std::to_string(step.z) + ";";
            }
            // Sometimes the next tap comes before the last one's animations have ended.
            ApplyEditorStep(editor.Editor(), step);
            editor.Scene().Update(random() % 2 == 0 ? 0.0 : 0.1, PointerFrame{});
            ExpectBoardAgrees(editor, trace);
            // Ends the whole test at the first mismatch, as later steps would only repeat it.
            if (::testing::Test::HasFatalFailure()) return;
        }
        // Checks once more with the animations finished, when no pair is left halfway through its
        // removal.
        editor.Settle();
        ExpectBoardAgrees(editor, trace);
    }
}

TEST(EditorSteps, ParseTheCommandLinesSteps) {
    // Spaces around a step and the empty step between two semicolons are skipped, and the last
    // step needs no semicolon after it.
    const Result<std::vector<EditorStep>> steps = ParseEditorSteps(" C 1 2; F -3 0 ;undo;;redo; D 4 9");
    ASSERT_TRUE(steps.ok());
    const std::vector<EditorStep> expected = {
        {EditorStep::Kind::Tap, LevelEditorTool::DefaultCube, 1, 2},
        {EditorStep::Kind::Tap, LevelEditorTool::FallingCube, -3, 0},
        {EditorStep::Kind::Undo},
        {EditorStep::Kind::Redo},
        {EditorStep::Kind::Tap, LevelEditorTool::Delete, 4, 9},
    };
    EXPECT_EQ(steps.value(), expected);
    // In turn: a missing number, an unknown letter, a word for a number, one number too many,
    // wrong case twice, and a fraction.
    for (const char* bad : {"C 1", "X 1 2", "C a 2", "C 1 2 3", "Undo", "c 1 2", "C 1.5 2"}) {
        EXPECT_FALSE(ParseEditorSteps(bad).ok()) << bad;
    }
}

TEST(EditorMode, TogglingWaitsForTheGridAndTellsTheInput) {
    HeadlessEditor editor;
    LevelEditorManager& e = editor.Editor();
    Scheduler& clock = editor.Scene().Clock();
    EXPECT_FLOAT_EQ(e.GridX(clock.Now()), 0.0f);
    EXPECT_TRUE(editor.Scene().Input().levelEditMode);
    e.SetCanToggleMode(true);
    e.ToggleMode();
    EXPECT_FALSE(e.levelEditMode);
    // The input is told at once, before the grid has finished moving.
    EXPECT_FALSE(editor.Scene().Input().levelEditMode);
    // A second press while the grid slides away is ignored.
    e.ToggleMode();
    EXPECT_FALSE(e.levelEditMode);
    // After 0.25 seconds the grid is still between 0 and its hidden position, which is negative;
    // the further 0.3 seconds carry it past the end of the slide, where it stays put.
    editor.Scene().Update(0.25, PointerFrame{});
    EXPECT_GT(e.GridX(clock.Now()), LevelEditorManager::levelEditGridHiddenX);
    EXPECT_LT(e.GridX(clock.Now()), 0.0f);
    editor.Scene().Update(0.3, PointerFrame{});
    EXPECT_FLOAT_EQ(e.GridX(clock.Now()), LevelEditorManager::levelEditGridHiddenX);
    // Set again by the end of the slide, which lets the next toggle through without another
    // SetCanToggleMode.
    EXPECT_TRUE(e.canToggleMode);
    e.ToggleMode();
    EXPECT_TRUE(e.levelEditMode);
    EXPECT_TRUE(editor.Scene().Input().levelEditMode);
}

}  // namespace
}  // namespace vexlo::test
