/*
 * Turns a solver result into a verdict for the editor and hands it out either at once or from a
 * worker thread. Request takes a board and Poll gives its answer a single time. In the background
 * variant one mutex guards the waiting job, the cancel flag of the running one, the newest id and
 * the answer, while the search itself runs with the mutex released.
 */
#include "core/editor/solvability_check.hpp"

#include "core/board/solver.hpp"

namespace vexlo {

std::string_view SolvabilityName(Solvability solvability) {
    switch (solvability) {
        case Solvability::None: return "none";
        case Solvability::Checking: return "checking";
        case Solvability::Solvable: return "solvable";
        case Solvability::Unsolvable: return "unsolvable";
        case Solvability::TooLarge: return "too-large";
    }
    return "none";
}

SolvabilityAnswer CheckSolvability(const LevelDescription& board, std::uint64_t nodeBudget,
                                   const std::atomic<bool>* cancel) {
    Solver::Options options = Solver::EditorCheckOptions(cancel);
    options.nodeLimit = nodeBudget;
    const Solver::Result result = Solver::Solve(board, Solver::EVERY_INSTRUCTION, options);
    // Tested before the plain give-up: a search that stopped early but holds a solution has still
    // shown the board solvable, just not that its instruction count is the fewest, hence the
    // false.
    if (result.gaveUp && result.unprovenSolution) {
        return {Solvability::Solvable, static_cast<int>(result.unprovenSolution->size()), false};
    }
    if (result.gaveUp) return {Solvability::TooLarge, 0};
    if (!result.solvable) return {Solvability::Unsolvable, 0};
    return {Solvability::Solvable, result.instructions};
}

SolvabilityCheck::Check SolvabilityCheck::DefaultCheck(std::uint64_t nodeBudget) {
    return [nodeBudget](const LevelDescription& board, const std::atomic<bool>* cancel) {
        return CheckSolvability(board, nodeBudget, cancel);
    };
}

void ImmediateSolvabilityCheck::Request(const LevelDescription& board) {
    answer_ = check_(board, nullptr);
}

std::optional<SolvabilityAnswer> ImmediateSolvabilityCheck::Poll() {
    std::optional<SolvabilityAnswer> answer = answer_;
    answer_.reset();
    return answer;
}

// The thread starts in the initialiser list, so worker_ must stay the last member: Work uses the
// mutex, the condition and the job fields, which have to be constructed by then.
BackgroundSolvabilityCheck::BackgroundSolvabilityCheck(Check check,
                                                       std::function<void()> onWorkerStart)
    : check_(std::move(check)), worker_([this, start = std::move(onWorkerStart)] {
          if (start) start();
          Work();
      }) {}

BackgroundSolvabilityCheck::~BackgroundSolvabilityCheck() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        // Raised so that a search under way can end early, since the join below waits for it.
        if (running_) running_->store(true);
    }
    wake_.notify_all();
    worker_.join();
}

void BackgroundSolvabilityCheck::Request(const LevelDescription& board) {
    {
        std::lock_guard lock(mutex_);
        if (running_) running_->store(true);
        // There is one waiting slot: if job 1 is running and requests 2 and 3 arrive, 3 overwrites
        // 2, which is then not searched.
        waiting_ = Job{++newest_, board, std::make_shared<std::atomic<bool>>(false)};
        answer_.reset();
    }
    wake_.notify_all();
}

std::optional<SolvabilityAnswer> BackgroundSolvabilityCheck::Poll() {
    std::lock_guard lock(mutex_);
    if (!answer_ || answer_->first != newest_) return std::nullopt;
    const SolvabilityAnswer answer = answer_->second;
    answer_.reset();
    return answer;
}

void BackgroundSolvabilityCheck::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || waiting_.has_value(); });
        if (stop_) return;
        Job job = std::move(*waiting_);
        waiting_.reset();
        // Shared before unlocking, so that Request and the destructor can reach this search's
        // flag.
        running_ = job.cancel;
        lock.unlock();
        const SolvabilityAnswer answer = check_(job.board, job.cancel.get());
        lock.lock();
        running_.reset();
        // If request 2 came in while job 1 was searched, newest_ is 2 and the late answer is
        // dropped.
        if (job.id == newest_ && !job.cancel->load()) answer_ = {job.id, answer};
    }
}

}  // namespace vexlo
