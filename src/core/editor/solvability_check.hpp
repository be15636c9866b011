// The editor's live check of whether the board can be cleared, with every instruction allowed and
// a node budget: asked after every change, answered later by a poll so the game can search off
// the main thread. A newer request cancels an older one, whose answer is never given.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "core/board/solver.hpp"
#include "core/level/level_description.hpp"

namespace vexlo {

enum class Solvability : std::uint8_t { None, Checking, Solvable, Unsolvable, TooLarge };

// "none", "checking", "solvable", "unsolvable", "too-large".
std::string_view SolvabilityName(Solvability solvability);

struct SolvabilityAnswer {
    Solvability solvability = Solvability::None;
    int instructions = 0;  // of a minimal solution, when solvable
    // False when the check ran out of nodes before it could prove that no solution places fewer
    // instructions: `instructions` are then those of the best solution it found.
    bool fewest = true;

    friend bool operator==(const SolvabilityAnswer&, const SolvabilityAnswer&) = default;
};

// The search the live check makes: Solvable, Unsolvable or TooLarge when `nodeBudget` choices
// did not settle it (or `cancel` was raised, whose answer nobody reads).
SolvabilityAnswer CheckSolvability(const LevelDescription& board, std::uint64_t nodeBudget,
                                   const std::atomic<bool>* cancel = nullptr);

class SolvabilityCheck {
  public:
    // The solver's limit for the editor: a check never keeps its author waiting long.
    static constexpr std::uint64_t LIVE_CHECK_NODE_BUDGET = Solver::EDITOR_CHECK_NODE_LIMIT;
    using Check = std::function<SolvabilityAnswer(const LevelDescription& board,
                                                  const std::atomic<bool>* cancel)>;

    virtual ~SolvabilityCheck() = default;
    virtual void Request(const LevelDescription& board) = 0;
    // The answer to the newest request, once, when it is known.
    virtual std::optional<SolvabilityAnswer> Poll() = 0;

    static Check DefaultCheck(std::uint64_t nodeBudget = LIVE_CHECK_NODE_BUDGET);
};

// Checks inside Request (the command line and the tests).
class ImmediateSolvabilityCheck final : public SolvabilityCheck {
  public:
    explicit ImmediateSolvabilityCheck(Check check = DefaultCheck()) : check_(std::move(check)) {}
    void Request(const LevelDescription& board) override;
    std::optional<SolvabilityAnswer> Poll() override;

  private:
    Check check_;
    std::optional<SolvabilityAnswer> answer_;
};

// Checks on a worker thread of its own. Request and Poll only take a lock for a moment; the
// request under way is cancelled by a newer one and by the destructor, which waits for the worker.
class BackgroundSolvabilityCheck final : public SolvabilityCheck {
  public:
    // `onWorkerStart` runs first on the worker thread (the game lowers its priority there).
    explicit BackgroundSolvabilityCheck(Check check = DefaultCheck(),
                                        std::function<void()> onWorkerStart = {});
    ~BackgroundSolvabilityCheck() override;
    BackgroundSolvabilityCheck(const BackgroundSolvabilityCheck&) = delete;
    BackgroundSolvabilityCheck& operator=(const BackgroundSolvabilityCheck&) = delete;

    void Request(const LevelDescription& board) override;
    std::optional<SolvabilityAnswer> Poll() override;

  private:
    struct Job {
        std::uint64_t id = 0;
        LevelDescription board;
        std::shared_ptr<std::atomic<bool>> cancel;
    };
    void Work();

    Check check_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> waiting_;
    std::shared_ptr<std::atomic<bool>> running_;  // the cancel flag of the job being searched
    std::uint64_t newest_ = 0;
    std::optional<std::pair<std::uint64_t, SolvabilityAnswer>> answer_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace vexlo
