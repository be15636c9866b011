#include "core/board/solver.hpp"

#include <algorithm>
#include <array>
#include <bit>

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

// One bit per platform of a searched board.
class PlatformSet final {
  public:
    static constexpr std::size_t WORDS = (Solver::MAX_SEARCHED_PLATFORMS + 63) / 64;

    bool Test(std::uint32_t k) const { return (words_[k / 64] >> (k % 64)) & 1u; }
    void Set(std::uint32_t k) { words_[k / 64] |= std::uint64_t{1} << (k % 64); }
    static PlatformSet Of(const CubeMarks& marks) {
        PlatformSet set;
        for (std::size_t w = 0; w < WORDS; ++w) set.words_[w] = marks.WordAt(w);
        return set;
    }
    PlatformSet& operator|=(const PlatformSet& other) {
        for (std::size_t w = 0; w < WORDS; ++w) words_[w] |= other.words_[w];
        return *this;
    }
    friend PlatformSet operator|(PlatformSet a, const PlatformSet& b) { return a |= b; }
    friend PlatformSet operator&(PlatformSet a, const PlatformSet& b) {
        for (std::size_t w = 0; w < WORDS; ++w) a.words_[w] &= b.words_[w];
        return a;
    }
    PlatformSet operator~() const {
        PlatformSet set;
        for (std::size_t w = 0; w < WORDS; ++w) set.words_[w] = ~words_[w];
        return set;
    }
    bool Any() const {
        for (const std::uint64_t word : words_) {
            if (word != 0) return true;
        }
        return false;
    }
    // Calls `visit` with every platform in the set, in board order.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (std::size_t w = 0; w < WORDS; ++w) {
            for (std::uint64_t word = words_[w]; word != 0; word &= word - 1) {
                visit(static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(
                                                              std::countr_zero(word))));
            }
        }
    }

  private:
    std::array<std::uint64_t, WORDS> words_{};
};

// One depth-first search over the instruction choices, within a budget of placed instructions.
// The reference search checks every arrival and prunes nothing by the budget; its node count is
// the campaign's measure of search effort and must stay as it is. The full search adds a lower
// bound on the instructions still to place, checks the board only when it changed, and proves a
// board unsolvable as soon as a budget cut nothing off.
class Search final {
  public:
    Search(const LevelDescription& levelDescription, InstructionSet allowed, bool reference)
        : board_(RunBoard::FromDescription(levelDescription, RunRules::DEFAULT_SPEED)),
          decided_(board_.Size(), 0),
          jumpAllowed_(allowed.Has(CubeInstruction::Jump)),
          rewindAllowed_(allowed.Has(CubeInstruction::Rewind)),
          reference_(reference),
          gaveUp_(board_.Size() > Solver::MAX_SEARCHED_PLATFORMS) {
        for (const CubeInstruction choice : CHOICE_ORDER) {
            if (choice == CubeInstruction::None || allowed.Has(choice)) choices_.push_back(choice);
        }
        if (gaveUp_) return;
        hops_.resize(board_.Size());
        corner_.assign(board_.Size(), 0);
        queue_.reserve(board_.Size());
        for (std::uint32_t k = 0; k < board_.Size(); ++k) {
            if (board_.AcceptsInstruction(k)) ++choosable_;
            if (board_[k].falls) wood_.Set(k);
            if (board_[k].isEnd) end_.Set(k);
            if (board_[k].isStart) start_.Set(k);
            if (board_.Required().Test(k)) required_.Set(k);
            for (const Direction direction : DIRECTIONS) {
                const CellStep step = DirectionUtils::GetCellStep(direction);
                for (std::int32_t cells = 1; cells <= 2; ++cells) {
                    hops_[k][static_cast<std::size_t>(direction)][cells - 1] =
                        board_.IndexAt(board_[k].x + step.x * cells, board_[k].z + step.z * cells);
                }
            }
        }
        for (std::uint32_t k = 0; k < board_.Size(); ++k) {
            if (board_.AcceptsInstruction(k) && !PassesStraight(k)) {
                corner_[k] = 1;
                ++openCorners_;
            }
        }
    }

    // Platforms that take an instruction: no solution places more than this.
    std::int32_t Choosable() const { return choosable_; }
    // Platforms that need an instruction in every solution.
    std::int32_t Corners() const { return openCorners_; }

    void Run(std::int32_t budget, Goal goal) {
        goal_ = goal;
        if (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) gaveUp_ = true;
        if (GaveUp()) return;
        found_ = 0;
        budgetCut_ = false;
        Explore(RunRules::Start(board_), LoopDetector(), budget);
    }

    void LimitNodes(std::uint64_t limit, const std::atomic<bool>* cancel) {
        nodeLimit_ = limit;
        cancel_ = cancel;
    }
    bool GaveUp() const { return gaveUp_; }
    // The last run left out a choice for want of budget: a larger budget may find more.
    bool BudgetCut() const { return budgetCut_; }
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

    // A platform holding no instruction sends the run straight on: it can be left that way only
    // if a hop can arrive along a line that goes on to another platform. Any other platform needs
    // an instruction of its own in every solution.
    bool PassesStraight(std::uint32_t k) const {
        for (const Direction direction : DIRECTIONS) {
            const auto& ahead = hops_[k][static_cast<std::size_t>(direction)];
            const auto& behind = hops_[k][(static_cast<std::size_t>(direction) + 2) % 4];
            const bool jumpsIn = jumpAllowed_ && board_.AcceptsInstruction(behind[1]);
            if (ahead[0] != RunBoard::NO_CUBE && (behind[0] != RunBoard::NO_CUBE || jumpsIn)) {
                return true;
            }
        }
        return false;
    }

