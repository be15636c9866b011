/*
 * Runs the player data store against in-memory files and preferences, a fixed clock and a cloud
 * whose answers the test gives. Start() loads or creates the record, calls on the store change it
 * in memory, and SavePlayerDataActual() writes it out and clears the save request. Many calls act
 * on the game manager's current hash code, so tests set that first or let AddNewCreatedLevel set
 * it. Tests often save midway so that a later SaveRequested() speaks for the last call alone. A
 * second Start() on the same fixture plays a restart of the game.
 */
#include "core/data/player_data_save_load.hpp"

#include <gtest/gtest.h>

#include "core/data/player_data_cipher.hpp"
#include "core/data/player_data_file.hpp"
#include "core/level/level_hash.hpp"
#include "core/level/level_serializer.hpp"
#include "core/level/string_zipper.hpp"
#include "core/platform/logs.hpp"

namespace vexlo {
namespace {

using PlayerSolution = PlayerSolutionSaver::PlayerSolution;
using InstructionLocation = PlayerSolutionSaver::InstructionLocation;

// Records each write and keeps its callback at the same index, so answers[k] belongs to writes[k].
// Nothing is answered until the test calls the callback, which lets a test look at the state
// between sending and answering, and answer in another order.
class FakeCloud final : public CloudConnection {
public:
    bool IsReady() const override { return ready; }
    std::string SignedInUserId() const override { return userId; }
    void SetIntValue(const std::string& path, std::int32_t value,
                     std::function<void(bool)> onDone) override {
        writes.emplace_back(path, value);
        answers.push_back(std::move(onDone));
    }

    bool ready = false;
    std::string userId;
    std::vector<std::pair<std::string, std::int32_t>> writes;
    std::vector<std::function<void(bool)>> answers;  // the server's answers, given by the test
};

class FakeInternalPath final : public InternalPathProvider {
public:
    std::string GetWritableInternalPath() override { return path; }

    std::string path = "/internal";
};

// The number of platforms sets the size of cu, so two levels with one title can still differ in
// their serialization and hash code. The tests use this to edit a level without renaming it.
LevelDescription Level(const std::string& title, std::size_t platforms = 1) {
    LevelDescription description;
    description.t = title;
    description.cu.resize(platforms);
    return description;
}

std::string LevelString(const std::string& title, std::size_t platforms = 1) {
    return LevelSerializer::GetLevelSerialization(Level(title, platforms));
}

// A triple holds a cube's first and third coordinates and the number of its instruction. The board
// cube {0, 0, 2} with Right is expected to give {0, 2, 3}, which is this solution.
const PlayerSolution SOLUTION{{{0, 2, 3}}};
const PlayerSolution OTHER_SOLUTION{{{1, 3, 1}, {0, 1, 5}}};

class PlayerDataSaveLoadTest : public ::testing::Test {
protected:
    // Hands over the fixture's own members, so a test can set up failures before Start() and look
    // at the files, preferences and game state afterwards.
    PlayerDataSaveLoad::Services Services() {
        return {files, preferences, gameManager, internalPath, clock, cloud};
    }

    std::unique_ptr<PlayerDataSaveLoad> Start() {
        Result<std::unique_ptr<PlayerDataSaveLoad>> created =
            PlayerDataSaveLoad::Create(Services());
        // ASSERT_TRUE returns without a value and so cannot be used in a function that returns
        // one. A failed start is reported here and gives nullptr, which is why callers check the
        // pointer before using it.
        EXPECT_TRUE(created.ok()) << created.error();
        return created.ok() ? std::move(created).value() : nullptr;
    }

    void PutRecord(const std::string& folder, const PlayerData& data) {
        // Puts the bytes straight into the map, past the store's write calls, so files.writes
        // still counts just what the code under test writes.
        files.files[folder + "/PlayerData"] = PlayerDataFile::Encode(data).value();
    }

    std::string StoredJson(const std::string& path = "/persistent/PlayerData") {
        // A missing file makes at() throw, which fails the test instead of passing as an empty
        // record.
        Result<PlayerData> data = PlayerDataFile::Decode(files.files.at(path));
        EXPECT_TRUE(data.ok()) << data.error();
        return data.ok() ? PlayerDataToJson(data.value()) : "";
    }

