// The community features over the community server: the per-user marks of the featured puzzles
// (queued while offline), ratings, the tiles' rating scores and solved ratios with their run-wide
// caches, the sorted lists and the levels sent to the developer. Also the player data's cloud
// connection for the queued marks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/browse/game_manager_state.hpp"
#include "core/browse/level_info.hpp"
#include "core/community/cloud_data.hpp"
#include "core/community/cloud_init.hpp"
#include "core/community/cloud_sign_in.hpp"
#include "core/data/preference_store.hpp"
#include "core/platform/cloud_connection.hpp"
#include "core/platform/cloud_database.hpp"

namespace vexlo {

class PlayerDataSaveLoad;

class CommunityCloudData final : public CloudData, public CloudConnection {
  public:
    static constexpr int SORTED_PUZZLES_LIMIT = 120;

    struct Services {
        CloudDatabase& database;
        CloudInit& init;
        PreferenceStore& preferences;
        GameServicesAccount& account;
        const WallClock& clock;
        const GameManagerState& gameManager;
        const std::vector<LevelInfo>& featuredLevels;
    };

    explicit CommunityCloudData(Services services);
    CommunityCloudData(const CommunityCloudData&) = delete;
    CommunityCloudData& operator=(const CommunityCloudData&) = delete;
    ~CommunityCloudData() override { *alive_ = false; }

    // Where offline marks are queued and from where they are sent after a sign-in.
    void SetPlayerData(PlayerDataSaveLoad* playerData) { playerData_ = playerData; }
    // Delivers the server's answers, renews the sign-in and sends the queue again when the
    // server comes back; called every frame on the main thread.
    void Update();

    // CloudData.
    bool CloudReady() const override { return services_.init.CloudReady(); }
    std::optional<CloudUser> CurrentUser() const override { return signIn_.CurrentUser(); }
    bool Authenticate(std::function<void()> onAuthenticated,
                      std::function<void()> onNotAuthenticated) override;
    void GetSortedPuzzles(SortType sortType, SortedPuzzlesReceived onSuccess,
                          std::function<void()> onFailed) override;
    void UpdateRating(std::int32_t levelHashcode,
                      std::function<void(const CloudValue&)> show) override;
    void UpdateSolvedRatio(std::int32_t levelHashcode,
                           std::function<void(const CloudValue&)> show) override;
    void SetInDatabase(std::string_view valueName) override;
    void SendPuzzleRating(int rating) override;
    void SendPuzzleToDev(std::string_view puzzleCompressed) override;
    void Logout() override { signIn_.Logout(); }

    // CloudConnection.
    bool IsReady() const override { return CloudReady(); }
    std::string SignedInUserId() const override;
    void SetIntValue(const std::string& path, std::int32_t value,
                     std::function<void(bool)> onDone) override;

    CloudSignIn& signIn() { return signIn_; }
    const std::map<std::int32_t, float>& ratingsDictionary() const { return ratingsDictionary_; }
    const std::map<std::int32_t, float>& solvedRatiosDictionary() const {
        return solvedRatiosDictionary_;
    }
    std::size_t watchCount() const { return watches_.size(); }

  private:
    struct ValueWatch {
        std::int32_t hash = 0;
        bool rating = false;  // RS, else SR
        bool firstSkipped = false;
    };

    // The current level is a featured puzzle played from the featured page.
    bool CurrentLevelIsFeaturedPuzzle() const;
    // Watches the puzzle's RS or SR until its next change.
    void WatchPuzzleValue(std::int32_t hash, bool rating);
    void OnWatchEvent(CloudDatabase::WatchId id, const CloudWatchEvent& event);
    void QueueMark(std::int32_t hash, std::string_view valueName);
    void UpdateValue(std::int32_t levelHashcode, bool rating,
                     std::function<void(const CloudValue&)> show);

    Services services_;
    CloudSignIn signIn_;
    PlayerDataSaveLoad* playerData_ = nullptr;
    std::map<std::int32_t, float> ratingsDictionary_;
    std::map<std::int32_t, float> solvedRatiosDictionary_;
    std::map<SortType, std::vector<std::int32_t>> sortedPuzzlesDictionary_;
    std::map<CloudDatabase::WatchId, ValueWatch> watches_;
    bool wasReady_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vexlo