    void Explore(RunState state, LoopDetector detector, std::int32_t budget) {
        // The full search checks the board when an arrival changed it, and before a choice.
        bool checked = reference_;
        while (state.IsRunning()) {
            const std::uint32_t next = board_.IndexAt(state.destX, state.destZ);
            if (next != RunBoard::NO_CUBE && !decided_[next] && board_.AcceptsInstruction(next) &&
                !Sunk(state, next)) {
                if (!checked && !EverythingLeftIsReachable(state)) return;
                Branch(state, detector, budget, next);
                return;
            }
            const std::size_t marked = reference_ ? 0 : state.stepped.Count();
            RunRules::AdvanceToNextArrival(board_, state);
            if (!state.IsRunning()) break;
            if (detector.Check(state)) return;
            checked = reference_ || state.stepped.Count() != marked;
            if (checked && !EverythingLeftIsReachable(state)) return;
        }
        if (state.outcome == RunOutcome::Cleared) Record();
    }

    // Tries each instruction on the platform the run is about to land on for the first time.
    void Branch(const RunState& state, const LoopDetector& detector, std::int32_t budget,
                std::uint32_t index) {
        decided_[index] = 1;
        openCorners_ -= corner_[index];
        for (const CubeInstruction choice : choices_) {
            const bool placed = choice != CubeInstruction::None;
            if (reference_ && placed && budget == 0) break;
            if (!LeadsOntoAPlatform(state, index, choice)) continue;
            const std::int32_t left = budget - (placed ? 1 : 0);
            if (left < 0 || (!reference_ && openCorners_ > left)) {
                budgetCut_ = true;
                if (placed) break;
                continue;
            }
            if (!TakeNode()) break;
            board_.SetInstruction(index, choice);
            Explore(state, detector, left);
            if (Stopped()) break;
        }
        board_.SetInstruction(index, CubeInstruction::None);
        openCorners_ += corner_[index];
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
        const std::uint32_t target =
            hops_[index][static_cast<std::size_t>(heading)][static_cast<std::size_t>(cells - 1)];
        return target != RunBoard::NO_CUBE && !Sunk(state, target);
    }

    // Every platform still to visit, and the end, can still be reached from the platform the
    // tobble is hopping to, over hops the placed instructions allow (and any the undecided
    // platforms might); a rewind may restart from any platform on the way that is not wooden.
    bool EverythingLeftIsReachable(const RunState& state) {
        const std::uint32_t next = board_.IndexAt(state.destX, state.destZ);
        if (next == RunBoard::NO_CUBE) return true;
        const PlatformSet stepped = PlatformSet::Of(state.stepped);
        const PlatformSet sunk = stepped & wood_;
        PlatformSet reached;
        PlatformSet placed;  // put there by a teleport
        PlatformSet restarted;
        queue_.clear();
        const auto reach = [&](std::uint32_t index) {
            if (index == RunBoard::NO_CUBE || reached.Test(index) || sunk.Test(index)) return;
            reached.Set(index);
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
            if (restarted.Test(from) || board_[from].falls || board_[from].isEnd) return;
            restarted.Set(from);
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
                    placed.Set(from);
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
            (reached | placed | stepped | start_).ForEach(restartFrom);
            if (queue_.size() == processed) break;
        }
        const PlatformSet pending = end_ | (required_ & ~stepped);
        return !(pending & ~(reached | placed)).Any();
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
    std::vector<std::int32_t> corner_;  // 1: needs an instruction in every solution
    PlatformSet wood_;
    PlatformSet end_;
    PlatformSet start_;
    PlatformSet required_;
    std::vector<std::uint32_t> queue_;
    bool jumpAllowed_;
    bool rewindAllowed_;
    bool reference_;
    std::int32_t choosable_ = 0;
    std::int32_t openCorners_ = 0;  // undecided platforms that need an instruction
    Goal goal_ = Goal::CountMinimal;
    std::int32_t found_ = 0;
    bool budgetCut_ = false;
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

namespace {

bool FindsAny(const LevelDescription& levelDescription, InstructionSet allowed,
              const Solver::Options& options, std::uint64_t* nodes, bool* gaveUp) {
    Search search(levelDescription, allowed, options.referenceSearch);
    search.LimitNodes(options.nodeLimit, options.cancel);
    search.Run(search.Choosable(), Goal::FindAny);
    if (nodes != nullptr) *nodes = search.Nodes();
    if (gaveUp != nullptr) *gaveUp = search.Found() == 0 && search.GaveUp();
    return search.Found() > 0;
}

}  // namespace

Solver::Result Solver::Solve(const LevelDescription& levelDescription, InstructionSet allowed,
                             const Options& options) {
    Result result;
    Search search(levelDescription, allowed, options.referenceSearch);
    search.LimitNodes(options.nodeLimit, options.cancel);
    const Goal goal = options.countMinimalSolutions ? Goal::CountMinimal : Goal::FindAny;
    // No solution places fewer instructions than the platforms that need one.
    const std::int32_t first = options.referenceSearch ? 0 : search.Corners();
    for (std::int32_t budget = first; budget <= search.Choosable() && !search.GaveUp(); ++budget) {
        search.Run(budget, goal);
        if (search.Found() > 0) {
            result.solvable = true;
            result.solution = search.FirstSolution();
            result.instructions = budget;
            result.minimalSolutions = search.Found();
            break;
        }
        // A search that the budget never cut short was the whole search: larger budgets find
        // nothing either.
        if (!options.referenceSearch && !search.BudgetCut()) break;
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
            necessary =
                !FindsAny(levelDescription, allowed.Without(feature), options, &nodes, &gaveUp) &&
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
    return FindsAny(levelDescription, allowed, {.nodeLimit = nodeLimit, .cancel = cancel}, nodes,
                    gaveUp);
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
