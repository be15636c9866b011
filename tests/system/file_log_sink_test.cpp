/*
 * Compares the full text that a FileLogSink leaves in its file and on stderr, so a stray or
 * missing line fails as surely as a wrong one. Files live in a ScratchFolder made per test, and
 * stderr is captured only around the Write under test. The last test does not call the sink itself
 * but installs it in Logs and lets a failing level parse write to it.
 */
#include "engine/system/file_log_sink.hpp"

#include <gtest/gtest.h>

#include "core/level/level_serializer.hpp"
#include "core/platform/logs.hpp"
#include "scratch_folder.hpp"

namespace vexlo {
namespace {

using vexlo::testing::ReadWholeFile;
using vexlo::testing::ScratchFolder;

TEST(FileLogSink, AppendsToItsFileAndCopiesToStderrOnlyWhenAsked) {
    const ScratchFolder folder;
    const auto path = folder / "developer.log";
    struct Case {
        bool alsoStderr;
        std::string line;
        std::string stderrText;
    };
    // The prefix belongs to stderr alone: "second" gets it there, yet lands bare in the file.
    const Case cases[] = {
        {false, "first", ""},
        {true, "second", "vexlo: second\n"},
    };
    for (const Case& c : cases) {
        FileLogSink sink(path, "vexlo: ", c.alsoStderr);
        ::testing::internal::CaptureStderr();
        sink.Write(c.line);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.stderrText) << c.line;
    }
    // A new sink on the same file keeps what the earlier ones wrote.
    EXPECT_EQ(ReadWholeFile(path), "first\nsecond\n");
}

TEST(FileLogSink, FallsBackToStderrWhenTheFileCannotBeOpened) {
    const ScratchFolder folder;
    // Neither an empty path nor one under a missing parent can be opened; stderr then gets the
    // line although alsoStderr is false.
    for (const std::filesystem::path& path :
         {std::filesystem::path(), folder / "missing-folder" / "crash-report.log"}) {
        FileLogSink sink(path, "vexlo: crash report: ", false);
        ::testing::internal::CaptureStderr();
        sink.Write("lost nowhere");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "vexlo: crash report: lost nowhere\n")
            << path;
    }
}

TEST(FileLogSink, ABadLevelStringLeavesOneLineInTheCrashReportFile) {
    const ScratchFolder folder;
    const auto path = folder / "crash-report.log";
    {
        FileLogSink sink(path, "", false);
        // Logs holds a pointer to this local sink, so the previous one must go back before the
        // block ends.
        LogSink* previous = Logs::SetCrashReport(&sink);
        EXPECT_EQ(LevelSerializer::Deserialize("not a level string"), nullptr);
        Logs::SetCrashReport(previous);
    }
    EXPECT_EQ(ReadWholeFile(path),
              "Error deserializing the level description: the text is not base64\n");
}

}  // namespace
}  // namespace vexlo
