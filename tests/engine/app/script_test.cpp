/*
 * Feeds script text and command-line arguments to their parsers and compares the resulting fields
 * or the exact error message. ParseScript turns lines into timed commands, and ScriptRunner then
 * hands them out as the test moves the time forward. ParseGameOptions and WantsHelp work on the
 * argument list alone. Both parsers return a Result, so the tests assert ok() before they read the
 * value.
 */
#include "game/app/script.hpp"

#include <gtest/gtest.h>

#include "game/app/options.hpp"

namespace vexlo {
namespace {

using Kind = ScriptCommand::Kind;

// Of the 17 lines, the comment and the blank one give no command, which leaves 15. Spaces around
// the last line are ignored.
TEST(Script, ReadsEveryCommand) {
    const Result<std::vector<ScriptCommand>> script = ParseScript(
        "# first start\n"
        "at 0 tap 10 20.5\n"
        "\n"
        "at 0.5 down 1 2\n"
        "at 0.5 move 3 4\n"
        "at 0.5 up 5 6\n"
        "at 1 pinch 360 640 -120\n"
        "at 1 key AC Back\n"
        "at 1 text Hello world\n"
        "at 1 tap-widget popup/acceptButton\n"
        "at 2 tap-cell 1 -2\n"
        "at 2 down-cell 0 0\n"
        "at 2 move-cell 0 1\n"
        "at 2 up-cell 0 2\n"
        "at 3 screenshot out/shot 1.png\n"
        "at 3 dump-state state.json\n"
        "  at 4 quit  \n");
    ASSERT_TRUE(script.ok()) << script.error();
    const std::vector<ScriptCommand>& c = script.value();
    ASSERT_EQ(c.size(), 15u);
    EXPECT_EQ(c[0].kind, Kind::Tap);
    EXPECT_EQ(c[0].x, 10);
    EXPECT_EQ(c[0].y, 20.5f);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[4].kind, Kind::Pinch);
    EXPECT_EQ(c[4].delta, -120);
    // Text arguments run to the end of the line, so spaces inside key names, texts and file names
    // survive without quotes.
    EXPECT_EQ(c[5].argument, "AC Back");
    EXPECT_EQ(c[6].argument, "Hello world");
    EXPECT_EQ(c[7].argument, "popup/acceptButton");
    EXPECT_EQ(c[8].kind, Kind::TapCell);
    EXPECT_EQ(c[8].x, 1);
    EXPECT_EQ(c[8].y, -2);
    EXPECT_EQ(c[12].argument, "out/shot 1.png");
    EXPECT_EQ(c[14].kind, Kind::Quit);
    EXPECT_EQ(c[14].at, 4);
}

TEST(Script, ReadsTheDesktopExchangeCommands) {
    const Result<std::vector<ScriptCommand>> script = ParseScript(
        "at 1 drop-file /tmp/my code.png\n"
        "at 1 pick-file cancel\n"
        "at 1 pick-file /tmp/a.jpg\n"
        "at 2 paste Try this level on Vexlo! QlpoOTFB\n");
    ASSERT_TRUE(script.ok()) << script.error();
    const std::vector<ScriptCommand>& c = script.value();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].kind, Kind::DropFile);
    EXPECT_EQ(c[0].argument, "/tmp/my code.png");
    EXPECT_EQ(c[1].kind, Kind::PickFile);
    // The parser passes this word on as an ordinary argument, just like a path.
    EXPECT_EQ(c[1].argument, "cancel");
    EXPECT_EQ(c[2].argument, "/tmp/a.jpg");
    EXPECT_EQ(c[3].kind, Kind::Paste);
    EXPECT_EQ(c[3].argument, "Try this level on Vexlo! QlpoOTFB");
    // Without an argument these commands are errors, not commands with an empty text.
    for (const char* bare : {"at 1 drop-file", "at 1 pick-file", "at 1 paste"}) {
        EXPECT_FALSE(ParseScript(bare).ok()) << bare;
    }
}

