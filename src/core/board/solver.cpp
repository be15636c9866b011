#include "core/board/solver.hpp"

#include <algorithm>
#include <array>

#include "core/board/loop_detector.hpp"
#include "core/board/run_board.hpp"
#include "core/board/run_rules.hpp"
#include "core/board/run_state.hpp"

namespace vexlo {

namespace {

constexpr CubeInstruction CHOICE_ORDER[] = {
    CubeInstruction::None, CubeInstruction::Up,   CubeInstruction::Right, CubeInstruction::Down,
    CubeInstruction::Left, CubeInstruction::Jump, CubeInstruction::Rewind};
constexpr Direction DIRECTIONS[] = {Direction::Up, Direction::Right, Direction::Down,
                                    Direction::Left};

enum class Goal { CountMinimal, FindAny };

// One depth-first search over the instruction choices, within a budget of placed instructions.
class Search final {
  public:
    Search(const LevelDescription& levelDescription, InstructionSet allowed)
        : board_(RunBoard::FromDescription(levelDescription, RunRules::DEFAULT_SPEED)),
          decided_(board_.Size(), 0),
          jumpAllowed_(allowed.Has(CubeInstruction::Jump)),
          rewindAllowed_(allowed.Has(CubeInstruction::Rewind)),
          gaveUp_(board_.Size() > Solver::MAX_SEARCHED_PLATFORMS) {
        for (const CubeInstruction choice : CHOICE_ORDER) {
            if (choice == CubeInstruction::None || allowed.Has(choice)) choices_.push_back(choice);
        }
        hops_.resize(board_.Size());
        for (std::uint32_t k = 0; k < board_.Size(); ++k) {
            if (board_.AcceptsInstruction(k)) ++choosable_;
            for (const Direction direction : DIRECTIONS) {
                const CellStep step = DirectionUtils::GetCellStep(direction);
                for (std::int32_t cells = 1; cells <= 2; ++cells) {
                    hops_[k][static_cast<std::size_t>(direction)][cells - 1] =
                        board_.IndexAt(board_[k].x + step.x * cells, board_[k].z + step.z * cells);
                }
            }
        }
    }

    // Platforms that take an instruction: no solution places more than this.
    std::int32_t Choosable() const { return choosable_; }

    void Run(std::int32_t budget, Goal goal) {
        goal_ = goal;
        if (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) gaveUp_ = true;
        if (GaveUp()) return;
        found_ = 0;
        Explore(RunRules::Start(board_), LoopDetector(), budget);
    }

    void LimitNodes(std::uint64_t limit, const std::atomic<bool>* cancel) {
        nodeLimit_ = limit;
        cancel_ = cancel;
    }
    bool GaveUp() const { return gaveUp_; }
    std::int32_t Found() const { return found_; }
    std::uint64_t Nodes() const { return nodes_; }
    const std::vector<Solver::InstructionLocation>& FirstSolution() const { return first_; }

  private:
    bool Stopped() const {
        if (GaveUp()) return true;
        return goal_ == Goal::FindAny ? found_ > 0 : found_ >= Solver::MAX_COUNTED_SOLUTIONS;
    }

    bool Sunk(const RunState& state, std::uint32_t index) const {
        return RunRules::IsSunk(board_, state, index);
    }

    void Explore(RunState state, LoopDetector detector, std::int32_t budget) {
        while (state.IsRunning()) {
            const std::uint32_t next = board_.IndexAt(state.destX, state.destZ);
            if (next != RunBoard::NO_CUBE && !decided_[next] && board_.AcceptsInstruction(next) &&
                !Sunk(state, next)) {
                Branch(state, detector, budget, next);
                return;
            }
            RunRules::AdvanceToNextArrival(board_, state);
            if (!state.IsRunning()) break;
            if (detector.Check(state) || !EverythingLeftIsReachable(state)) return;
        }
        if (state.outcome == RunOutcome::Cleared) Record();
    }

    // Tries each instruction on the platform the run is about to land on for the first time.
    void Branch(const RunState& state, const LoopDetector& detector, std::int32_t budget,
                std::uint32_t index) {
        decided_[index] = 1;
        for (const CubeInstruction choice : choices_) {
            const bool placed = choice != CubeInstruction::None;
            if (placed && budget == 0) break;
            if (!LeadsOntoAPlatform(state, index, choice)) continue;
            if (!TakeNode()) break;
            board_.SetInstruction(index, choice);
            Explore(state, detector, budget - (placed ? 1 : 0));
            if (Stopped()) break;
        }
        board_.SetInstruction(index, CubeInstruction::None);
        decided_[index] = 0;
    }

    // Counts one more choice, or gives up when the limit or a cancel forbids it.
    bool TakeNode() {
        if ((nodeLimit_ != 0 && nodes_ >= nodeLimit_) ||
            (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed))) {
            gaveUp_ = true;
            return false;
        }
        ++nodes_;
        return true;
    }

