// Small fakes of the player data, the game flow, the cloud services and the catalogue's screen.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/browse/game_flow.hpp"
#include "core/browse/level_cache.hpp"
#include "core/browse/level_info.hpp"
#include "core/browse/level_progress.hpp"
#include "core/browse/levels_selection_view.hpp"
#include "core/community/cloud_data.hpp"
#include "core/level/level_hash.hpp"
#include "core/platform/analytics.hpp"

namespace vexlo::testing {

// Level strings of the fakes are plain names; a name starting with "bad" does not decode.
inline LevelDecoder FakeDecoder(int* calls = nullptr) {
    return [calls](std::string_view levelString) -> Result<LevelDescription> {
        // Counted before the string is checked, so failed decodes count too. The counter is held
        // by pointer and must outlive the decoder.
        if (calls != nullptr) ++*calls;
        if (levelString.starts_with("bad")) return Error{"not a level string"};
        LevelDescription description;
        // The title is the level string itself, so a test can tell from the title which level was
        // decoded.
        description.t = std::string(levelString);
        return description;
    };
}

// Numbering starts at 1: prefix "Level " with count 60 gives "Level 1" to "Level 60", and count 0
// gives an empty list.
inline std::vector<std::string> Names(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// Characteristics are paired with names by position, and names beyond the end of that list get 0.
// The hash code is computed from the name, so tests can find a level again with
// LevelHashCode(name).
inline std::vector<LevelInfo> Infos(const std::vector<std::string>& names,
                                    const std::vector<std::uint8_t>& characteristics = {}) {
    std::vector<LevelInfo> infos;
    for (std::size_t i = 0; i < names.size(); ++i) {
        infos.push_back({LevelHashCode(names[i]),
                         i < characteristics.size() ? characteristics[i] : std::uint8_t{0},
                         names[i]});
    }
    return infos;
}

// Progress kept in memory. Flags are sets of hash codes, while created and scanned levels are
// lists of level strings whose hash is computed again at each lookup. Tests fill the public
// members directly and read them back afterwards.
class FakeProgress final : public LevelProgress {
  public:
    bool IsLevelCleared(std::int32_t hash) const override { return cleared.contains(hash); }
    bool IsLevelUnlocked(std::int32_t hash) const override { return unlocked.contains(hash); }
    void SetLevelUnlocked(std::int32_t hash, bool saveFile) override {
        // A level that is already cleared or unlocked changes nothing, and a save asked for in
        // that call is not recorded either.
        if (cleared.contains(hash) || unlocked.contains(hash)) return;
        unlocked.insert(hash);
        // Once a save was requested the flag stays set, even if later unlocks pass false.
        saveRequested = saveRequested || saveFile;
    }
    bool HasCurrentLevelPlayerSolution(std::int32_t hash) const override {
        return withSolution.contains(hash);
    }
    void SetFeaturedLevelSeen(std::int32_t hash) override { seen.insert(hash); }
    const std::vector<std::string>& GetLevelsCreated() const override { return created; }
    const std::vector<std::string>& GetLevelsScanned() const override { return scanned; }
    void DeleteCreatedLevel(std::int32_t hash) override { Erase(created, hash); }
    void DeleteScannedLevel(std::int32_t hash) override {
        Erase(scanned, hash);
        // Deleting a scanned level also forgets that it was cleared; deleting a created level
        // leaves its cleared mark alone.
        cleared.erase(hash);
    }
    // Searches the created levels only, and gives an empty string when none has this hash.
    std::string GetCreatedLevelSerialization(std::int32_t hash) const override {
        for (const std::string& s : created) {
            if (LevelHashCode(s) == hash) return s;
        }
        return "";
    }

    // Lets a test mark a level as cleared by its name. It does not add the level to the unlocked
    // set.
    void ClearLevel(const std::string& name) { cleared.insert(LevelHashCode(name)); }

    std::set<std::int32_t> cleared, unlocked, withSolution, seen;
    std::vector<std::string> created, scanned;
    bool saveRequested = false;

  private:
    // Removes every entry with this hash, so duplicates go together; an unknown hash leaves the
    // list as it is.
    static void Erase(std::vector<std::string>& list, std::int32_t hash) {
        std::erase_if(list, [&](const std::string& s) { return LevelHashCode(s) == hash; });
    }
};

// Records level loads and scene changes in call order without performing them.
class FakeGameFlow final : public GameFlow {
  public:
    void LoadLevel(std::int32_t hash, std::string_view levelString) override {
        // The string is copied because a view may not outlive the call.
        loads.emplace_back(hash, std::string(levelString));
    }
    void TransitionToScene(int scene) override { scenes.push_back(scene); }

    std::vector<std::pair<std::int32_t, std::string>> loads;
    std::vector<int> scenes;
};

// Cloud services whose answers the test gives: sorted orders wait in `pending` until Answer().
class FakeCloud final : public CloudData {
  public:
    bool CloudReady() const override { return ready; }
    std::optional<CloudUser> CurrentUser() const override { return user; }
    bool Authenticate(std::function<void()> onAuthenticated,
                      std::function<void()> onNotAuthenticated) override {
        // Refused attempts are counted as well.
        ++authenticateCalls;
        // When the cloud is not ready or a sign-in is already running, neither callback is stored,
        // so neither will run.
        if (!ready || authenticating) return false;
        authenticating = true;
        // The callbacks wait here until the test calls FinishSignIn.
        pendingSignIn = {std::move(onAuthenticated), std::move(onNotAuthenticated)};
        return true;
    }
    // Ends the running sign-in.
    void FinishSignIn(bool success) {
        // The running state is cleared and the callbacks are moved to locals before either is
        // called, so a callback may start a new sign-in without its own callbacks being
        // overwritten.
        authenticating = false;
        auto [onAuthenticated, onNotAuthenticated] = std::move(pendingSignIn);
        if (success) {
            // The user is set before the callback runs, so the callback already sees it through
            // CurrentUser. A failed sign-in leaves the user unchanged.
            user = CloudUser{"u1", "Player"};
            if (onAuthenticated) onAuthenticated();
        } else if (onNotAuthenticated) {
            onNotAuthenticated();
        }
    }
    void GetSortedPuzzles(SortType sortType, SortedPuzzlesReceived onSuccess,
                          std::function<void()> onFailed) override {
        // Requests keep the full history of sort types asked for, while pending shrinks with each
        // answer.
        requests.push_back(sortType);
        pending.push_back({sortType, std::move(onSuccess), std::move(onFailed)});
    }
    // Answers the oldest request with `order`, or as a failure.
    void Answer(std::optional<std::vector<std::int32_t>> order) {
        // There must be a waiting request. It is taken out of the list before its callback runs,
        // so the callback can ask for another order without disturbing this one.
        Pending p = std::move(pending.front());
        pending.erase(pending.begin());
        if (order) {
            // The sort type of the original request goes back with the order, so the receiver can
            // tell which request was answered.
            p.onSuccess(*order, p.sortType);
        } else {
            p.onFailed();
        }
    }
    // Values wait in `valueRequests` until the test calls them.
    void UpdateRating(std::int32_t hash, std::function<void(const CloudValue&)> show) override {
        valueRequests.push_back({"rating", hash, std::move(show)});
    }
    void UpdateSolvedRatio(std::int32_t hash,
                           std::function<void(const CloudValue&)> show) override {
        valueRequests.push_back({"solved", hash, std::move(show)});
    }
    // A waiting value request; what is "rating" or "solved", after the method that made it. The
    // test calls show itself, in any order it likes.
    struct ValueRequest {
        std::string what;
        std::int32_t hash;
        std::function<void(const CloudValue&)> show;
    };
    std::vector<ValueRequest> valueRequests;

    struct Pending {
        SortType sortType;
        SortedPuzzlesReceived onSuccess;
        std::function<void()> onFailed;
    };
    bool ready = false;
    bool authenticating = false;
    std::optional<CloudUser> user;
    std::vector<SortType> requests;
    std::vector<Pending> pending;
    std::pair<std::function<void()>, std::function<void()>> pendingSignIn;
    int authenticateCalls = 0;
};

// Flattens each event to one line for easy comparison, such as "level_start level_name=1", with
// the parameters in the order given.
class RecordingAnalytics final : public Analytics {
  public:
    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override {
        std::string line(name);
        for (const AnalyticsParameter& p : parameters) line += " " + p.name + "=" + p.value;
        events.push_back(line);
    }
    std::vector<std::string> events;
};

// Keeps what the screen was told to show. Lists hold the whole sequence of calls, counters hold
// how often something happened, and single values hold just the latest call.
class RecordingSelectionView final : public LevelsSelectionView {
  public:
    void ShowPageTexts(int page, int pages) override { pageTexts = {page, pages}; }
    void FlipPageText(float angle, int value) override {
        pageTextFlips.emplace_back(angle, value);
        // A flip also updates the plain text value, so pageTexts holds the latest number whether
        // it was set directly or flipped.
        pageTexts.first = value;
    }
    void FlipPagesNumberText(float angle, int value) override {
        pagesNumberFlips.emplace_back(angle, value);
        pageTexts.second = value;
    }
    void RefreshTiles(const PageRefresh& refresh) override { refreshes.push_back(refresh); }
    void PlaySound(UiSound sound, double delay) override { sounds.emplace_back(sound, delay); }
    void ActivateUiButtons(bool activate) override { buttonsActive = activate; }
    void PlayOutro(std::optional<int> keptSlot) override { outros.push_back(keptSlot); }
    void OpenQrPicker() override { ++qrPickerOpened; }
    void SetActiveBadges(bool sort, bool filter) override { badges = {sort, filter}; }
    void HighlightSortText(SortType sortType) override { highlighted = sortType; }
    void SetDatabaseSortsEnabled(bool enabled) override { databaseSortsEnabled = enabled; }
    void SetFilterToggles(const FilterToggles& t) override { toggles = t; }
    void ShowFilterPopup() override { ++filterPopupShown; }
    void ShowSortPopup() override { ++sortPopupShown; }
    void HideSortPopup() override { ++sortPopupHidden; }

    // Counts tiles in the latest refresh only, so at least one refresh must have happened.
    int VisibleTiles() const {
        const PageRefresh& last = refreshes.back();
        return static_cast<int>(
            std::count_if(last.tiles.begin(), last.tiles.end(),
                          [](const PageRefresh::Tile& t) { return !t.invisible; }));
    }

    std::pair<int, int> pageTexts{0, 0};
    std::vector<std::pair<float, int>> pageTextFlips, pagesNumberFlips;
    std::vector<PageRefresh> refreshes;
    std::vector<std::pair<UiSound, double>> sounds;
    bool buttonsActive = true;
    std::vector<std::optional<int>> outros;
    int qrPickerOpened = 0;
    std::pair<bool, bool> badges{false, false};
    std::optional<SortType> highlighted;
    // Empty until the first call, which lets a test tell "never set" from "set to false".
    std::optional<bool> databaseSortsEnabled;
    std::optional<FilterToggles> toggles;
    int filterPopupShown = 0, sortPopupShown = 0, sortPopupHidden = 0;
};

}  // namespace vexlo::testing
