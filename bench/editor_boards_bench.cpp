// The level editor's live check on a fixed set of editor boards, exactly as the editor runs it
// (every instruction allowed, the check's node budget). Each board's time and answer, and the
// spread over the set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/editor/solvability_check.hpp"
#include "editor_boards/editor_board_generator.hpp"

namespace {

const std::vector<vexlo::tools::EditorBoard>& Boards() {
    static const std::vector<vexlo::tools::EditorBoard> boards =
        vexlo::tools::MakeEditorBoards({});
    return boards;
}

enum Answer { TOO_LARGE = -1, NO_SOLUTION = 0, SOLVABLE = 1 };

struct Check {
    Answer answer = TOO_LARGE;
    int instructions = 0;
    bool fewest = true;  // false: solvable, with at most `instructions`
    double seconds = 0;
    double cpuSeconds = 0;  // of this thread: what the check costs on a machine shared with others
};

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Check RunCheck(const vexlo::LevelDescription& level) {
    const double cpuStart = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const vexlo::SolvabilityAnswer answer =
        vexlo::CheckSolvability(level, vexlo::SolvabilityCheck::LIVE_CHECK_NODE_BUDGET);
    Check check;
    check.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    check.cpuSeconds = ThreadCpuSeconds() - cpuStart;
    check.answer = answer.solvability == vexlo::Solvability::Solvable     ? SOLVABLE
                   : answer.solvability == vexlo::Solvability::Unsolvable ? NO_SOLUTION
                                                                          : TOO_LARGE;
    check.instructions = answer.instructions;
    check.fewest = answer.fewest;
    return check;
}

const char* AnswerText(const Check& check) {
    if (check.answer == SOLVABLE) return check.fewest ? "solvable" : "at-most";
    return check.answer == NO_SOLUTION ? "no-solution" : "too-large";
}

// One board (its index is the argument): its time, and its answer as a counter (1 solvable, 0 no
// solution, -1 too large).
void BM_Solve_EditorBoard(benchmark::State& state) {
    const auto& board = Boards()[static_cast<std::size_t>(state.range(0))];
    Check check;
    for (auto _ : state) check = RunCheck(board.level);
    state.counters["answer"] = check.answer;
    state.counters["instructions"] = check.instructions;
    state.counters["platforms"] = static_cast<double>(board.level.cu.size() + 1);
    state.SetLabel(board.style + " " + AnswerText(check));
}
BENCHMARK(BM_Solve_EditorBoard)
    ->DenseRange(0, static_cast<int>(vexlo::tools::EditorBoardParams{}.count) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Every board once: the median, 95th percentile and slowest check (in wall-clock and in the
// thread's processor time), the share of boards that get a definite answer (solvable, maybe with
// the fewest instructions not proven, or no solution) and of those only found solvable.
// VEXLO_BENCH_TABLE=1 prints a line per board on stderr.
void BM_Solve_EditorBoards(benchmark::State& state) {
    const bool table = std::getenv("VEXLO_BENCH_TABLE") != nullptr;
    std::vector<double> seconds;
    std::vector<double> cpuSeconds;
    int definite = 0;
    int solvable = 0;
    int unproven = 0;  // solvable, the fewest instructions not proven
    for (auto _ : state) {
        seconds.clear();
        cpuSeconds.clear();
        definite = solvable = unproven = 0;
        for (std::size_t k = 0; k < Boards().size(); ++k) {
            const auto& board = Boards()[k];
            const Check check = RunCheck(board.level);
            seconds.push_back(check.seconds);
            cpuSeconds.push_back(check.cpuSeconds);
            definite += check.answer != TOO_LARGE ? 1 : 0;
            solvable += check.answer == SOLVABLE ? 1 : 0;
            unproven += check.answer == SOLVABLE && !check.fewest ? 1 : 0;
            if (table) {
                std::fprintf(stderr,
                             "board %3zu %-7s %2zu platforms %-11s %2d instructions %8.1f ms "
                             "(%.1f ms processor)\n",
                             k, board.style.c_str(), board.level.cu.size() + 1,
                             AnswerText(check), check.instructions, check.seconds * 1000,
                             check.cpuSeconds * 1000);
            }
        }
    }
    std::sort(seconds.begin(), seconds.end());
    std::sort(cpuSeconds.begin(), cpuSeconds.end());
    // Nearest rank: the smallest time that at least that share of the checks stay within.
    const auto at = [](const std::vector<double>& sorted, double share) {
        const auto rank = static_cast<std::size_t>(
            std::ceil(share * static_cast<double>(sorted.size())));
        return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
    };
    const double count = static_cast<double>(seconds.size());
    state.counters["boards"] = count;
    state.counters["p50_s"] = at(seconds, 0.5);
    state.counters["p95_s"] = at(seconds, 0.95);
    state.counters["max_s"] = seconds.back();
    state.counters["p95_cpu_s"] = at(cpuSeconds, 0.95);
    state.counters["max_cpu_s"] = cpuSeconds.back();
    state.counters["definite"] = definite / count;
    state.counters["solvable"] = solvable / count;
    state.counters["at_most"] = unproven / count;
}
BENCHMARK(BM_Solve_EditorBoards)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