    MemoryFileStore files;
    MemoryPreferenceStore store;
    // Members are built in the order of declaration, so store has to stand above preferences,
    // which is built from it.
    PlayerPreferences preferences{store, "/persistent"};
    GameManagerState gameManager;
    FakeInternalPath internalPath;
    FixedWallClock clock{1700000000};  // 20231114T221320Z
    FakeCloud cloud;
};

// Start-up

TEST_F(PlayerDataSaveLoadTest, FirstStartWritesAnEmptyRecordAtOnceAndStoresTheFolder) {
    auto playerData = Start();
    ASSERT_NE(playerData, nullptr);
    EXPECT_EQ(StoredJson(), PlayerDataToJson(PlayerData{}));
    EXPECT_EQ(store.GetString("INTERNAL_DATAPATH"), "/persistent");
    // The folder is stored with a single flush. The next test expects none when the stored folder
    // is already right.
    EXPECT_EQ(store.flushCount, 1);
    EXPECT_EQ(playerData->saveDataPath(), "/persistent");
    EXPECT_FALSE(playerData->SaveRequested());
    EXPECT_EQ(files.files.size(), 1u) << "no temporary file is left behind";
}

TEST_F(PlayerDataSaveLoadTest, LoadsTheFileOfTheStoredFolderWithoutRewritingThePreference) {
    PlayerData data;
    data.levelsCleared = {11, 12};
    PutRecord("/elsewhere", data);
    store.SetString("INTERNAL_DATAPATH", "/elsewhere");
    auto playerData = Start();
    ASSERT_NE(playerData, nullptr);
    EXPECT_EQ(playerData->GetLevelsClearedNumber(), 2);
    EXPECT_EQ(playerData->saveDataPath(), "/elsewhere");
    EXPECT_EQ(store.flushCount, 0);
    EXPECT_EQ(files.writes, 0);
}

TEST_F(PlayerDataSaveLoadTest, FallsBackToTheInternalFolderWhenThePersistentOneCannotBeWritten) {
    files.failingStep = MemoryFileStore::Step::Write;
    // Limits the failure to one folder, so that the same write step can succeed under /internal.
    files.failingPrefix = "/persistent/";
    ScopedLogCapture logs;
    auto playerData = Start();
    ASSERT_NE(playerData, nullptr);
    EXPECT_EQ(playerData->saveDataPath(), "/internal");
    EXPECT_EQ(StoredJson("/internal/PlayerData"), PlayerDataToJson(PlayerData{}));
    EXPECT_EQ(store.GetString("INTERNAL_DATAPATH"), "/internal");
    // The record is first written under this temporary name. After a failed write it has to be
    // removed, or a partial file would stay in the folder that was given up.
    EXPECT_FALSE(files.Exists("/persistent/PlayerData.saving"));
}

TEST_F(PlayerDataSaveLoadTest, FailsWhenNoFolderCanBeWritten) {
    // No prefix is set, so the rename fails in the persistent and the internal folder alike. The
    // error has to name the internal file, and the preference stays unset because neither folder
    // took the record.
    files.failingStep = MemoryFileStore::Step::Rename;
    ScopedLogCapture logs;
    Result<std::unique_ptr<PlayerDataSaveLoad>> created = PlayerDataSaveLoad::Create(Services());
    ASSERT_FALSE(created.ok());
    EXPECT_NE(created.error().find("/internal/PlayerData"), std::string::npos) << created.error();
    EXPECT_FALSE(store.HasKey("INTERNAL_DATAPATH"));
}

TEST_F(PlayerDataSaveLoadTest, AnUnknownInternalFolderIsNoPlaceToWrite) {
    files.failingStep = MemoryFileStore::Step::Flush;
    files.failingPrefix = "/persistent/";
    // An empty string here means that the internal folder is unknown. It must not be joined into a
    // path as if it were a folder, so with the persistent folder failing too, creation ends in an
    // error.
    internalPath.path = "";
    ScopedLogCapture logs;
    Result<std::unique_ptr<PlayerDataSaveLoad>> created = PlayerDataSaveLoad::Create(Services());
    ASSERT_FALSE(created.ok());
    EXPECT_TRUE(files.files.empty()) << "nothing lands in the working folder";
}

TEST_F(PlayerDataSaveLoadTest, AStaleStoredFolderNeverLeadsToOverwritingTheFileFound) {
    PlayerData data;
    data.levelsCreated = {"mine"};
    PutRecord("/persistent", data);
    // The stored folder holds no file, while the record sits in /persistent. Start-up has to find
    // that record and correct the preference without writing, since an empty record saved there
    // would replace the player's data.
    store.SetString("INTERNAL_DATAPATH", "/moved/away");
    auto playerData = Start();
    ASSERT_NE(playerData, nullptr);
    EXPECT_EQ(playerData->GetLevelsCreated(), std::vector<std::string>{"mine"});
    EXPECT_EQ(store.GetString("INTERNAL_DATAPATH"), "/persistent");
    EXPECT_EQ(files.writes, 0);
}

TEST_F(PlayerDataSaveLoadTest, AFileThatCannotBeReadAtAllIsAnErrorAndStaysUntouched) {
    files.files["/persistent/PlayerData"] = "bytes";
    // A failed read says nothing about the content, so the file may be fine and must stay as it
    // is. This differs from the next test, where the bytes can be read but not decoded and are
    // moved aside.
    files.failReads = true;
    Result<std::unique_ptr<PlayerDataSaveLoad>> created = PlayerDataSaveLoad::Create(Services());
    ASSERT_FALSE(created.ok());
    EXPECT_EQ(files.files.at("/persistent/PlayerData"), "bytes");
}

TEST_F(PlayerDataSaveLoadTest, UnreadableFileIsKeptAsideAndAnEmptyRecordTakesItsPlace) {
    auto encrypted = [](std::string_view plain) {
        return PlayerDataCipher::Encrypt(plain).value();
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string_view logPrefix;
    };
    // The first three files fail in the cipher: one has no bytes, one has 21 bytes and so no whole
    // number of blocks, and one was made with another key. The last two decrypt well and fail
    // further in, one as compressed text and one because a list of numbers holds true.
    const Case cases[] = {
        {"empty file", "", PlayerDataFile::DECRYPTION_ERROR},
        {"not encrypted", R"({"levelsCleared":[1]})", PlayerDataFile::DECRYPTION_ERROR},
        {"other key",
         PlayerDataCipher::Encrypt("QUJD", PlayerDataCipher::DeriveKey("x", {})).value(),
         PlayerDataFile::DECRYPTION_ERROR},
        {"not compressed text", encrypted("{\"levelsCleared\":[1]}"),
         PlayerDataFile::DECODING_ERROR},
        {"wrong types", encrypted(StringZipper::ZipString(R"({"levelsCleared":[true]})")),
         PlayerDataFile::DECODING_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.files.clear();
        files.files["/persistent/PlayerData"] = c.bytes;
        ScopedLogCapture logs;
        auto playerData = Start();
        ASSERT_NE(playerData, nullptr);
        EXPECT_EQ(playerData->GetLevelsClearedNumber(), 0);
        // The copy must hold the old bytes unchanged. Its name takes the UTC time from the
        // fixture's clock, which makes it predictable here.
        EXPECT_EQ(files.files.at("/persistent/PlayerData.unreadable-20231114T221320Z"), c.bytes);
        EXPECT_EQ(StoredJson(), PlayerDataToJson(PlayerData{}));
        EXPECT_FALSE(playerData->SaveRequested());

        std::vector<std::string> errors;
        for (const std::string& line : logs.developer.lines) {
            // The marker "error: " has seven characters, and cutting them off leaves the message
            // to compare with the expected prefix. Lines of other kinds may be logged as well, but
            // there must be exactly one error.
            if (line.starts_with("error: ")) errors.push_back(line.substr(7));
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].starts_with(c.logPrefix)) << errors[0];
    }
}

TEST_F(PlayerDataSaveLoadTest, SecondUnreadableFileInTheSameSecondKeepsBothCopies) {
    for (const char* bytes : {"first", "second"}) {
        // The first start leaves an empty record under this name, which the second pass replaces
        // with new unreadable bytes. The clock stands still, so both copies would get the same
        // name, and the second needs the ending -1 to leave the first one alone.
        files.files["/persistent/PlayerData"] = bytes;
        ASSERT_NE(Start(), nullptr);
    }
    EXPECT_EQ(files.files.at("/persistent/PlayerData.unreadable-20231114T221320Z"), "first");
    EXPECT_EQ(files.files.at("/persistent/PlayerData.unreadable-20231114T221320Z-1"), "second");
}

// Saving

TEST_F(PlayerDataSaveLoadTest, EveryChangeSurvivesASaveAndARestart) {
    auto playerData = Start();
    gameManager.currentLevelHashCode = 42;
    playerData->SetLevelCleared();
    playerData->SetLevelUnlocked(43, true);
    playerData->SetFeaturedLevelSeen(-7);
    playerData->AddNewScannedLevel("scanned-level-string");
    // This makes the new level current in place of 42. The solution saved on the next line
    // therefore belongs to this level, and the check after the restart looks for it under that
    // level's hash code.
    playerData->AddNewCreatedLevel(Level("Mine"));
    playerData->SaveCurrentLevelPlayerSolution(SOLUTION);
    playerData->SaveSelectedAppearanceElement("colors", "colors", 3);
    playerData->AddUnsentCloudRequest("U/PLAYER_ID/CP/42/P");
    ASSERT_TRUE(playerData->SaveRequested());
    ASSERT_TRUE(playerData->SavePlayerDataActual().ok());
    EXPECT_FALSE(playerData->SaveRequested());
    const std::string saved = PlayerDataToJson(playerData->playerData());

    auto restarted = Start();
    ASSERT_NE(restarted, nullptr);
    EXPECT_EQ(PlayerDataToJson(restarted->playerData()), saved);
    EXPECT_TRUE(restarted->IsLevelCleared(42));
    EXPECT_TRUE(restarted->HasCurrentLevelPlayerSolution(LevelHashCode(LevelString("Mine", 1))));
}

TEST_F(PlayerDataSaveLoadTest, AnInterruptedSaveLeavesThePreviousFileLoadable) {
    // A save goes through write, flush and rename, and a failure at any of them must leave the old
    // file byte for byte the same. The rename comes last, so the real name does not point at the
    // new bytes before they are complete.
    for (MemoryFileStore::Step step : {MemoryFileStore::Step::Write, MemoryFileStore::Step::Flush,
                                       MemoryFileStore::Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        files.files.clear();
        files.failingStep = MemoryFileStore::Step::None;
        PlayerData data;
        data.levelsCleared = {1, 2, 3};
        PutRecord("/persistent", data);
        auto playerData = Start();
        gameManager.currentLevelHashCode = 4;
        playerData->SetLevelCleared();
        const std::string before = files.files.at("/persistent/PlayerData");

        files.failingStep = step;
        ScopedLogCapture logs;
        Result<Done> saved = playerData->SavePlayerDataActual();
        EXPECT_FALSE(saved.ok());
        EXPECT_TRUE(playerData->SaveRequested()) << "the change waits for the next save";
        EXPECT_EQ(files.files.at("/persistent/PlayerData"), before);
        EXPECT_FALSE(files.Exists("/persistent/PlayerData.saving"));
        EXPECT_EQ(logs.developer.lines.size(), 1u);

        files.failingStep = MemoryFileStore::Step::None;
        auto restarted = Start();
        ASSERT_NE(restarted, nullptr);
        EXPECT_EQ(restarted->playerData().levelsCleared, (std::vector<std::int32_t>{1, 2, 3}));
        // The first object still holds the fourth cleared level and its save request, so the retry
        // needs no new change. The restart in between loaded three levels and did not write, so
        // the file now goes from three to four.
        ASSERT_TRUE(playerData->SavePlayerDataActual().ok());
        EXPECT_EQ(Start()->GetLevelsClearedNumber(), 4);
    }
}

// Progress

TEST_F(PlayerDataSaveLoadTest, ClearingMovesALevelFromUnlockedToClearedOnce) {
    auto playerData = Start();
    // The second argument tells whether the unlock asks for a save. With false the change stays in
    // memory until something else leads to one.
    playerData->SetLevelUnlocked(5, false);
    EXPECT_TRUE(playerData->IsLevelUnlocked(5));
    EXPECT_FALSE(playerData->SaveRequested()) << "unlocking without saveFile requests no save";

    gameManager.currentLevelHashCode = 5;
    playerData->SetLevelCleared();
    EXPECT_TRUE(playerData->IsLevelCleared(5));
    EXPECT_FALSE(playerData->IsLevelUnlocked(5));
    EXPECT_TRUE(playerData->SaveRequested());

    // Saving resets the request, so the check below shows whether the repeated clear asks for a
    // save by itself.
    ASSERT_TRUE(playerData->SavePlayerDataActual().ok());
    playerData->SetLevelCleared();
    EXPECT_EQ(playerData->GetLevelsClearedNumber(), 1);
    EXPECT_FALSE(playerData->SaveRequested()) << "clearing a cleared level changes nothing";

    playerData->SetLevelUnlocked(5, true);
    EXPECT_FALSE(playerData->IsLevelUnlocked(5)) << "a cleared level is never unlocked again";
    EXPECT_FALSE(playerData->SaveRequested());
    playerData->SetLevelUnlocked(6, true);
    playerData->SetLevelUnlocked(6, true);
    EXPECT_EQ(playerData->playerData().levelsUnlocked, std::vector<std::int32_t>{6});
    EXPECT_TRUE(playerData->SaveRequested());
}

TEST_F(PlayerDataSaveLoadTest, SeeingAFeaturedLevelRequestsNoSave) {
    auto playerData = Start();
    // The level is recorded once, in memory. It reaches the file along with the next save that
    // another change asks for.
    playerData->SetFeaturedLevelSeen(9);
    playerData->SetFeaturedLevelSeen(9);
    EXPECT_TRUE(playerData->IsFeaturedLevelSeen(9));
    EXPECT_EQ(playerData->playerData().featuredLevelsSeen.size(), 1u);
    EXPECT_FALSE(playerData->SaveRequested());
}

TEST_F(PlayerDataSaveLoadTest, RatePanelOpensFromTheThresholdWhileNotYetShown) {
    struct Case {
        const char* name;
        int alreadyCleared;  // in the file at start
        bool shownBefore;
        int expectedOpens;  // after clearing one new level, then the same level again
    };
    // The panel opens from 24 cleared levels on. A file with 22 reaches 23 and stays quiet, one
    // with 23 reaches 24 and opens it, and one with 30 reaches 31 and opens it too, so the count
    // need not hit 24 exactly. The preference set in the last case keeps it shut whatever the
    // count.
    const Case cases[] = {
        {"23rd clear", 22, false, 0},
        {"24th clear", 23, false, 1},
        {"first new clear after 30", 30, false, 1},
        {"panel shown before", 30, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.files.clear();
        // Drops the preferences of the case before, so that neither a stored folder nor the flag
        // for the panel carries over.
        store = MemoryPreferenceStore();
        PlayerData data;
        // These hash codes start at 1000 and so cannot meet the 1 cleared below, which has to
        // count as a new level.
        for (int k = 0; k < c.alreadyCleared; ++k) data.levelsCleared.push_back(1000 + k);
        PutRecord("/persistent", data);
        if (c.shownBefore) store.SetInt("RATE_PANEL_OPEN_ONCE", 1);
        auto playerData = Start();
        int opens = 0;
        playerData->SetRatePanelOpener([&] { ++opens; });
        EXPECT_EQ(opens, 0) << "nothing opens at start";
        gameManager.currentLevelHashCode = 1;
        playerData->SetLevelCleared();
        // Clearing the same level again must not open the panel a second time.
        playerData->SetLevelCleared();
        EXPECT_EQ(opens, c.expectedOpens);
    }
}

// Created and scanned levels

TEST_F(PlayerDataSaveLoadTest, AddingACreatedLevelMakesItCurrentEvenWhenAlreadyStored) {
    auto playerData = Start();
    const LevelDescription level = Level("Mine");
    playerData->AddNewCreatedLevel(level);
    const std::int32_t hash = LevelHashCode(LevelString("Mine", 1));
    EXPECT_EQ(playerData->GetLevelsCreated(), std::vector<std::string>{LevelString("Mine", 1)});
    EXPECT_EQ(playerData->levelSerialization(), LevelString("Mine", 1));
    EXPECT_TRUE(playerData->SaveRequested());
    EXPECT_EQ(gameManager.currentLevelHashCode, hash);
    ASSERT_NE(gameManager.currentLevelDescription, nullptr);
    // Both must point to the same object, so that the current level and its entry among the loaded
    // levels cannot drift apart.
    EXPECT_EQ(gameManager.currentLevelDescription, gameManager.levelsLoaded.at(hash));
    EXPECT_TRUE(gameManager.currentLevelDescription->IsSameAs(level));

    ASSERT_TRUE(playerData->SavePlayerDataActual().ok());
    // An empty game state proves that adding a known level sets the current level and the loaded
    // entry again, though the stored list and the file need no change.
    gameManager = GameManagerState();
    playerData->AddNewCreatedLevel(level);
    EXPECT_EQ(playerData->GetLevelsCreated().size(), 1u);
    EXPECT_FALSE(playerData->SaveRequested());
    EXPECT_EQ(gameManager.currentLevelHashCode, hash);
    EXPECT_TRUE(gameManager.levelsLoaded.contains(hash));
}

// Starts each test with two created levels, First and Old. Old is current because it was added
// last, and it owns SOLUTION. The save at the end of SetUp clears the request, so a later one
// comes from the replacement under test.
class ReplaceCreatedLevelTest : public PlayerDataSaveLoadTest {
protected:
    void SetUp() override {
        playerData = Start();
        playerData->AddNewCreatedLevel(Level("First"));
        playerData->AddNewCreatedLevel(Level("Old"));
        playerData->SaveCurrentLevelPlayerSolution(SOLUTION);
        // Stands in for the board on screen: it counts its calls and saves the cubes for whichever
        // level is current at that moment.
        playerData->SetBoardSolutionSaver([this] {
            ++boardSaves;
            PlayerSolutionSaver::SavePlayerSolution(board, *playerData);
        });
        ASSERT_TRUE(playerData->SavePlayerDataActual().ok());
    }

    std::unique_ptr<PlayerDataSaveLoad> playerData;
    const std::int32_t oldHash = LevelHashCode(LevelString("Old", 1));
    const std::int32_t newHash = LevelHashCode(LevelString("New", 2));
    // Read as triples, these cubes give {1, 3, 1} and {0, 1, 5}, which is OTHER_SOLUTION. A test
    // can thus tell a solution taken from the board from the one stored in SetUp.
    std::vector<PlayerSolutionSaver::BoardCube> board = {{{1, 0, 3}, CubeInstruction::Up},
                                                         {{0, 0, 1}, CubeInstruction::Jump}};
    int boardSaves = 0;
};

TEST_F(ReplaceCreatedLevelTest, KeepingTheSolutionMovesItToTheNewHashCode) {
    // The first flag keeps the stored solution and the second forces a replacement even if the
    // description is the same. Keeping moves the solution from the old hash code to the new one,
    // so the board is not asked at all.
    playerData->ReplaceCurrentCreatedLevel(Level("New", 2), true, false);
    EXPECT_EQ(playerData->GetLevelsCreated(),
              (std::vector<std::string>{LevelString("First", 1), LevelString("New", 2)}));
    EXPECT_EQ(playerData->levelSerialization(), LevelString("New", 2));
    EXPECT_EQ(gameManager.currentLevelHashCode, newHash);
    EXPECT_FALSE(gameManager.levelsLoaded.contains(oldHash));
    EXPECT_EQ(gameManager.levelsLoaded.at(newHash), gameManager.currentLevelDescription);
    EXPECT_EQ(gameManager.currentLevelDescription->t, "New");
    EXPECT_FALSE(playerData->HasCurrentLevelPlayerSolution(oldHash));
    ASSERT_TRUE(playerData->HasCurrentLevelPlayerSolution(newHash));
    EXPECT_EQ(playerData->GetCurrentLevelPlayerSolution()->i, SOLUTION.i);
    EXPECT_EQ(boardSaves, 0);
    EXPECT_TRUE(playerData->SaveRequested());
}

TEST_F(ReplaceCreatedLevelTest, NotKeepingTheSolutionStoresTheBoardUnderTheNewHashCode) {
    playerData->ReplaceCurrentCreatedLevel(Level("New", 2), false, false);
    // The board is saved for the current level, so this has to happen after the new hash code is
    // set. Any earlier, the solution would land under the old code.
    EXPECT_EQ(boardSaves, 1);
    EXPECT_FALSE(playerData->HasCurrentLevelPlayerSolution(oldHash));
    ASSERT_TRUE(playerData->HasCurrentLevelPlayerSolution(newHash));
    EXPECT_EQ(playerData->GetCurrentLevelPlayerSolution()->i, OTHER_SOLUTION.i);
}

TEST_F(ReplaceCreatedLevelTest, KeepingWithoutAStoredSolutionFallsBackToTheBoard) {
    // This level becomes current without a solution, so there is nothing to move although keeping
    // is asked for. The replacement then takes the board's cubes instead.
    playerData->AddNewCreatedLevel(Level("Bare"));
    playerData->ReplaceCurrentCreatedLevel(Level("Bare", 2), true, false);
    EXPECT_EQ(boardSaves, 1);
    ASSERT_NE(playerData->GetCurrentLevelPlayerSolution(), nullptr);
    EXPECT_EQ(playerData->GetCurrentLevelPlayerSolution()->i, OTHER_SOLUTION.i);
}

TEST_F(ReplaceCreatedLevelTest, AnEmptyBoardStoresNothingAndTheOldSolutionGoes) {
    // The board is still asked once but has nothing to store. The old solution must go all the
    // same, or it would remain under a hash code that no longer has a level.
    board.clear();
    playerData->ReplaceCurrentCreatedLevel(Level("New", 2), false, false);
    EXPECT_EQ(boardSaves, 1);
    EXPECT_FALSE(playerData->HasCurrentLevelPlayerSolution(newHash));
    EXPECT_TRUE(playerData->playerData().playerSolutions.dictionary.empty());
}

TEST_F(ReplaceCreatedLevelTest, IdenticalDescriptionChangesNothingUnlessForced) {
    playerData->ReplaceCurrentCreatedLevel(Level("Old"), false, false);
    EXPECT_FALSE(playerData->SaveRequested());
    EXPECT_EQ(boardSaves, 0);
    EXPECT_EQ(gameManager.currentLevelHashCode, oldHash);

    // Forcing runs the whole replacement with equal old and new hash codes. Removing what belongs
    // to the old code after storing under the new one would then lose the solution.
    playerData->ReplaceCurrentCreatedLevel(Level("Old"), true, true);
    EXPECT_TRUE(playerData->SaveRequested());
    EXPECT_EQ(gameManager.currentLevelHashCode, oldHash);
    EXPECT_TRUE(playerData->HasCurrentLevelPlayerSolution(oldHash))
        << "same hash code keeps the solution";
    EXPECT_EQ(playerData->GetLevelsCreated().size(), 2u);
}

TEST_F(ReplaceCreatedLevelTest, ALevelThatIsNotCreatedIsLeftAlone) {
    // No created level has this hash code, so there is nothing to replace, and even the force flag
    // must not change that.
    gameManager.currentLevelHashCode = 12345;
    playerData->ReplaceCurrentCreatedLevel(Level("New", 2), false, true);
    EXPECT_FALSE(playerData->SaveRequested());
    EXPECT_EQ(gameManager.currentLevelHashCode, 12345);
    EXPECT_EQ(playerData->GetLevelsCreated(),
              (std::vector<std::string>{LevelString("First", 1), LevelString("Old", 1)}));
}

TEST_F(PlayerDataSaveLoadTest, DeletingCreatedOrScannedLevelsForgetsWhatBelongsToThem) {
    auto playerData = Start();
    playerData->AddNewCreatedLevel(Level("Mine"));
    const std::int32_t created = gameManager.currentLevelHashCode;
    playerData->SaveCurrentLevelPlayerSolution(SOLUTION);
    playerData->SetLevelCleared();

    const std::string scannedString = "scanned-level";
    const std::int32_t scanned = LevelHashCode(scannedString);
    playerData->AddNewScannedLevel(scannedString);
    // Solutions and clears are stored for the current level, so the test switches to the scanned
    // one by hand. It also adds the loaded entry itself, which gives the deletion below something
    // to remove.
    gameManager.currentLevelHashCode = scanned;
    gameManager.levelsLoaded[scanned] = std::make_shared<LevelDescription>();
    playerData->SaveCurrentLevelPlayerSolution(OTHER_SOLUTION);
    playerData->SetLevelCleared();
    ASSERT_TRUE(playerData->SavePlayerDataActual().ok());

    EXPECT_EQ(playerData->GetCreatedLevelSerialization(created), LevelString("Mine", 1));
    playerData->DeleteCreatedLevel(created);
    EXPECT_TRUE(playerData->GetLevelsCreated().empty());
    EXPECT_EQ(playerData->GetCreatedLevelSerialization(created), "");
    EXPECT_FALSE(gameManager.levelsLoaded.contains(created));
    EXPECT_FALSE(playerData->HasCurrentLevelPlayerSolution(created));
    // This is where the two kinds of deletion differ: both drop the string, the loaded level and
    // the solution, but the cleared mark goes for a scanned level alone.
    EXPECT_TRUE(playerData->IsLevelCleared(created)) << "a deleted created level stays cleared";
    EXPECT_TRUE(playerData->SaveRequested());

    playerData->DeleteScannedLevel(scanned);
    EXPECT_TRUE(playerData->GetLevelsScanned().empty());
    EXPECT_FALSE(gameManager.levelsLoaded.contains(scanned));
    EXPECT_FALSE(playerData->HasCurrentLevelPlayerSolution(scanned));
    EXPECT_FALSE(playerData->IsLevelCleared(scanned)) << "a deleted scanned level is forgotten";

    ASSERT_TRUE(playerData->SavePlayerDataActual().ok());
    // The scanned level is already gone and 777 belongs to no created level, so neither call finds
    // anything to delete.
    playerData->DeleteScannedLevel(scanned);
    playerData->DeleteCreatedLevel(777);
    EXPECT_FALSE(playerData->SaveRequested()) << "deleting what is not there changes nothing";
}

TEST_F(PlayerDataSaveLoadTest, AddingAStoredScannedLevelAddsNothingButStillRequestsASave) {
    auto playerData = Start();
    playerData->AddNewScannedLevel("scan");
    ASSERT_TRUE(playerData->SavePlayerDataActual().ok());
    // Differs from adding a known created level, which asks for no save.
    playerData->AddNewScannedLevel("scan");
    EXPECT_EQ(playerData->GetLevelsScanned().size(), 1u);
    EXPECT_TRUE(playerData->SaveRequested());
}

TEST_F(PlayerDataSaveLoadTest, LevelIndexIsTheFirstStringWithTheHashCode) {
    const std::vector<std::string> levels = {"a", "b", "a"};
    // The string "a" stands at 0 and 2, and the lower index is the answer. A hash code without a
    // match gives -1.
    EXPECT_EQ(PlayerDataSaveLoad::GetLevelIndexInList(levels, LevelHashCode("a")), 0);
    EXPECT_EQ(PlayerDataSaveLoad::GetLevelIndexInList(levels, LevelHashCode("b")), 1);
    EXPECT_EQ(PlayerDataSaveLoad::GetLevelIndexInList(levels, LevelHashCode("c")), -1);
}

// Solutions

TEST_F(PlayerDataSaveLoadTest, EmptySolutionsNeverReplaceStoredOnes) {
    auto playerData = Start();
    gameManager.currentLevelHashCode = 8;
    playerData->SaveCurrentLevelPlayerSolution(PlayerSolution{});
    EXPECT_FALSE(playerData->HasCurrentLevelPlayerSolution(8));
    EXPECT_FALSE(playerData->SaveRequested());

    std::vector<PlayerSolutionSaver::BoardCube> board = {{{0, 0, 2}, CubeInstruction::Right}};
    // The result tells whether something was stored, so the same board gives true and then false.
    EXPECT_TRUE(PlayerSolutionSaver::SavePlayerSolution(board, *playerData));
    EXPECT_FALSE(PlayerSolutionSaver::SavePlayerSolution(board, *playerData))
        << "the same board stores once";
    ASSERT_TRUE(playerData->SavePlayerDataActual().ok());

    // A cube without an instruction adds no triple, so this board makes an empty solution. Storing
    // it would erase the player's earlier work, so it is ignored and no save is asked for.
    board[0].instruction = CubeInstruction::None;  // the player clears the board and leaves
    PlayerSolutionSaver::SavePlayerSolution(board, *playerData);
    EXPECT_FALSE(playerData->SaveRequested());
    ASSERT_NE(playerData->GetCurrentLevelPlayerSolution(), nullptr);
    EXPECT_EQ(playerData->GetCurrentLevelPlayerSolution()->i, SOLUTION.i)
        << "comes back on the next visit";
}

TEST_F(PlayerDataSaveLoadTest, StoredSolutionWithoutInstructionsCountsAsNone) {
    PlayerData data;
    // A file can hold an entry with no triples. Both lookups have to treat it as missing, so
    // callers do not get an empty solution back.
    data.playerSolutions.dictionary[8] = PlayerSolution{};
    PutRecord("/persistent", data);
    auto playerData = Start();
    gameManager.currentLevelHashCode = 8;
    EXPECT_FALSE(playerData->HasCurrentLevelPlayerSolution(8));
    EXPECT_EQ(playerData->GetCurrentLevelPlayerSolution(), nullptr);
}

// Appearance and cloud

TEST_F(PlayerDataSaveLoadTest, SelectingAnAppearanceElementReplacesItsFamily) {
    auto playerData = Start();
    playerData->SaveSelectedAppearanceElement("colors", "basic_colors", 1);
    playerData->SaveSelectedAppearanceElement("hats", "basic_hats", 0);
    // An entry joins the element's name and its number with @. The new one goes to the end and
    // pushes out basic_colors@1, whose name contains the family, while the entry for hats stays
    // and moves to the front.
    playerData->SaveSelectedAppearanceElement("colors", "fancy_colors", 4);
    EXPECT_EQ(playerData->GetSelectedAppearanceElements(),
              (std::vector<std::string>{"basic_hats@0", "fancy_colors@4"}));
    ASSERT_TRUE(playerData->SavePlayerDataActual().ok());
    playerData->SaveSelectedAppearanceElement("colors", "fancy_colors", 4);
    EXPECT_FALSE(playerData->SaveRequested()) << "the same entry twice changes nothing";
}

TEST_F(PlayerDataSaveLoadTest, SelectingRemovesEveryEntryOfTheFamily) {
    PlayerData data;
    // Two entries of one family can come from a file. Selecting a third has to remove both, not
    // just the first one found, and leave the entry for hats between them.
    data.selectedAppearanceElements = {"colors_a@1", "hats@2", "colors_b@3"};
    PutRecord("/persistent", data);
    auto playerData = Start();
    playerData->SaveSelectedAppearanceElement("colors", "colors_c", 5);
    EXPECT_EQ(playerData->GetSelectedAppearanceElements(),
              (std::vector<std::string>{"hats@2", "colors_c@5"}));
}

TEST_F(PlayerDataSaveLoadTest, CloudRequestsQueueOnceAndWaitForASignedInUser) {
    auto playerData = Start();
    playerData->AddUnsentCloudRequest("");
    EXPECT_FALSE(playerData->SaveRequested());
    playerData->AddUnsentCloudRequest("U/PLAYER_ID/CP/-5/P");
    // The same path is queued once and the empty one above is ignored, so with the path for level
    // 9 two requests are left.
    playerData->AddUnsentCloudRequest("U/PLAYER_ID/CP/-5/P");
    playerData->AddUnsentCloudRequest("U/PLAYER_ID/CP/9/S");
    EXPECT_EQ(playerData->playerData().unsentCloudRequests.size(), 2u);
    ASSERT_TRUE(playerData->SavePlayerDataActual().ok());

    struct Case {
        const char* name;
        bool ready;
        const char* userId;
    };
    // The user id replaces PLAYER_ID inside the path, so its form matters: a slash in it would
    // change which path is written. The last id has 5 characters, while the one accepted in the
    // next test has 20. In all four cases the queue stays as it is, nothing is written and no save
    // is requested.
    for (const Case& c : {Case{"not ready", false, "user1"}, Case{"nobody signed in", true, ""},
                          Case{"id that would add a path segment", true, "Ab3dEf6hIj9kLm2nOp5q/../b"},
                          Case{"id too short for the server's form", true, "uid42"}}) {
        cloud.ready = c.ready;
        cloud.userId = c.userId;
        ScopedLogCapture logs;
        playerData->SendUnsentCloudRequests();
        EXPECT_EQ(playerData->playerData().unsentCloudRequests.size(), 2u) << c.name;
        EXPECT_TRUE(cloud.writes.empty()) << c.name;
        EXPECT_FALSE(playerData->SaveRequested()) << c.name;
    }
    OfflineCloudConnection offline;
    EXPECT_FALSE(offline.IsReady());
    EXPECT_EQ(offline.SignedInUserId(), "");
}

TEST_F(PlayerDataSaveLoadTest, SentRequestsLeaveTheQueueOnlyWhenTheServerAcknowledges) {
    const std::string uid = "Ab3dEf6hIj9kLm2nOp5q";
    auto playerData = Start();
    playerData->AddUnsentCloudRequest("U/PLAYER_ID/CP/-5/P");
    playerData->AddUnsentCloudRequest("U/PLAYER_ID/CP/9/S");
    ASSERT_TRUE(playerData->SavePlayerDataActual().ok());
    cloud.ready = true;
    cloud.userId = uid;
    playerData->SendUnsentCloudRequests();
    // The queue keeps the placeholder PLAYER_ID, and the signed-in user's id is put in for
    // sending. Each request writes the value 1, in the order in which it was queued.
    EXPECT_EQ(cloud.writes, (std::vector<std::pair<std::string, std::int32_t>>{
                                {"U/" + uid + "/CP/-5/P", 1}, {"U/" + uid + "/CP/9/S", 1}}));
    // Nothing is marked or dropped before the answers.
    EXPECT_FALSE(store.HasKey("U/" + uid + "/CP/-5/P"));
    EXPECT_EQ(playerData->playerData().unsentCloudRequests.size(), 2u);

    ASSERT_EQ(cloud.answers.size(), 2u);
    // The second request is refused before the first is accepted, so an answer has to find its own
    // request whatever the order. Acceptance sets the preference named by the full path, drops the
    // request and asks for a save. Refusal leaves the request queued and the preference unset.
    cloud.answers[1](false);
    cloud.answers[0](true);
    EXPECT_EQ(store.GetInt("U/" + uid + "/CP/-5/P"), 1);
    EXPECT_FALSE(store.HasKey("U/" + uid + "/CP/9/S"));
    EXPECT_EQ(playerData->playerData().unsentCloudRequests,
              (std::vector<std::string>{"U/PLAYER_ID/CP/9/S"}));
    EXPECT_TRUE(playerData->SaveRequested());

    // The refused one goes again with the next sign-in.
    cloud.writes.clear();
    // Just the refused request is still queued, so the accepted one must not be written again.
    playerData->SendUnsentCloudRequests();
    EXPECT_EQ(cloud.writes, (std::vector<std::pair<std::string, std::int32_t>>{
                                {"U/" + uid + "/CP/9/S", 1}}));
}

}  // namespace
}  // namespace vexlo
