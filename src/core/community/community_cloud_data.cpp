/*
 * Connects the game to the community database: it writes the player's marks and ratings, reads the
 * values shown on tiles and fetches sorted puzzle orders. Marks that cannot be written yet go to
 * the player data's queue, which is sent after a sign-in or when the connection returns. Fetched
 * values are kept in dictionaries by puzzle hash and answered from there; a short-lived watch
 * refreshes an entry after the player's own write. Update() must run regularly, since it polls the
 * database, renews the session and notices a returning connection.
 */
#include "core/community/community_cloud_data.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/community/cloud_paths.hpp"
#include "core/community/cloud_value_format.hpp"
#include "core/data/player_data_save_load.hpp"
#include "core/platform/logs.hpp"

namespace vexlo {

namespace {

using Json = nlohmann::json;

// A database value read as a decimal number: a number, or a text that is one.
std::optional<double> ParseCloudNumber(const Json& value) {
    // JSON numbers are taken as they are. A text must be consumed to its end, so "4.5" is accepted
    // while "4.5x", "inf" and an empty text give nothing.
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<std::int32_t> ParsePuzzleKey(const Json& key) {
    if (!key.is_string()) return std::nullopt;
    const std::string text = key.get<std::string>();
    std::int32_t hash = 0;
    // The whole text must be a 32-bit decimal: "-123" is accepted, while "12a", "+5" and values
    // out of range are refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hash);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return hash;
}

// The server did not take a write for a reason that may pass: unreachable, busy, or the sign-in
// ran out.
bool MayPass(const CloudAnswer& answer) {
    // Status 0 means that no answer came from the server. Others, such as 403, count as final.
    return answer.status == 0 || answer.status == 401 || answer.status == 429 ||
           answer.status >= 500;
}

}  // namespace

// The sign-in is built from the parameter, not from `services_`, so it does not depend on the
// order of the members. The hook reads `playerData_` when it runs, so the player data may be set
// after construction.
CommunityCloudData::CommunityCloudData(Services services)
    : services_(services),
      signIn_({services.database, services.init, services.preferences, services.account,
               services.clock, [this] {
                   if (playerData_ != nullptr) playerData_->SendUnsentCloudRequests();
               }}) {}

void CommunityCloudData::Update() {
    services_.database.Poll();
    signIn_.Update();
    const bool ready = CloudReady();
    // Only the change from not ready to ready acts; otherwise the queue would be sent again every
    // frame.
    if (ready && !wasReady_) {
        // The server is back (or reached for the first time): what waited offline goes now.
        if (signIn_.CurrentUser()) {
            if (playerData_ != nullptr) playerData_->SendUnsentCloudRequests();
        } else {
            // The queue is not sent here, because a successful sign-in sends it through its own
            // hook.
            signIn_.ResumeSession();
        }
    }
    wasReady_ = ready;
}

bool CommunityCloudData::Authenticate(std::function<void()> onAuthenticated,
                                      std::function<void()> onNotAuthenticated) {
    return signIn_.Authenticate(std::move(onAuthenticated), std::move(onNotAuthenticated));
}

std::string CommunityCloudData::SignedInUserId() const {
    const std::optional<CloudUser> user = CurrentUser();
    return user ? user->userId : std::string();
}

void CommunityCloudData::SetIntValue(const std::string& path, std::int32_t value,
                                     std::function<void(bool)> onDone) {
    // The answer handler uses no member and so has no lifetime check; `onDone` must guard whatever
    // it captures itself.
    services_.database.Set(path, value, [onDone](const CloudAnswer& answer) {
        if (!answer.ok) DeveloperLog::LogError("A queued cloud write failed: " + answer.error);
        if (onDone) onDone(answer.ok);
    });
}

// The page is checked as well as the hash, so a featured puzzle's hash opened from another list
// does not count.
bool CommunityCloudData::CurrentLevelIsFeaturedPuzzle() const {
    const GameManagerState& state = services_.gameManager;
    if (state.currentPage != Page::FeaturedLevels) return false;
    return std::any_of(
        services_.featuredLevels.begin(), services_.featuredLevels.end(),
        [&](const LevelInfo& info) { return info.hashcode == state.currentLevelHashCode; });
}

void CommunityCloudData::QueueMark(std::int32_t hash, std::string_view valueName) {
    if (playerData_ != nullptr) {
        // The placeholder stands in the path even if a user is known, so every queued mark has the
        // same form, such as "U/PLAYER_ID/CP/42/P".
        playerData_->AddUnsentCloudRequest(
            cloud_paths::UserMarkPath(cloud_paths::PLAYER_ID, hash, valueName));
    }
}

void CommunityCloudData::SetInDatabase(std::string_view valueName) {
    if (!CurrentLevelIsFeaturedPuzzle()) return;
    const std::int32_t hash = services_.gameManager.currentLevelHashCode;
    const std::optional<CloudUser> user = CurrentUser();
    if (!CloudReady() || !user) {
        // Queued without a local mark, because nothing has been written under a real user id yet.
        QueueMark(hash, valueName);
        return;
    }
    const std::string path = cloud_paths::UserMarkPath(user->userId, hash, valueName);
    // The path doubles as the preference key. It contains the user id, so the same puzzle can be
    // marked separately for each user of this device.
    if (services_.preferences.HasKey(path)) return;
    // Marked before the write, so a repeated call does not send it again while the answer is
    // pending.
    services_.preferences.SetInt(path, 1);
    std::weak_ptr<bool> alive = alive_;
    // A copy is needed, since the text behind the view may be gone when the answer arrives.
    const std::string name(valueName);
    services_.database.Set(path, 1, [this, alive, path, hash, name](const CloudAnswer& answer) {
        if (alive.expired() || answer.ok) return;
        DeveloperLog::LogError("A cloud mark was not written: " + answer.error);
        // The local mark would stop it from ever being written; a passing failure queues it.
        services_.preferences.DeleteKey(path);
        // A final refusal is not queued, but with the local mark removed a later call may try
        // again.
        if (MayPass(answer)) QueueMark(hash, name);
    });
    // These two marks start a watch that picks up the puzzle's next solved ratio; the hints mark
    // starts none.
    if (valueName == cloud_paths::PLAYED || valueName == cloud_paths::SOLVED) {
        WatchPuzzleValue(hash, false);
    }
}

void CommunityCloudData::SendPuzzleRating(int rating) {
    if (rating < 1 || rating > 5 || !CurrentLevelIsFeaturedPuzzle() || !CloudReady()) return;
    const std::optional<CloudUser> user = CurrentUser();
    if (!user) return;
    const std::int32_t hash = services_.gameManager.currentLevelHashCode;
    const std::string path = cloud_paths::UserMarkPath(user->userId, hash, cloud_paths::RATING);
    // Repeating the same rating sends nothing, while a changed one goes out and replaces the
    // stored number.
    if (services_.preferences.HasKey(path) && services_.preferences.GetInt(path) == rating) return;
    std::weak_ptr<bool> alive = alive_;
    services_.database.Set(path, rating, [this, alive, path](const CloudAnswer& answer) {
        if (alive.expired() || answer.ok) return;
        DeveloperLog::LogError("The rating was not written: " + answer.error);
        // Forgotten on failure, so that the same rating can be sent again.
        services_.preferences.DeleteKey(path);
    });
    services_.preferences.SetInt(path, rating);
    const auto known = ratingsDictionary_.find(hash);
    // With a cached score of exactly 4, a rating of 4 starts no watch and the cached score stays.
    if (known != ratingsDictionary_.end() && known->second == static_cast<float>(rating)) return;
    WatchPuzzleValue(hash, true);
}

void CommunityCloudData::SendPuzzleToDev(std::string_view puzzleCompressed) {
    if (puzzleCompressed.empty() || !CloudReady()) return;
    const std::optional<CloudUser> user = CurrentUser();
    if (!user) return;
    services_.database.Push(cloud_paths::NewPuzzlesPath(user->userId),
                            std::string(puzzleCompressed), [](const CloudAnswer& answer) {
                                if (!answer.ok) {
                                    DeveloperLog::LogError("The level was not sent: " +
                                                           answer.error);
                                }
                            });
}

void CommunityCloudData::WatchPuzzleValue(std::int32_t hash, bool rating) {
    // One watch per puzzle and kind is enough; a running one will pick up the next change for both
    // writes.
    for (const auto& [id, watch] : watches_) {
        if (watch.hash == hash && watch.rating == rating) return;
    }
    const std::string path = cloud_paths::PuzzleValuePath(
        hash, rating ? cloud_paths::RATING_SCORE : cloud_paths::SOLVED_RATIO);
    std::weak_ptr<bool> alive = alive_;
    // Watch() returns the id only after the handler has been built, so the handler reads it
    // through shared storage. Events have to arrive after the entry below is stored, since an
    // unknown id is ignored.
    auto id = std::make_shared<CloudDatabase::WatchId>(0);
    *id = services_.database.Watch(path, [this, alive, id](const CloudWatchEvent& event) {
        if (!alive.expired()) OnWatchEvent(*id, event);
    });
    watches_[*id] = {hash, rating, false};
}

void CommunityCloudData::OnWatchEvent(CloudDatabase::WatchId id, const CloudWatchEvent& event) {
    const auto found = watches_.find(id);
    if (found == watches_.end()) return;
    ValueWatch& watch = found->second;
    if (event.kind == CloudWatchEvent::Kind::Put) {
        // The first event is the value as it stood when the watch began.
        if (!watch.firstSkipped) {
            watch.firstSkipped = true;
            return;
        }
        // An unreadable value leaves the cached one in place, but the watch still ends below.
        if (const std::optional<double> value = ParseCloudNumber(event.data)) {
            auto& dictionary = watch.rating ? ratingsDictionary_ : solvedRatiosDictionary_;
            dictionary[watch.hash] = static_cast<float>(*value);
        }
    } else {
        DeveloperLog::LogError("Cloud watch error: " + event.error);
    }
    // A watch serves one change or one error. Erasing the entry makes `watch` dangle, so it must
    // not be used from here on, and any late event for this id finds nothing.
    watches_.erase(found);
    services_.database.StopWatch(id);
}

void CommunityCloudData::UpdateRating(std::int32_t levelHashcode,
                                      std::function<void(const CloudValue&)> show) {
    UpdateValue(levelHashcode, true, std::move(show));
}

void CommunityCloudData::UpdateSolvedRatio(std::int32_t levelHashcode,
                                           std::function<void(const CloudValue&)> show) {
    UpdateValue(levelHashcode, false, std::move(show));
}

void CommunityCloudData::UpdateValue(std::int32_t levelHashcode, bool rating,
                                     std::function<void(const CloudValue&)> show) {
    // A rating reads "?" once after a lookup found nothing; a missing solved ratio always "??".
    const auto shown = [rating](float v, bool lookedUp) {
        if (rating) {
            return CloudValue{v, v < 0 && lookedUp ? std::string("?") : RatingScoreText(v)};
        }
        return CloudValue{SolvedRatioScaleValue(v), SolvedRatioText(v)};
    };
    auto& dictionary = rating ? ratingsDictionary_ : solvedRatiosDictionary_;
    if (const auto known = dictionary.find(levelHashcode); known != dictionary.end()) {
        if (show) show(shown(known->second, false));
        return;
    }
    // Being offline or signed out is not cached, so a later call can still look the value up.
    if (!CloudReady() || !CurrentUser()) {
        if (show) show(shown(-1, false));
        return;
    }
    const std::string path = cloud_paths::PuzzleValuePath(
        levelHashcode, rating ? cloud_paths::RATING_SCORE : cloud_paths::SOLVED_RATIO);
    std::weak_ptr<bool> alive = alive_;
    services_.database.ReadOnce(path, [this, alive, levelHashcode, rating, show,
                                       shown](const CloudAnswer& answer) {
        // After a failed read `show` does not run and nothing is cached, so the next call asks
        // again.
        if (alive.expired() || !answer.ok) return;
        float v = -1;
        if (!answer.value.is_null()) {
            // A value that is present but unreadable counts as 0, which the clamp raises to 1 for
            // a rating and leaves at 0 for a ratio. Only null gives -1.
            const double parsed = ParseCloudNumber(answer.value).value_or(0);
            v = static_cast<float>(rating ? std::clamp(parsed, 1.0, 5.0)
                                          : std::clamp(parsed, 0.0, 1.0));
        }
        (rating ? ratingsDictionary_ : solvedRatiosDictionary_)[levelHashcode] = v;
        if (show) show(shown(v, true));
    });
}

void CommunityCloudData::GetSortedPuzzles(SortType sortType, SortedPuzzlesReceived onSuccess,
                                          std::function<void()> onFailed) {
    // An order fetched once is reused for as long as this object lives, so later changes on the
    // server do not alter it.
    if (const auto known = sortedPuzzlesDictionary_.find(sortType);
        known != sortedPuzzlesDictionary_.end()) {
        if (onSuccess) onSuccess(known->second, sortType);
        return;
    }
    if (sortType == SortType::Random || sortType == SortType::None) {
        if (onFailed) onFailed();
        return;
    }
    // Random and None have already returned, so every sort other than TopRated that gets here is
    // ordered by solved ratio.
    const CloudOrderedQuery query{
        std::string(sortType == SortType::TopRated ? cloud_paths::RATING_SCORE
                                                   : cloud_paths::SOLVED_RATIO),
        SORTED_PUZZLES_LIMIT, sortType != SortType::LessSolved};
    std::weak_ptr<bool> alive = alive_;
    services_.database.ReadOrdered(
        std::string(cloud_paths::COMMUNITY_PUZZLES), query,
        [this, alive, sortType, onSuccess, onFailed](const CloudAnswer& answer) {
            if (alive.expired()) return;
            const auto fail = [&] {
                if (onFailed) onFailed();
            };
            // An empty list counts as a failure and is not cached, which leaves the next call free
            // to ask again.
            if (!answer.ok || !answer.value.is_array() || answer.value.empty()) return fail();
            std::vector<std::int32_t> list;
            for (const Json& child : answer.value) {
                if (!child.is_object()) return fail();
                const std::optional<std::int32_t> hash = ParsePuzzleKey(child.value("key", Json()));
                // One unreadable key rejects the whole order, though tile values taken from
                // earlier children stay cached.
                if (!hash) return fail();
                list.push_back(*hash);
                const Json value = child.value("value", Json());
                // The puzzle keeps its place in the order even if it brings no values.
                if (!value.is_object()) continue;
                if (const auto sr = value.find(std::string(cloud_paths::SOLVED_RATIO)); sr != value.end()) {
                    if (const std::optional<double> r = ParseCloudNumber(*sr)) {
                        // Filling the dictionaries here lets UpdateValue() answer for these
                        // puzzles at once, without a separate read for each tile.
                        solvedRatiosDictionary_[*hash] = static_cast<float>(std::clamp(*r, 0.0, 1.0));
                    }
                }
                if (const auto rs = value.find(std::string(cloud_paths::RATING_SCORE)); rs != value.end()) {
                    if (const std::optional<double> s = ParseCloudNumber(*rs)) {
                        ratingsDictionary_[*hash] = static_cast<float>(std::clamp(*s, 1.0, 5.0));
                    }
                }
            }
            // Stored only after every child was read, so a partial order is never reused.
            sortedPuzzlesDictionary_[sortType] = list;
            if (onSuccess) onSuccess(list, sortType);
        });
}

}  // namespace vexlo
