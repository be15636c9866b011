// Feeds arbitrary JSON to the game's readers of community values: a sorted list of puzzles and a
// tile's rating score and solved ratio. A list is taken whole or refused; every value kept stays
// in its range (ratios 0 to 1, scores 1 to 5, -1 for none).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/browse/game_manager_state.hpp"
#include "core/community/community_cloud_data.hpp"
#include "core/data/preference_store.hpp"

namespace {

using Json = nlohmann::json;

// Answers every read with the fuzzer's value at once; needs nothing else.
class AnsweringDatabase final : public vexlo::CloudDatabase {
  public:
    explicit AnsweringDatabase(Json value) : value_(std::move(value)) {}
    void Health(OnAnswer onAnswer) override { onAnswer({true, 200, "ok", ""}); }
    void SignIn(const std::string&, const std::string&, const std::string& name,
                OnSession onSession) override {
        onSession(vexlo::CloudSession{"abcdefghij0123456789", "t", name, 4102444800}, "");
    }
    void SetToken(const std::string&) override {}
    // The path is ignored: a read of one rating and a read of a whole list get the same value, so
    // each reader also meets shapes meant for another, such as an array where a number belongs.
    void ReadOnce(const std::string&, OnAnswer onAnswer) override { onAnswer({true, 200, value_, ""}); }
    void ReadOrdered(const std::string&, const vexlo::CloudOrderedQuery&, OnAnswer onAnswer) override {
        onAnswer({true, 200, value_, ""});
    }
    void Set(const std::string&, const Json&, OnAnswer) override {}
    void Push(const std::string&, const Json&, OnAnswer) override {}
    WatchId Watch(const std::string&, OnWatchEvent) override { return 1; }
    void StopWatch(WatchId) override {}
    void WatchMessages(OnMessage) override {}
    bool Connected() const override { return true; }
    void Poll() override {}

  private:
    Json value_;
};

class Account final : public vexlo::GameServicesAccount {
  public:
    bool AuthenticateLocalUser(std::function<void(const vexlo::GameServicesAnswer&)> onAnswer) override {
        onAnswer({true, "Fuzz", ""});
        return true;
    }
};

class Clock final : public vexlo::WallClock {
  public:
    // A fixed time keeps a run repeatable: the same input bytes give the same result.
    std::int64_t NowUnixSeconds() const override { return 1700000000; }
};

void CheckRanges(const vexlo::CommunityCloudData& cloud) {
    for (const auto& [hash, ratio] : cloud.solvedRatiosDictionary()) {
        // The accepted range is written out and negated so that NaN traps too: each comparison
        // with NaN is false. A test such as ratio < 0 || ratio > 1 would let it through.
        if (!(ratio == -1 || (ratio >= 0 && ratio <= 1))) __builtin_trap();
    }
    for (const auto& [hash, score] : cloud.ratingsDictionary()) {
        if (!(score == -1 || (score >= 1 && score <= 5))) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // With exceptions off, a failed parse gives a discarded value instead of throwing. The raw
    // text then stands in as a JSON string, so input that isn't JSON still reaches the readers.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) value = text;

    // The objects handed to cloud are declared before it, so they are destroyed after it.
    AnsweringDatabase database(value);
    vexlo::CloudInit init(&database, nullptr);
    init.Start();
    vexlo::MemoryPreferenceStore preferences;
    Account account;
    Clock clock;
    vexlo::GameManagerState gameManager;
    const std::vector<vexlo::LevelInfo> featured;
    vexlo::CommunityCloudData cloud(
        {database, init, preferences, account, clock, gameManager, featured});
    cloud.Authenticate(nullptr, nullptr);

    // Either callback must have set this by the time GetSortedPuzzles returns. Staying silent on a
    // malformed value is a failure, just as a wrong list is.
    bool answered = false;
    cloud.GetSortedPuzzles(
        vexlo::SortType::TopRated,
        [&](const std::vector<std::int32_t>& list, vexlo::SortType) {
            answered = true;
            // For [5,"x"] a list holding only 5 traps, since its size is 1 and not 2; such a value
            // has to end in the failure callback.
            if (!value.is_array() || list.size() != value.size()) __builtin_trap();
        },
        [&] { answered = true; });
    if (!answered) __builtin_trap();
    CheckRanges(cloud);

    for (const std::int32_t hash : {7, 8}) {
        // The text to show may not be empty, even when the value read for the rating can't be used
        // as one.
        cloud.UpdateRating(hash, [](const vexlo::CloudValue& shown) {
            if (shown.text.empty()) __builtin_trap();
        });
        cloud.UpdateSolvedRatio(hash, [](const vexlo::CloudValue& shown) {
            if (shown.text.empty()) __builtin_trap();
        });
    }
    // The ranges are checked again because the updates above read single values, a different way
    // in than the sorted list.
    CheckRanges(cloud);
    return 0;
}
