// The solution to reveal for a level whose description carries none of its own (scanned levels
// and some featured puzzles come without one): found by the solver, on request, with a poll for
// the answer so the game can run the search off the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "core/level/level_description.hpp"

namespace vexlo {

// A copy of the level whose instruction values are a minimal solution, or none when the solver
// found no solution within `nodeLimit` choices.
std::shared_ptr<const LevelDescription> SolveForHints(const LevelDescription& levelDescription,
                                                      std::uint64_t nodeLimit);

class SolutionSearch {
  public:
    // Enough for every board the editor allows; a search that gives up finds nothing.
    static constexpr std::uint64_t DEFAULT_NODE_LIMIT = 5'000'000;

    struct Answer {
        std::shared_ptr<const LevelDescription> solved;  // none: no solution
    };
    using Solve =
        std::function<std::shared_ptr<const LevelDescription>(const LevelDescription& level)>;

    virtual ~SolutionSearch() = default;
    // Starts a search; an earlier one's answer is dropped.
    virtual void Request(const LevelDescription& levelDescription) = 0;
    // The answer, once, when the search has ended; none before.
    virtual std::optional<Answer> Poll() = 0;

    static Solve DefaultSolve(std::uint64_t nodeLimit = DEFAULT_NODE_LIMIT);
};

// Searches inside Request.
class ImmediateSolutionSearch final : public SolutionSearch {
  public:
    explicit ImmediateSolutionSearch(Solve solve = DefaultSolve()) : solve_(std::move(solve)) {}
    void Request(const LevelDescription& levelDescription) override;
    std::optional<Answer> Poll() override;

  private:
    Solve solve_;
    std::optional<Answer> answer_;
};

// Searches on a thread of its own; destroying it waits for a search under way to end.
class BackgroundSolutionSearch final : public SolutionSearch {
  public:
    explicit BackgroundSolutionSearch(Solve solve = DefaultSolve()) : solve_(std::move(solve)) {}
    ~BackgroundSolutionSearch() override;
    void Request(const LevelDescription& levelDescription) override;
    std::optional<Answer> Poll() override;

  private:
    Solve solve_;
    std::future<std::shared_ptr<const LevelDescription>> search_;
};

}  // namespace vexlo
