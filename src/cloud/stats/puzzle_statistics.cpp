/*
 * Keeps per-puzzle totals in step with the marks of single users. ApplyWrite recognises a mark by
 * its path, works out the user's share of the counters before and after the write, and adds the
 * difference. The new totals then give the two published ratios. Because reads, counters and
 * ratios use the caller's transaction, they stand or fall with the mark; the caller takes the lock
 * named by WriteLockKey first.
 */
#include "cloud/stats/puzzle_statistics.hpp"

#include <optional>
#include <vector>

#include "cloud/rules/access_rules.hpp"
#include "cloud/tree/tree_path.hpp"
#include "cloud/tree/tree_value.hpp"

namespace vexlo::cloud {

namespace {

struct MarkPath {
    std::string marks;  // U/<uid>/CP/<hash>
    std::string hash;
    std::string mark;  // P, S or R
};

// Splits "U/u1/CP/-42/S" into marks "U/u1/CP/-42", hash "-42" and mark "S". Other paths, H among
// them, give nullopt and leave the counters alone.
std::optional<MarkPath> CountedMark(std::string_view path) {
    const std::vector<std::string_view> keys = SplitPath(path);
    if (keys.size() != 5 || keys[0] != "U" || keys[2] != "CP" || !IsLevelHashKey(keys[3])) {
        return std::nullopt;
    }
    if (keys[4] != "P" && keys[4] != "S" && keys[4] != "R") return std::nullopt;
    return MarkPath{std::string(ParentPath(path)), std::string(keys[3]), std::string(keys[4])};
}

// One user's share of a puzzle's counters.
struct Share {
    std::int64_t playedOrSolved = 0;
    std::int64_t solved = 0;
    std::int64_t ratingSum = 0;
    std::int64_t ratings = 0;
};

// Marks {"P":1,"S":1,"R":4} give 1, 1, 4 and 1. P and S together still count one player, and a
// user without marks gives zeros.
Share ShareOf(const Json& marks) {
    Share share;
    if (!marks.is_object()) return share;
    const bool played = marks.contains("P");
    const bool solved = marks.contains("S");
    share.playedOrSolved = played || solved ? 1 : 0;
    share.solved = solved ? 1 : 0;
    if (auto rating = marks.find("R"); rating != marks.end() && rating->is_number_integer()) {
        share.ratingSum = rating->get<std::int64_t>();
        share.ratings = 1;
    }
    return share;
}

}  // namespace

// Users marking the same puzzle change the same counters, so their writes share "CP/<hash>" though
// their paths differ.
std::string WriteLockKey(std::string_view path) {
    if (const std::optional<MarkPath> mark = CountedMark(path)) return "CP/" + mark->hash;
    return std::string(path);
}

Result<Done> ApplyWrite(StoreTransaction& transaction, const TreePathText& path,
                        const Json& value) {
    const std::optional<MarkPath> mark = CountedMark(path);
    if (!mark) return transaction.Set(path, value);
    // Read before Set, or the old share would already hold the new mark.
    Result<Json> before = transaction.Get(mark->marks);
    if (!before) return Error{before.error()};
    if (Result<Done> done = transaction.Set(path, value); !done) return done;
    Json after = before.value().is_object() ? before.value() : Json::object();
    // Normalised first, so that a value which comes out as null takes the mark away from the
    // share.
    const Json stored = NormalizeTreeValue(value);
    if (stored.is_null()) {
        after.erase(mark->mark);
    } else {
        after[mark->mark] = stored;
    }
    const Share old = ShareOf(before.value());
    const Share now = ShareOf(after);

    const std::string prefix = "CP/" + mark->hash + "/";
    struct Counter {
        const char* name;
        std::int64_t delta;
        std::int64_t total = 0;
    };
    // Changing a rating from 2 to 5 adds 3 to the sum and 0 to the number of ratings.
    Counter counters[] = {{"players", now.playedOrSolved - old.playedOrSolved},
                          {"solvers", now.solved - old.solved},
                          {"rating-sum", now.ratingSum - old.ratingSum},
                          {"ratings", now.ratings - old.ratings}};
    for (Counter& counter : counters) {
        // Called for a delta of 0 too, since the ratios need the current total.
        Result<std::int64_t> total = transaction.AddCounter(prefix + counter.name, counter.delta);
        if (!total) return Error{total.error()};
        counter.total = total.value();
    }
    const auto [players, solvers, ratingSum, ratings] =
        std::tuple{counters[0].total, counters[1].total, counters[2].total, counters[3].total};
    // Three solvers of four players give 0.75; without players the value is null, which avoids
    // dividing by zero.
    const Json solvedRatio =
        players > 0 ? Json(static_cast<double>(solvers) / static_cast<double>(players)) : Json();
    const Json ratingScore =
        ratings > 0 ? Json(static_cast<double>(ratingSum) / static_cast<double>(ratings)) : Json();
    if (Result<Done> done = transaction.Set(prefix + "SR", solvedRatio); !done) return done;
    return transaction.Set(prefix + "RS", ratingScore);
}

}  // namespace vexlo::cloud
