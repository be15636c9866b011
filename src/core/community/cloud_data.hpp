// What the menus and the level catalogue ask of the cloud services: readiness, the signed-in
// user, sign-in, sorted orders of the community puzzles and the per-puzzle values shown on tiles.
// Every answer is delivered on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/community/sort_type.hpp"

namespace vexlo {

// Preference key present once the player cancelled the game-services sign-in.
inline constexpr std::string_view DONT_LOGIN_KEY = "DONT_LOGIN_KEY";

struct CloudUser {
    std::string userId;
    std::string displayName;
};

// A value shown on a featured tile: `scaleValue` on the 1 to 5 colour scale (negative: unknown,
// drawn white) and the text to show.
struct CloudValue {
    float scaleValue = -1;
    std::string text;
};

class CloudData {
  public:
    using SortedPuzzlesReceived =
        std::function<void(const std::vector<std::int32_t>& sortedPuzzles, SortType sortType)>;

    virtual ~CloudData() = default;

    // The cloud services started in this run and the device has a network connection.
    virtual bool CloudReady() const = 0;
    // None while nobody is signed in or the device has no network connection.
    virtual std::optional<CloudUser> CurrentUser() const = 0;

    // Starts a sign-in. Returns false, calling neither callback, when it cannot start (services
    // not ready, or a sign-in already running); otherwise exactly one callback follows.
    virtual bool Authenticate(std::function<void()> onAuthenticated,
                              std::function<void()> onNotAuthenticated) = 0;

    // Puzzle hash codes in ascending order of the sort's value; `onFailed` when unavailable.
    virtual void GetSortedPuzzles(SortType sortType, SortedPuzzlesReceived onSuccess,
                                  std::function<void()> onFailed) = 0;

    // The rating score and the solved ratio of a featured puzzle, for its tile. `show` may run at
    // once (a known or missing value) or later (after a lookup).
    virtual void UpdateRating(std::int32_t levelHashcode,
                              std::function<void(const CloudValue&)> show) = 0;
    virtual void UpdateSolvedRatio(std::int32_t levelHashcode,
                                   std::function<void(const CloudValue&)> show) = 0;

    // The per-user marks of the current level: played, used hints, solved. Only featured
    // puzzles record them; without cloud services nothing is written.
    static constexpr std::string_view PLAYED = "P";
    static constexpr std::string_view HINTS_USED = "H";
    static constexpr std::string_view SOLVED = "S";
    virtual void SetInDatabase(std::string_view /*valueName*/) {}
    // The player's rating, 1 to 5, of the current featured puzzle; dropped without a user.
    virtual void SendPuzzleRating(int /*rating*/) {}
    // Sends a level string to the developer; dropped without a user. Not awaited.
    virtual void SendPuzzleToDev(std::string_view /*puzzleCompressed*/) {}
    // Signs out (the application quits).
    virtual void Logout() {}
};

}  // namespace vexlo
