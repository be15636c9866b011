// The level editor's live check on a fixed set of editor boards: every instruction allowed, within
// the check's node limit. Each board's time and answer, and the spread over the set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/board/solver.hpp"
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
    std::uint64_t nodes = 0;
    double seconds = 0;
};

Check RunCheck(const vexlo::LevelDescription& level) {
    const auto start = std::chrono::steady_clock::now();
    const vexlo::Solver::Result result = vexlo::Solver::Solve(
        level, vexlo::Solver::EVERY_INSTRUCTION, vexlo::Solver::EditorCheckOptions(nullptr));
    Check check;
    check.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    check.answer = result.solvable ? SOLVABLE : result.gaveUp ? TOO_LARGE : NO_SOLUTION;
    check.instructions = result.instructions;
    check.nodes = result.nodes;
    return check;
}

const char* AnswerText(Answer answer) {
    return answer == SOLVABLE ? "solvable" : answer == NO_SOLUTION ? "no-solution" : "too-large";
}

// One board (its index is the argument): its time, and its answer as a counter (1 solvable, 0 no
// solution, -1 too large).
void BM_Solve_EditorBoard(benchmark::State& state) {
    const auto& board = Boards()[static_cast<std::size_t>(state.range(0))];
    Check check;
    for (auto _ : state) check = RunCheck(board.level);
    state.counters["answer"] = check.answer;
    state.counters["instructions"] = check.instructions;
    state.counters["nodes"] = static_cast<double>(check.nodes);
    state.counters["platforms"] = static_cast<double>(board.level.cu.size() + 1);
    state.SetLabel(board.style + " " + AnswerText(check.answer));
}
BENCHMARK(BM_Solve_EditorBoard)
    ->DenseRange(0, static_cast<int>(vexlo::tools::EditorBoardParams{}.count) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Every board once: the median, 95th percentile and slowest check, and the share of boards that
// get a definite answer. VEXLO_BENCH_TABLE=1 prints a line per board on stderr.
void BM_Solve_EditorBoards(benchmark::State& state) {
    const bool table = std::getenv("VEXLO_BENCH_TABLE") != nullptr;
    std::vector<double> seconds;
    int definite = 0;
    int solvable = 0;
    for (auto _ : state) {
        seconds.clear();
        definite = solvable = 0;
        for (std::size_t k = 0; k < Boards().size(); ++k) {
            const auto& board = Boards()[k];
            const Check check = RunCheck(board.level);
            seconds.push_back(check.seconds);
            definite += check.answer != TOO_LARGE ? 1 : 0;
            solvable += check.answer == SOLVABLE ? 1 : 0;
            if (table) {
                std::fprintf(stderr, "board %3zu %-7s %2zu platforms %-11s %2d instructions %9llu nodes %8.1f ms\n",
                             k, board.style.c_str(), board.level.cu.size() + 1,
                             AnswerText(check.answer), check.instructions,
                             static_cast<unsigned long long>(check.nodes), check.seconds * 1000);
            }
        }
    }
    std::sort(seconds.begin(), seconds.end());
    const auto at = [&](double share) {
        return seconds[std::min(seconds.size() - 1,
                                static_cast<std::size_t>(share * static_cast<double>(seconds.size())))];
    };
    const double count = static_cast<double>(seconds.size());
    state.counters["boards"] = count;
    state.counters["p50_s"] = at(0.5);
    state.counters["p95_s"] = at(0.95);
    state.counters["max_s"] = seconds.back();
    state.counters["definite"] = definite / count;
    state.counters["solvable"] = solvable / count;
}
BENCHMARK(BM_Solve_EditorBoards)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
