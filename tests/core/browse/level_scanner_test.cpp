/*
 * Runs level import from a picked picture or pasted text down to storage, against in-memory files
 * and progress. A picture must first yield a QR text; from there both routes deserialize the text,
 * look for a duplicate, store the string and notify the view. The view records its callbacks as
 * one list of strings, so the tests check their order as well as their content. Each call to
 * Scanner() builds a new scanner over the same fakes, so what a second scan recognises comes from
 * the stored progress and the loaded levels.
 */
#include "core/browse/level_scanner.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/browse/built_in_levels.hpp"
#include "core/level/level_hash.hpp"
#include "core/level/level_serializer.hpp"
#include "core/level/picture_encoder.hpp"
#include "core/level/qr_code_utilities.hpp"
#include "core/platform/logs.hpp"
#include "tests/core/browse/browse_fakes.hpp"

namespace vexlo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class RecordingScanView final : public LevelScanView {
  public:
    void ShowScanFailure(ScanFailure failure) override {
        events.push_back(std::string(ScanFailureKey(failure)));
    }
    void PlayTobbleSound() override { events.emplace_back("tobble"); }
    void OnLevelScanned(std::int32_t hash,
                        std::shared_ptr<const LevelDescription> description) override {
        events.push_back("scanned " + std::to_string(hash));
        // Kept apart from the event list so that a test can look at the solved flag the view was
        // given.
        scannedDescription = std::move(description);
    }
    std::vector<std::string> events;
    std::shared_ptr<const LevelDescription> scannedDescription;
};

std::string CodePng(const std::string& text) {
    return EncodePictureAsPng(QRCodeUtilities::GenerateQRCode(text, 5).value());
}

class LevelScannerTest : public ::testing::Test {
  protected:
    // Replaces the previous scanner, so a reference from an earlier call must not be used after
    // this one.
    LevelScanner& Scanner() {
        scanner = std::make_unique<LevelScanner>(
            LevelScannerServices{files, gameManager, progress,
                                 [this](std::string_view s) {
                                     // Appends without looking for duplicates, so a level stored
                                     // twice would show up in the list.
                                     progress.scanned.emplace_back(s);
                                 }},
            view);
        return *scanner;
    }

    MemoryFileStore files;
    GameManagerState gameManager;
    FakeProgress progress;
    RecordingScanView view;
    // Declared after the fakes it works on, so it is destroyed before them.
    std::unique_ptr<LevelScanner> scanner;
    const std::string level = StandardLevelsInfos()[6].descriptionCompressed;
    // Computed from level, which therefore has to be declared first.
    const std::string hash = std::to_string(LevelHashCode(level));
};