    // A choice whose next hop lands in the water, or a rewind with too short a path, fails at
    // once; skipping it saves the node.
    bool LeadsOntoAPlatform(const RunState& state, std::uint32_t index,
                            CubeInstruction choice) const {
        Direction heading = state.heading;
        std::int32_t cells = 1;
        if (const auto turn = DirectionUtils::FromInstruction(choice)) heading = *turn;
        if (choice == CubeInstruction::Jump) cells = 2;
        if (choice == CubeInstruction::Rewind) {
            return state.path.size() + 1 > RunRules::REWIND_MIN_POINTS;
        }
        const CellStep step = DirectionUtils::GetCellStep(heading);
        const std::uint32_t target =
            board_.IndexAt(board_[index].x + step.x * cells, board_[index].z + step.z * cells);
        return target != RunBoard::NO_CUBE && !Sunk(state, target);
    }

    // Every platform still to visit, and the end, can still be reached from the platform the
    // tobble is hopping to, over hops the placed instructions allow (and any the undecided
    // platforms might); a rewind may restart from any platform on the way that is not wooden.
    bool EverythingLeftIsReachable(const RunState& state) {
        const std::uint32_t next = board_.IndexAt(state.destX, state.destZ);
        if (next == RunBoard::NO_CUBE) return true;
        const std::uint32_t size = board_.Size();
        reached_.assign(size, 0);
        placed_.assign(size, 0);
        restarted_.assign(size, 0);
        queue_.clear();
        const auto reach = [&](std::uint32_t index) {
            if (index == RunBoard::NO_CUBE || reached_[index] || Sunk(state, index)) return;
            reached_[index] = 1;
            queue_.push_back(index);
        };
        const auto hopsFrom = [&](std::uint32_t from, std::uint8_t cells, const Direction* only) {
            for (const Direction direction : DIRECTIONS) {
                if (only == nullptr || *only == direction) {
                    reach(hops_[from][static_cast<std::size_t>(direction)][cells - 1]);
                }
            }
        };
        const auto restartFrom = [&](std::uint32_t from) {
            if (restarted_[from] || board_[from].falls || board_[from].isEnd) return;
            restarted_[from] = 1;
            hopsFrom(from, 1, nullptr);
        };
        bool rewinds = false;
        reach(next);
        for (bool restartPass = false;;) {
            for (std::size_t q = 0; q < queue_.size(); ++q) {
                const std::uint32_t landed = queue_[q];
                const RunBoard::Platform& platform = board_[landed];
                if (platform.isEnd) continue;
                // A teleporter places the tobble on its partner, which it hops on from; the
                // partner is not landed on, so landing there later is still a way to go.
                std::uint32_t from = landed;
                if (platform.IsTeleport()) {
                    from = platform.partner;
                    placed_[from] = 1;
                }
                const RunBoard::Platform& hopper = board_[from];
                if (hopper.isStart || hopper.IsTeleport() || !decided_[from]) {
                    hopsFrom(from, 1, nullptr);
                    if (!decided_[from] && !hopper.isStart && !hopper.IsTeleport()) {
                        if (jumpAllowed_) hopsFrom(from, 2, nullptr);
                        rewinds = rewinds || rewindAllowed_;
                    }
                } else if (hopper.instruction == CubeInstruction::None) {
                    hopsFrom(from, 1, nullptr);
                } else if (hopper.instruction == CubeInstruction::Jump) {
                    hopsFrom(from, 2, nullptr);
                } else if (hopper.instruction == CubeInstruction::Rewind) {
                    rewinds = true;
                } else {
                    const Direction turn = *DirectionUtils::FromInstruction(hopper.instruction);
                    hopsFrom(from, 1, &turn);
                }
                if (rewinds) {
                    restartFrom(landed);
                    restartFrom(from);
                }
            }
            if (!rewinds || restartPass) break;
            // The first rewind seen may go back to any platform already on the path.
            restartPass = true;
            const std::size_t processed = queue_.size();
            for (std::uint32_t k = 0; k < size; ++k) {
                if (reached_[k] || placed_[k] || state.stepped.Test(k) || board_[k].isStart) {
                    restartFrom(k);
                }
            }
            if (queue_.size() == processed) break;
        }
        for (std::uint32_t k = 0; k < size; ++k) {
            const bool pending =
                board_[k].isEnd || (board_.Required().Test(k) && !state.stepped.Test(k));
            if (pending && !reached_[k] && !placed_[k]) return false;
        }
        return true;
    }

    void Record() {
        ++found_;
        if (found_ > 1) return;
        first_.clear();
        for (std::uint32_t k = 0; k < board_.Size(); ++k) {
            const CubeInstruction instruction = board_[k].instruction;
            if (instruction != CubeInstruction::None) {
                first_.push_back({board_[k].x, board_[k].z, ToInt(instruction)});
            }
        }
    }