// Messages have the form line number, problem, then the line as written. The cases cover bad
// times, including a negative one and infinity, missing or fractional coordinates, and words left
// over after a complete command.
TEST(Script, BadLinesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"at 1 jump 2 3", "line 1: unknown command 'jump': at 1 jump 2 3"},
        {"quit", "line 1: expected 'at SECONDS COMMAND': quit"},
        {"at -1 quit", "line 1: SECONDS must be a number of seconds, 0 or more: at -1 quit"},
        {"at soon quit", "line 1: SECONDS must be a number of seconds, 0 or more: at soon quit"},
        {"at 1", "line 1: missing command: at 1"},
        {"# ok\nat 1 tap 3", "line 2: tap needs X and Y in window pixels: at 1 tap 3"},
        {"at 1 tap-cell 1.5 2",
         "line 1: tap-cell needs the cell's whole X and Z: at 1 tap-cell 1.5 2"},
        {"at 1 pinch 1 2", "line 1: pinch needs X, Y and DELTA in pixels: at 1 pinch 1 2"},
        {"at 1 screenshot", "line 1: screenshot needs an argument: at 1 screenshot"},
        {"at 1 quit now", "line 1: unexpected 'now': at 1 quit now"},
        {"at 1 tap 1 2 3", "line 1: unexpected '3': at 1 tap 1 2 3"},
        {"at inf quit", "line 1: SECONDS must be a number of seconds, 0 or more: at inf quit"},
    };
    for (const auto& [text, message] : cases) {
        const Result<std::vector<ScriptCommand>> script = ParseScript(text);
        ASSERT_FALSE(script.ok()) << text;
        EXPECT_EQ(script.error(), message);
    }
}

// The script lists the quit at 2 first, yet it comes out last. The two keys at 1 keep their order
// from the script.
TEST(Script, RunnerHandsOutCommandsInTimeOrderAsTimePasses) {
    Result<std::vector<ScriptCommand>> script =
        ParseScript("at 2 quit\nat 0 tap 1 1\nat 1 key A\nat 1 key B\n");
    ASSERT_TRUE(script.ok());
    ScriptRunner runner(std::move(script).value());
    EXPECT_EQ(runner.Due(0).size(), 1u);
    // Sixty frames of 1/60 s add up to a hair under one second.
    double now = 0;
    // The rounded sum stays just below 1, yet the commands at 1 must be due, so the runner has to
    // allow a small tolerance.
    for (int frame = 0; frame < 60; ++frame) now += 1.0 / 60.0;
    const std::vector<ScriptCommand> atOne = runner.Due(now);
    ASSERT_EQ(atOne.size(), 2u);
    EXPECT_EQ(atOne[0].argument, "A");
    EXPECT_EQ(atOne[1].argument, "B");
    // Commands already handed out do not come again.
    EXPECT_TRUE(runner.Due(1.5).empty());
    // The quit at 2 is still waiting, so the runner counts as finished only after handing it out.
    EXPECT_FALSE(runner.finished());
    EXPECT_EQ(runner.Due(2).size(), 1u);
    EXPECT_TRUE(runner.finished());
}

// Mixes both spellings, a value as the next argument and a value after an equals sign.
TEST(GameOptions, ReadsEveryOption) {
    const Result<GameOptions> options =
        ParseGameOptions({"--data-dir", "d", "--script=s.txt", "--fixed-dt", "--frames", "12",
                          "--window", "720x1280", "--bench-frames", "30", "--bench-board", "22",
                          "--battery-saving", "--screenshot", "a.png"});
    ASSERT_TRUE(options.ok()) << options.error();
    const GameOptions& o = options.value();
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_TRUE(o.fixedDt);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.benchFrames, 30);
    EXPECT_EQ(o.benchBoard, 22);
    EXPECT_TRUE(o.batterySaving);
    EXPECT_EQ(o.screenshot, "a.png");
}

// An empty value after the equals sign counts as missing, and a switch that takes no value is
// unknown when given one. Numbers must be used up completely, so 3x fails.
TEST(GameOptions, BadOptionsSayWhatIsWrong) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a positive whole number, not '0'"},
        {{"--frames", "3x"}, "--frames needs a positive whole number, not '3x'"},
        {{"--window", "720by1280"}, "--window needs a size like 720x1280, not '720by1280'"},
        {{"--window", "x1280"}, "--window needs a size like 720x1280, not 'x1280'"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--fixed-dt=1"}, "unknown option --fixed-dt=1"},
        {{"--no-such-option"}, "unknown option --no-such-option"},
    };
    for (const auto& [args, message] : cases) {
        const Result<GameOptions> options = ParseGameOptions(args);
        ASSERT_FALSE(options.ok()) << message;
        EXPECT_EQ(options.error(), message);
    }
}

// The option counts at any position, but the bare word help is only a value.
TEST(GameOptions, HelpIsAskedByEitherSpelling) {
    EXPECT_TRUE(WantsHelp({"--window", "720x1280", "--help"}));
    EXPECT_TRUE(WantsHelp({"-h"}));
    EXPECT_FALSE(WantsHelp({"--data-dir", "help"}));
}

}  // namespace
}  // namespace vexlo