TEST_F(LevelScannerTest, PickedFilesEndInTheirOneMessage) {
    const std::string png = CodePng(level);
    // locked.png holds a good code, so the refusal alone makes it fail. cut.png lacks its last 40
    // bytes, and blank.png is 8 x 8 white pixels of 4 bytes, 256 in all.
    files.files = {{"/p/level.png", png},
                   {"/p/locked.png", png},
                   {"/p/notes.txt", "shopping: milk, eggs"},
                   {"/p/cut.png", png.substr(0, png.size() - 40)},
                   {"/p/blank.png", EncodePictureAsPng({8, 8, std::vector<std::uint8_t>(256, 255)})},
                   {"/p/web.png", CodePng("https://vexlo.game/")}};
    files.refusedPaths = {"/p/locked.png"};
    // An empty path means that nothing was picked and gives no message. A file that yields no code
    // and a code that holds no level get different messages.
    const struct {
        const char* path;
        ScanOutcome outcome;
        std::vector<std::string> events;
    } cases[] = {
        {"", ScanOutcome::Cancelled, {}},
        {"/p/locked.png", ScanOutcome::Failed, {"Scan Failed - No Permission"}},
        {"/p/missing.png", ScanOutcome::Failed, {"Scan Failed - No QR"}},
        {"/p/notes.txt", ScanOutcome::Failed, {"Scan Failed - No QR"}},
        {"/p/cut.png", ScanOutcome::Failed, {"Scan Failed - No QR"}},
        {"/p/blank.png", ScanOutcome::Failed, {"Scan Failed - No QR"}},
        {"/p/web.png", ScanOutcome::Failed, {"Scan Failed - Not A Puzzle"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        view.events.clear();
        // Created anew for each case, so a line logged by one file is not counted for the next.
        ScopedLogCapture logs;
        EXPECT_EQ(Scanner().OnPhotoPicked(c.path), c.outcome);
        EXPECT_EQ(view.events, c.events);
        // A failed pick must leave nothing behind, neither a stored string nor a loaded level.
        EXPECT_THAT(progress.scanned, IsEmpty());
        EXPECT_THAT(gameManager.levelsLoaded, IsEmpty());
        // The web address is the one case that gets as far as the deserializer, so it alone leaves
        // a line in the crash report.
        if (std::string(c.path) == "/p/web.png") {
            EXPECT_THAT(logs.crashReport.lines, ElementsAre(StartsWith("Error deserializing")));
        } else {
            EXPECT_THAT(logs.crashReport.lines, IsEmpty());
        }
    }
}

TEST_F(LevelScannerTest, ANewLevelIsStoredOnceAndASecondScanOnlyPlaysTheTobble) {
    files.files["/p/level.png"] = CodePng(level);
    EXPECT_EQ(Scanner().OnPhotoPicked("/p/level.png"), ScanOutcome::Added);
    EXPECT_THAT(view.events, ElementsAre("tobble", "scanned " + hash));
    EXPECT_THAT(progress.scanned, ElementsAre(level));
    ASSERT_TRUE(gameManager.levelsLoaded.contains(LevelHashCode(level)));
    EXPECT_EQ(gameManager.levelsLoaded.at(LevelHashCode(level))->t, "Level 7");

    view.events.clear();
    EXPECT_EQ(Scanner().OnPhotoPicked("/p/level.png"), ScanOutcome::AlreadyLoaded);
    EXPECT_THAT(view.events, ElementsAre("tobble"));
    EXPECT_THAT(progress.scanned, ElementsAre(level));

    // Stored in an earlier run and not yet decoded in this one: still nothing new.
    gameManager.levelsLoaded.clear();
    view.events.clear();
    // With the loaded levels cleared, the match has to come from the stored strings. Pasting
    // instead of picking shows that both routes share the duplicate check.
    EXPECT_EQ(Scanner().OnTextPasted(level), ScanOutcome::AlreadyLoaded);
    EXPECT_THAT(view.events, ElementsAre("tobble"));
    EXPECT_THAT(progress.scanned, ElementsAre(level));
}

TEST_F(LevelScannerTest, AForgedSolutionIsNotTakenAsProven) {
    LevelDescription forged = *LevelSerializer::Deserialize(level);
    // The level must claim to be solved to begin with, or losing the claim below would prove
    // nothing.
    ASSERT_EQ(forged.i, 1);
    // Flattens the non-zero i values of the cubes to 1 while the level keeps its own i, so it
    // still claims a solution that its cubes no longer back up.
    for (SimpleCubeDescriptor& cube : forged.cu) cube.i = cube.i != 0 ? 1 : 0;
    const std::string forgedString = LevelSerializer::GetLevelSerialization(forged);
    EXPECT_EQ(Scanner().HandleScannedLevelDescriptionFromQRCode(forgedString), ScanOutcome::Added);
    ASSERT_TRUE(view.scannedDescription);
    // The level is accepted, but the view receives it with the claim removed.
    EXPECT_EQ(view.scannedDescription->i, 0);
    // The string is stored as it came: its hash is the level's identity.
    EXPECT_THAT(progress.scanned, ElementsAre(forgedString));

    view.events.clear();
    // The counterpart: an untouched level keeps its claim, so the flag is not simply cleared on
    // each import.
    EXPECT_EQ(Scanner().HandleScannedLevelDescriptionFromQRCode(
                  StandardLevelsInfos()[7].descriptionCompressed),
              ScanOutcome::Added);
    EXPECT_EQ(view.scannedDescription->i, 1);
}

TEST_F(LevelScannerTest, PastedTextImportsTheLevelItHolds) {
    EXPECT_EQ(Scanner().OnTextPasted("Try this level on Vexlo!\n" + level + "\n"),
              ScanOutcome::Added);
    // The stored string is the bare level, without the greeting or the line breaks around it.
    EXPECT_THAT(progress.scanned, ElementsAre(level));

    view.events.clear();
    ScopedLogCapture logs;
    EXPECT_EQ(Scanner().OnTextPasted("see you at eight"), ScanOutcome::Failed);
    EXPECT_THAT(view.events, ElementsAre("Scan Failed - Not A Puzzle"));
    EXPECT_THAT(logs.crashReport.lines, ElementsAre(StartsWith("Error deserializing")));

    // A huge paste is reported by its start only.
    logs.crashReport.lines.clear();
    // About a million characters. The reported line may hold MAX_REPORTED_PASTE of them, with 100
    // to spare for the message around them.
    EXPECT_EQ(Scanner().OnTextPasted(std::string(1 << 20, 'x')), ScanOutcome::Failed);
    ASSERT_EQ(logs.crashReport.lines.size(), 1u);
    EXPECT_LT(logs.crashReport.lines[0].size(), LevelScanner::MAX_REPORTED_PASTE + 100);
}

}  // namespace
}  // namespace vexlo::testing