    RunBoard board_;
    std::vector<char> decided_;
    std::vector<CubeInstruction> choices_;
    // The platform a hop of one or two cells in each direction lands on, for every platform.
    std::vector<std::array<std::array<std::uint32_t, 2>, 4>> hops_;
    std::vector<char> reached_;  // landed on
    std::vector<char> placed_;   // put there by a teleport
    std::vector<char> restarted_;
    std::vector<std::uint32_t> queue_;
    bool jumpAllowed_;
    bool rewindAllowed_;
    std::int32_t choosable_ = 0;
    Goal goal_ = Goal::CountMinimal;
    std::int32_t found_ = 0;
    std::uint64_t nodes_ = 0;
    std::uint64_t nodeLimit_ = 0;
    const std::atomic<bool>* cancel_ = nullptr;
    bool gaveUp_ = false;
    std::vector<Solver::InstructionLocation> first_;
};

// What the run of a solution passes through.
class PathFeatures final : public RunEventListener {
  public:
    explicit PathFeatures(const RunBoard& board) : board_(board) {}
    void OnRunEvent(const RunEvent& event) override {
        if (event.kind != RunEventKind::Landed || event.cube == RunBoard::NO_CUBE) return;
        if (event.action == ArrivalAction::Teleport) teleported = true;
        if (board_[event.cube].falls) sankWood = true;
    }
    bool teleported = false;
    bool sankWood = false;

  private:
    const RunBoard& board_;
};

bool Uses(const std::vector<Solver::InstructionLocation>& solution, CubeInstruction instruction) {
    return std::any_of(solution.begin(), solution.end(),
                       [&](const auto& location) { return location.i == ToInt(instruction); });
}

}  // namespace

InstructionSet Solver::DefaultAllowed(const LevelDescription& levelDescription) {
    InstructionSet allowed = InstructionSet::Directions();
    if (levelDescription.j == 1) allowed = allowed.With(CubeInstruction::Jump);
    if (levelDescription.r == 1) allowed = allowed.With(CubeInstruction::Rewind);
    return allowed;
}

Solver::Result Solver::Solve(const LevelDescription& levelDescription, InstructionSet allowed,
                             const Options& options) {
    Result result;
    Search search(levelDescription, allowed);
    search.LimitNodes(options.nodeLimit, options.cancel);
    for (std::int32_t budget = 0; budget <= search.Choosable() && !search.GaveUp(); ++budget) {
        search.Run(budget, Goal::CountMinimal);
        if (search.Found() > 0) {
            result.solvable = true;
            result.solution = search.FirstSolution();
            result.instructions = budget;
            result.minimalSolutions = search.Found();
            break;
        }
    }
    result.nodes = search.Nodes();
    // Solutions counted before the limit was reached are still minimal, but maybe not all.
    result.gaveUp = search.GaveUp() && !result.solvable;
    result.countCutShort = search.GaveUp() && result.solvable;
    if (!options.reportNecessity || !result.solvable) return result;

    for (const CubeInstruction feature : {CubeInstruction::Jump, CubeInstruction::Rewind}) {
        bool necessary = false;
        if (Uses(result.solution, feature)) {
            std::uint64_t nodes = 0;
            bool gaveUp = false;
            necessary = !HasSolution(levelDescription, allowed.Without(feature), &nodes,
                                     options.nodeLimit, &gaveUp, options.cancel) &&
                        !gaveUp;
            result.nodes += nodes;
        }
        (feature == CubeInstruction::Jump ? result.necessary.jump : result.necessary.rewind) =
            necessary;
    }
    // A cleared run lands on every platform, so what one solution's run passes through, every
    // solution's run does.
    RunBoard placed = RunBoard::FromDescription(levelDescription, RunRules::DEFAULT_SPEED);
    for (const InstructionLocation& location : result.solution) {
        placed.SetInstruction(placed.IndexAt(location.x, location.z),
                              ToCubeInstruction(location.i));
    }
    RunState state = RunRules::Start(placed);
    PathFeatures features(placed);
    RunRules::AdvanceToEnd(placed, state, &features);
    result.necessary.teleporters = features.teleported;
    result.necessary.wood = features.sankWood;
    return result;
}

bool Solver::HasSolution(const LevelDescription& levelDescription, InstructionSet allowed,
                         std::uint64_t* nodes, std::uint64_t nodeLimit, bool* gaveUp,
                         const std::atomic<bool>* cancel) {
    Search search(levelDescription, allowed);
    search.LimitNodes(nodeLimit, cancel);
    search.Run(search.Choosable(), Goal::FindAny);
    if (nodes != nullptr) *nodes = search.Nodes();
    if (gaveUp != nullptr) *gaveUp = search.Found() == 0 && search.GaveUp();
    return search.Found() > 0;
}

LevelDescription Solver::WithSolution(const LevelDescription& levelDescription,
                                      const std::vector<InstructionLocation>& solution) {
    LevelDescription solved = levelDescription;
    for (SimpleCubeDescriptor& cube : solved.cu) {
        cube.i = ToInt(CubeInstruction::None);
        for (const InstructionLocation& location : solution) {
            if (cube.p.x == location.x && cube.p.z == location.z && cube.d == IntVector3{}) {
                cube.i = location.i;
            }
        }
    }
    return solved;
}

}  // namespace vexlo
