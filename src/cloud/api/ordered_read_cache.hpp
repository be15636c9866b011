// The answers of ordered reads, as the JSON text sent, kept until the next commit: the same few
// orderings of the puzzles are asked by every player, and sorting a thousand children and writing
// them out costs far more than asking the store whether anything was committed since.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "cloud/store/store.hpp"

namespace vexlo::cloud {

class OrderedReadCache final {
  public:
    // At most this many orderings are kept at once.
    static constexpr std::size_t MAX_KEPT = 64;

    // `[{"key": K, "value": V}, …]` for the query, read from `store` unless kept since its latest
    // commit.
    Result<std::string> AnswerText(Store& store, const OrderedQuery& query);

  private:
    struct Kept {
        CommitSeq seq = 0;
        std::shared_ptr<const std::string> text;
    };

    std::mutex mutex_;
    std::map<std::string, Kept> kept_;
};

}  // namespace vexlo::cloud
