/*
 * Runs a solve function when asked, at once or on a thread of its own, and keeps the result for
 * Poll to hand over once; an answer holding null means the search ended without a solution, no
 * answer that none is ready.
 */
#include "core/board/solution_search.hpp"

#include <chrono>

#include "core/board/solver.hpp"

namespace vexlo {

std::shared_ptr<const LevelDescription> SolveForHints(const LevelDescription& levelDescription,
                                                      std::uint64_t nodeLimit) {
    Solver::Options options;
    options.nodeLimit = nodeLimit;
    const Solver::Result result =
        Solver::Solve(levelDescription, Solver::DefaultAllowed(levelDescription), options);
    // Also taken when the node limit stops the solver before it has proven a solution minimal.
    if (!result.solvable) return nullptr;
    return std::make_shared<const LevelDescription>(
        Solver::WithSolution(levelDescription, result.solution));
}

SolutionSearch::Solve SolutionSearch::DefaultSolve(std::uint64_t nodeLimit) {
    return [nodeLimit](const LevelDescription& level) { return SolveForHints(level, nodeLimit); };
}

void ImmediateSolutionSearch::Request(const LevelDescription& levelDescription) {
    answer_ = Answer{solve_(levelDescription)};
}

std::optional<SolutionSearch::Answer> ImmediateSolutionSearch::Poll() {
    std::optional<Answer> answer = std::move(answer_);
    // A moved-from optional still counts as filled, so without this every later Poll would answer
    // again.
    answer_.reset();
    return answer;
}

BackgroundSolutionSearch::~BackgroundSolutionSearch() {
    if (search_.valid()) search_.wait();
}

void BackgroundSolutionSearch::Request(const LevelDescription& levelDescription) {
    // Blocks the caller until the earlier search ends, so two never run at once.
    if (search_.valid()) search_.wait();
    search_ = std::async(std::launch::async,
                         [solve = solve_, level = levelDescription] { return solve(level); });
}

std::optional<SolutionSearch::Answer> BackgroundSolutionSearch::Poll() {
    if (!search_.valid() ||
        search_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return std::nullopt;
    }
    // get() leaves the future invalid, so the next Poll finds nothing.
    return Answer{search_.get()};
}

}  // namespace vexlo
