// The community features wired to a fake server, a fake account and a real player data record.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/community/community_cloud_data.hpp"
#include "core/data/player_data_save_load.hpp"
#include "tests/core/community/fake_cloud_database.hpp"

namespace vexlo {

class NoInternalPath final : public InternalPathProvider {
  public:
    std::string GetWritableInternalPath() override { return {}; }
};

// Members are built in the order they are declared, so the fakes and the `featured` list stand
// before `cloud`, which is constructed from them. A new dependency of `cloud` has to go above it.
class CommunityCloudFixture : public ::testing::Test {
  protected:
    static constexpr const char* UID = "Ann5uid0000000000000A";
    static constexpr const char* TOKEN = "tok.en-never-logged";
    static constexpr std::int32_t PUZZLE = -5;
    static constexpr std::int32_t OTHER_PUZZLE = 9;

    void SetUp() override {
        // The player data and the cloud data need each other. The record is created with `cloud`
        // first and then handed back through SetPlayerData, while the fixture keeps ownership.
        auto created = PlayerDataSaveLoad::Create(
            {files, preferences, gameManager, internalPath, clock, cloud});
        ASSERT_TRUE(created.ok()) << created.error();
        playerData = std::move(created).value();
        cloud.SetPlayerData(playerData.get());
    }

    // The health check passes.
    void StartServices() {
        init.Start();
        db.Answer("health", FakeCloudDatabase::Ok("ok"));
    }
    // The expiry is counted from the fake clock, so a test that moves the clock gets a session
    // that is fresh at that moment.
    CloudSession Session(std::int64_t lifetime = 3600) const {
        return {UID, TOKEN, "Ann", clock.now + lifetime};
    }
    void SignIn() {
        // Needs StartServices first, since Authenticate refuses while the services are down. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(cloud.Authenticate(nullptr, nullptr));
        account.Answer({true, "Ann", ""});
        db.AnswerSignIn(Session());
        ASSERT_TRUE(cloud.CurrentUser());
    }
    void OnPage(Page page, std::int32_t hash) {
        gameManager.currentPage = page;
        gameManager.currentLevelHashCode = hash;
    }
    std::vector<std::string> Paths(const std::string& kind) {
        std::vector<std::string> paths;
        for (const auto* call : db.Of(kind)) paths.push_back(call->path);
        return paths;
    }
    // Builds, for example, "U/<UID>/CP/-5/P". Tests pass "PLAYER_ID" as the user to get the form
    // that waits in the queue.
    std::string Mark(std::int32_t hash, const char* value, const std::string& user = UID) const {
        return "U/" + user + "/CP/" + std::to_string(hash) + "/" + value;
    }

    FakeCloudDatabase db;
    RecordingMessages messages;
    CloudInit init{&db, &messages};
    MemoryPreferenceStore store;
    PlayerPreferences preferences{store, "/persistent"};
    FakeAccount account;
    FixedWallClock clock{1700000000};
    GameManagerState gameManager;
    // The last two hashes give tests more featured levels when each case needs one without earlier
    // marks.
    std::vector<LevelInfo> featured{{PUZZLE, 0, ""}, {OTHER_PUZZLE, 0, ""}, {11, 0, ""}, {12, 0, ""}};
    CommunityCloudData cloud{{db, init, store, account, clock, gameManager, featured}};
    MemoryFileStore files;
    NoInternalPath internalPath;
    std::unique_ptr<PlayerDataSaveLoad> playerData;
};

}  // namespace vexlo
