/*
 * Tests the desktop helpers against the real system: child programs, the PATH variable and the
 * temporary folder. The process and picker tests share one pattern, in which something is started
 * and its result is collected by later polling or updating. The programs echo and false must be on
 * the PATH.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/child_process.hpp"
#include "engine/platform/file_picker.hpp"
#include "game/share/desktop_activities.hpp"

namespace vexlo {
namespace {

// Sleeps 1 ms between polls for up to 5000 rounds, so a hanging program fails the test after at
// least five seconds. The default result returned then lets the caller's checks go on.
ChildProcess::Finished Wait(ChildProcess& child) {
    for (int i = 0; i < 5000; ++i) {
        if (std::optional<ChildProcess::Finished> done = child.Poll()) return *done;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "the program did not end";
    return {};
}

// echo prints its arguments joined by one space. A shell would have replaced $(id -u), run the
// part after the semicolon and shrunk the double space.
TEST(ChildProcess, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
    Result<std::unique_ptr<ChildProcess>> echo =
        ChildProcess::Start({"echo", "$(id -u); rm -rf x", "two  spaces"});
    ASSERT_TRUE(echo) << echo.error();
    const ChildProcess::Finished done = Wait(*echo.value());
    EXPECT_EQ(done.exitCode, 0);
    EXPECT_EQ(done.output, "$(id -u); rm -rf x two  spaces\n");

    // A program that ends with a failure code still ran, so the Result is a success and the code
    // is found in exitCode.
    Result<ChildProcess::Finished> failing = ChildProcess::Run({"false"}, 5.0);
    ASSERT_TRUE(failing);
    EXPECT_EQ(failing.value().exitCode, 1);
    EXPECT_FALSE(ChildProcess::Start({"no-such-program-of-vexlo"}));
    EXPECT_FALSE(ChildProcess::Start({"/bin/echo"}));  // only names found on PATH
}

// Swaps PATH for the length of a scope. The old value is copied because setenv may invalidate the
// pointer from getenv. PATH must be set beforehand, as a null pointer cannot fill a std::string.
class ScopedPath final {
  public:
    explicit ScopedPath(const std::string& path) : old_(std::getenv("PATH")) {
        setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", old_.c_str(), 1); }

  private:
    std::string old_;
};

TEST(FilePicker, ScriptedAnswersAndCancelsComeFromTheNextUpdate) {
    FilePicker picker;
    std::vector<std::string> answers;
    const auto record = [&answers](const std::string& path) { answers.push_back(path); };
    // Scripted answers are used up in order, one for each Open, and an empty path stands for a
    // cancel. The callback runs from Update and not from Open, so the picker stays busy in
    // between.
    picker.AnswerNextWith("/pictures/code.png");
    picker.AnswerNextWith("");
    ASSERT_TRUE(picker.Open("Pick", record));
    EXPECT_TRUE(picker.Busy());
    EXPECT_TRUE(answers.empty());
    picker.Update();
    ASSERT_TRUE(picker.Open("Pick", record));
    picker.Update();
    EXPECT_EQ(answers, (std::vector<std::string>{"/pictures/code.png", ""}));
    EXPECT_FALSE(picker.Busy());

    // With neither dialog program installed and no answer waiting, nothing opens.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "vexlo-no-bin";
    std::filesystem::create_directories(empty);
    ScopedPath path(empty.string());
    EXPECT_EQ(FilePicker::DialogCommand("Pick"), std::nullopt);
    EXPECT_FALSE(picker.Open("Pick", record));
}

TEST(DesktopActivities, SharedPicturesNeverReplaceAFile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vexlo-share-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // Copy 1 has the plain name and later ones a number, so the second write tries level-7.png,
    // finds it taken and lands on level-7-2.png.
    const auto name = [](int copy) {
        return copy == 1 ? std::string("level-7.png") : "level-7-" + std::to_string(copy) + ".png";
    };
    const Result<std::filesystem::path> first =
        DesktopActivities::WriteNewFile(folder / "Vexlo", name, "first");
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(first.value().filename(), "level-7.png");
    const Result<std::filesystem::path> second =
        DesktopActivities::WriteNewFile(folder / "Vexlo", name, "second");
    ASSERT_TRUE(second);
    EXPECT_EQ(second.value().filename(), "level-7-2.png");
    std::ifstream kept(first.value());
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "first");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vexlo
