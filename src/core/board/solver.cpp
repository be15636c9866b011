#include "core/board/solver.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <mutex>
#include <span>
#include <thread>
#include <utility>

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

// One bit per platform of a searched board of up to 64 WORDS platforms.
template <std::size_t WORDS>
class PlatformSet final {
  public:
    bool Test(std::uint32_t k) const { return (words_[k / 64] >> (k % 64)) & 1u; }
    void Set(std::uint32_t k) { words_[k / 64] |= std::uint64_t{1} << (k % 64); }
    void Reset(std::uint32_t k) { words_[k / 64] &= ~(std::uint64_t{1} << (k % 64)); }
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
    friend bool operator==(const PlatformSet&, const PlatformSet&) = default;
    bool Any() const {
        for (const std::uint64_t word : words_) {
            if (word != 0) return true;
        }
        return false;
    }
    // Takes the first platform out of a set that is not empty.
    std::uint32_t PopFirst() {
        std::size_t w = 0;
        while (words_[w] == 0) ++w;
        const auto bit = static_cast<std::uint32_t>(std::countr_zero(words_[w]));
        words_[w] &= words_[w] - 1;
        return static_cast<std::uint32_t>(w * 64) + bit;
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

// Choices after which the search found nothing: with the budget never cutting it short they are
// dead for every budget, so a later, larger budget skips them; cut short, they are dead for every
// budget up to the one they had left, so a later, smaller budget skips them. A search node is
// named by the instructions chosen so far, as two independent 64-bit exclusive-ors of one random
// key per platform and instruction; both must match.
class DeadEnds final {
  public:
    static constexpr std::size_t CAPACITY = std::size_t{1} << 18;
    // Subtrees of fewer choices are not kept: dead for every budget, or only up to a budget
    // (those are many more, and each is of use to fewer budgets).
    static constexpr std::uint64_t SMALLEST_KEPT = 4;
    static constexpr std::uint64_t SMALLEST_KEPT_CUT = 16;
    // The budget left of a choice dead whatever the budget.
    static constexpr std::int32_t EVERY_BUDGET = INT32_MAX;

    struct Key {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
    };

    explicit DeadEnds(std::uint32_t platforms) : keys_(platforms * CHOICES) {
        std::uint64_t seed = 0x9E3779B97F4A7C15u;
        for (Key& key : keys_) {
            key.a = Mix(seed);
            key.b = Mix(seed);
        }
    }

    Key With(Key key, std::uint32_t platform, CubeInstruction choice) const {
        const Key& add = keys_[platform * CHOICES + static_cast<std::uint32_t>(choice)];
        return {key.a ^ add.a, key.b ^ add.b};
    }

    // The largest budget left with which the choices were found dead, or -1.
    std::int32_t DeadUpTo(Key key) const {
        if (slots_.empty() || !InFilter(key)) return -1;
        const Slot& slot = slots_[Find(key)];
        return slot.a == 0 ? -1 : slot.left;
    }

    // Fetches what a lookup of the choices on `platform` will read.
    void PrefetchChoices(Key key, std::uint32_t platform) const {
        if (slots_.empty()) return;
        for (std::uint32_t choice = 0; choice < CHOICES; ++choice) {
            const Key& add = keys_[platform * CHOICES + choice];
            __builtin_prefetch(&filter_[((key.b ^ add.b) & (FILTER_BITS - 1)) / 64]);
            __builtin_prefetch(&slots_[(key.a ^ add.a) & (CAPACITY - 1)]);
        }
    }

    // The store waits in a short queue while its slot is fetched. No lookup misses it there:
    // a run of the search meets each set of choices once, and `Flush` ends every run.
    void Add(Key key, std::int32_t left) {
        if (key.a == 0) return;
        if (slots_.empty()) {
            slots_.resize(CAPACITY);
            filter_.resize(FILTER_BITS / 64);
        }
        __builtin_prefetch(&slots_[key.a & (CAPACITY - 1)], 1);
        __builtin_prefetch(&filter_[(key.b & (FILTER_BITS - 1)) / 64], 1);
        Waiting& slot = waiting_[waitingNext_];
        if (waitingCount_ == WAITING) {
            Store(slot.key, slot.left);
        } else {
            ++waitingCount_;
        }
        slot = {key, left};
        waitingNext_ = (waitingNext_ + 1) % WAITING;
    }

    // Stores every waiting dead end, oldest first.
    void Flush() {
        for (std::size_t k = WAITING - waitingCount_; k < WAITING; ++k) {
            const Waiting& slot = waiting_[(waitingNext_ + k) % WAITING];
            Store(slot.key, slot.left);
        }
        waitingCount_ = 0;
    }

  private:
    // A key as its first half and the high bits of its second (the low bits pick the filter's
    // bit): 96 bits, small enough for the table to share the cache with a second search.
    struct Slot {
        std::uint64_t a = 0;  // 0: empty
        std::uint32_t b = 0;
        std::int32_t left = 0;
    };
    static std::uint32_t High(Key key) { return static_cast<std::uint32_t>(key.b >> 32); }
    static constexpr std::uint32_t CHOICES = 7;

    void Store(Key key, std::int32_t left) {
        Slot& slot = slots_[Find(key)];
        if (slot.a != 0) {
            slot.left = std::max(slot.left, left);
            return;
        }
        // Kept well below full, so that a lookup always meets an empty slot soon.
        if (count_ >= CAPACITY / 4 * 3) return;
        filter_[(key.b & (FILTER_BITS - 1)) / 64] |= std::uint64_t{1} << (key.b % 64);
        slot = {key.a, High(key), left};
        ++count_;
    }

    struct Waiting {
        Key key;
        std::int32_t left = 0;
    };
    // Enough stores for the slot of the oldest to have arrived from memory.
    static constexpr std::size_t WAITING = 16;

    // The key's slot, or the empty one where it would go.
    std::size_t Find(Key key) const {
        std::size_t at = key.a & (CAPACITY - 1);
        while (slots_[at].a != 0 && (slots_[at].a != key.a || slots_[at].b != High(key))) {
            at = (at + 1) & (CAPACITY - 1);
        }
        return at;
    }
    // A bit per key, small enough to stay in the cache: most lookups end there.
    static constexpr std::size_t FILTER_BITS = std::size_t{1} << 20;

    bool InFilter(Key key) const {
        return (filter_[(key.b & (FILTER_BITS - 1)) / 64] >> (key.b % 64)) & 1u;
    }

    // splitmix64.
    static std::uint64_t Mix(std::uint64_t& state) {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    std::vector<Key> keys_;
    std::vector<Slot> slots_;
    std::vector<std::uint64_t> filter_;
    std::size_t count_ = 0;
    std::array<Waiting, WAITING> waiting_{};
    std::size_t waitingNext_ = 0;
    std::size_t waitingCount_ = 0;
};

// One depth-first search over the instruction choices, within a budget of placed instructions.
// The reference search checks every arrival and prunes nothing by the budget; its node count is
// the campaign's measure of search effort and must stay as it is. The full search checks the
// board once before each choice, bounds the instructions still to place from below, skips
// choices that fail one hop later or that no minimal solution makes, and skips choices that an
// earlier budget found dead; its answers are the reference's.
template <std::size_t WORDS>
class Search final {
  public:
    using PlatformSet = vexlo::PlatformSet<WORDS>;

    Search(RunBoard board, InstructionSet allowed, bool reference)
        : board_(std::move(board)),
          jumpAllowed_(allowed.Has(CubeInstruction::Jump)),
          rewindAllowed_(allowed.Has(CubeInstruction::Rewind)),
          reference_(reference),
          allowed_(allowed),
          deadEnds_(board_.Size() > Solver::MAX_SEARCHED_PLATFORMS ? 0 : board_.Size()),
          gaveUp_(board_.Size() > Solver::MAX_SEARCHED_PLATFORMS) {
        OrderChoices(CHOICE_ORDER);
        if (gaveUp_) return;
        frames_.resize(board_.Size() + 1);
        hops_.resize(board_.Size());
        lookedAtBy_.resize(board_.Size());
        for (std::uint32_t k = 0; k < board_.Size(); ++k) {
            if (board_.AcceptsInstruction(k)) {
                ++choosable_;
                undecided_.Set(k);
            }
            if (board_[k].falls) wood_.Set(k);
            if (board_[k].isEnd) end_.Set(k);
            if (board_[k].isStart) start_.Set(k);
            if (board_[k].IsTeleport()) teleports_.Set(k);
            if (board_.Required().Test(k)) required_.Set(k);
            for (const Direction direction : DIRECTIONS) {
                const CellStep step = DirectionUtils::GetCellStep(direction);
                Hops& hops = hops_[k];
                for (std::int32_t cells = 1; cells <= 2; ++cells) {
                    const std::uint32_t target =
                        board_.IndexAt(board_[k].x + step.x * cells, board_[k].z + step.z * cells);
                    hops.cells[static_cast<std::size_t>(direction)][cells - 1] = target;
                    if (target == RunBoard::NO_CUBE) continue;
                    (cells == 1 ? hops.any : hops.jumps).Set(target);
                    if (cells == 1) hops.toward[static_cast<std::size_t>(direction)].Set(target);
                }
            }
        }
        targets_.resize(board_.Size());
        for (std::uint32_t k = 0; k < board_.Size(); ++k) Place(k, CubeInstruction::None);
        for (std::uint32_t k = 0; k < board_.Size(); ++k) {
            for (const auto& line : hops_[k].cells) {
                for (const std::uint32_t cell : line) {
                    if (cell != RunBoard::NO_CUBE) lookedAtBy_[cell].Set(k);
                }
            }
            if (board_.AcceptsInstruction(k) && !PassesStraight(k, PlatformSet())) {
                corners_.Set(k);
                ++openCorners_;
            }
        }
    }

    // The order in which later branches try the allowed choices (the reference search keeps the
    // one it starts with).
    void OrderChoices(std::span<const CubeInstruction> order) {
        choices_.clear();
        for (const CubeInstruction choice : order) {
            if (choice == CubeInstruction::None || allowed_.Has(choice)) choices_.push_back(choice);
        }
    }

    // Platforms that take an instruction: no solution places more than this.
    std::int32_t Choosable() const { return choosable_; }
    // Platforms that need an instruction in every solution.
    std::int32_t Corners() const { return openCorners_; }

    void Run(std::int32_t budget, Goal goal) {
        goal_ = goal;
        if ((cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) ||
            (partsStop_ != nullptr && partsStop_->load(std::memory_order_relaxed))) {
            gaveUp_ = true;
        }
        if (GaveUp()) return;
        found_ = 0;
        budgetCut_ = false;
        passStopped_ = false;
        runBudget_ = budget;
        Frame& root = frames_[0];
        root.state = RunRules::Start(board_);
        root.detector.Reset();
        Explore(root.state, root.detector, budget, PlatformSet());
        deadEnds_.Flush();
    }

    void LimitNodes(std::uint64_t limit, const std::atomic<bool>* cancel,
                    const std::atomic<bool>* partsStop = nullptr) {
        nodeLimit_ = limit;
        cancel_ = cancel;
        partsStop_ = partsStop;
    }
    // Searches only the choices of one of `parts` shares of the tree (the share of a subtree is
    // drawn from its first few choices): the parts together search exactly the whole tree.
    void SearchPart(std::uint32_t part, std::uint32_t parts) {
        part_ = part;
        parts_ = parts;
    }
    bool GaveUp() const { return gaveUp_; }
    // The last run left out a choice for want of budget: a larger budget may find more.
    bool BudgetCut() const { return budgetCut_; }
    // Stops the next runs once the search has tried this many choices in all (0: no stop),
    // without giving up.
    void StopRunsAt(std::uint64_t nodes) { passLimit_ = nodes; }
    // Stops a run, without giving up, once `shortest` (when not -1) is at most the run's budget:
    // another part of a split search has a solution the run cannot beat.
    void StopRunsBeaten(const std::atomic<std::int32_t>* shortest) { shortestKnown_ = shortest; }
    bool RunStopped() const { return passStopped_; }
    std::int32_t Found() const { return found_; }
    std::uint64_t Nodes() const { return nodes_; }
    const std::vector<Solver::InstructionLocation>& FirstSolution() const { return first_; }

  private:
    bool Stopped() const {
        if (GaveUp() || passStopped_) return true;
        return goal_ == Goal::FindAny ? found_ > 0 : found_ >= Solver::MAX_COUNTED_SOLUTIONS;
    }

    bool Sunk(const RunState& state, std::uint32_t index) const {
        return RunRules::IsSunk(board_, state, index);
    }

    // A platform holding no instruction sends the run straight on: it can be left that way only
    // if a hop can arrive along a line that goes on to another platform. Any other platform needs
    // an instruction of its own in every solution.
    // Sunk wood is neither landed on nor hopped from again, and no hop leaves the end.
    bool PassesStraight(std::uint32_t k, const PlatformSet& sunk) const {
        const auto usable = [&](std::uint32_t index) {
            return index != RunBoard::NO_CUBE && !sunk.Test(index);
        };
        for (const Direction direction : DIRECTIONS) {
            const auto& ahead = hops_[k].cells[static_cast<std::size_t>(direction)];
            const auto& behind = hops_[k].cells[(static_cast<std::size_t>(direction) + 2) % 4];
            const bool hopsIn = usable(behind[0]) && !board_[behind[0]].isEnd;
            const bool jumpsIn =
                jumpAllowed_ && board_.AcceptsInstruction(behind[1]) && !sunk.Test(behind[1]);
            if (usable(ahead[0]) && (hopsIn || jumpsIn)) return true;
        }
        return false;
    }

    // Undecided platforms that need an instruction, now that some wood has sunk. The platform
    // the run is hopping onto is being entered already, maybe from wood that has just sunk: it
    // needs one exactly when going straight on from it would fall. Only platforms that look at
    // sunk wood can have become corners.
    std::int32_t CornersLeft(const RunState& state) const {
        const PlatformSet sunk = PlatformSet::Of(state.stepped) & wood_;
        if (!sunk.Any()) return openCorners_;
        const std::uint32_t next = board_.IndexAt(state.destX, state.destZ);
        std::int32_t corners = openCorners_;
        PlatformSet nearSunk;
        sunk.ForEach([&](std::uint32_t k) { nearSunk |= lookedAtBy_[k]; });
        PlatformSet candidates = nearSunk & undecided_ & ~corners_;
        if (next != RunBoard::NO_CUBE && undecided_.Test(next)) {
            candidates.Reset(next);
            if (corners_.Test(next)) --corners;
            const std::uint32_t ahead =
                hops_[next].cells[static_cast<std::size_t>(state.heading)][0];
            if (ahead == RunBoard::NO_CUBE || sunk.Test(ahead)) ++corners;
        }
        candidates.ForEach([&](std::uint32_t k) {
            if (!PassesStraight(k, sunk)) ++corners;
        });
        return corners;
    }

    // Whether the run from here may still clear the board within the budget, with every
    // promised platform landed on again.
    bool Promising(const RunState& state, std::int32_t budget, const PlatformSet& promised) {
        if (!EverythingLeftIsReachable(state, promised)) return false;
        // The finer test costs more than the coarse one: it runs only near the root of the
        // search, where a proof saves the most.
        if (decidedCount_ <= HEADING_TEST_DEPTH &&
            !EverythingLeftIsReachableByHeading(state, promised)) {
            return false;
        }
        if (reference_ || openCorners_ == 0 || CornersLeft(state) <= budget) return true;
        budgetCut_ = true;
        return false;
    }

    // `promised`: stone platforms turned to the heading the run had when it first landed there.
    // Until a later landing with another heading obeys the turn, the run plays as with no
    // instruction there, one instruction cheaper; a run in which that landing can no longer
    // come belongs to no minimal solution.
    // `state` and `detector` are the frame's own: the run goes on in them.
    void Explore(RunState& state, LoopDetector& detector, std::int32_t budget,
                 PlatformSet promised) {
        while (state.IsRunning()) {
            const std::uint32_t next = NextLanding(state);
            if (next != RunBoard::NO_CUBE && undecided_.Test(next) && !Sunk(state, next)) {
                // What the run can still reach only shrinks as it goes, so the full search
                // checks once, before the choice: a check that fails on the way fails here too.
                if (!reference_) deadEnds_.PrefetchChoices(key_, next);
                if (!reference_ && !Promising(state, budget, promised)) return;
                Branch(state, detector, budget, next, promised);
                return;
            }
            const Direction heading = state.heading;
            const RunEvent landing = RunRules::AdvanceToNextArrival(board_, state);
            if (landing.cube != RunBoard::NO_CUBE && promised.Test(landing.cube) &&
                DirectionUtils::FromInstruction(board_[landing.cube].instruction) != heading) {
                promised.Reset(landing.cube);
            }
            if (!state.IsRunning()) break;
            if (detector.Check(state)) return;
            if (reference_ && !EverythingLeftIsReachable(state)) return;
        }
        if (state.outcome == RunOutcome::Cleared && !promised.Any()) Record();
    }

    // The platform the hop under way lands on: the run hops from the last point of its path.
    std::uint32_t NextLanding(const RunState& state) const {
        const std::uint32_t from = state.path.back();
        if (from == RunBoard::NO_CUBE || state.hopCells < 1 || state.hopCells > 2) {
            return board_.IndexAt(state.destX, state.destZ);
        }
        return hops_[from].cells[static_cast<std::size_t>(state.heading)][state.hopCells - 1u];
    }

    // Tries each instruction on the platform the run is about to land on for the first time.
    void Branch(const RunState& state, const LoopDetector& detector, std::int32_t budget,
                std::uint32_t index, const PlatformSet& promised) {
        undecided_.Reset(index);
        ++decidedCount_;
        if (corners_.Test(index)) --openCorners_;
        for (const CubeInstruction choice : choices_) {
            const bool placed = choice != CubeInstruction::None;
            if (reference_ && placed && budget == 0) break;
            if (!LeadsOntoAPlatform(state, index, choice)) continue;
            if (!reference_ && FailsOneHopLater(state, index, choice)) continue;
            // Wood is landed on once, so a turn to the heading the run already has is never
            // obeyed: no minimal solution holds it.
            const bool straight = DirectionUtils::FromInstruction(choice) == state.heading;
            if (!reference_ && straight && board_[index].falls) continue;
            PlatformSet promises = promised;
            if (!reference_ && straight) promises.Set(index);
            const std::int32_t left = budget - (placed ? 1 : 0);
            if (left < 0 || (!reference_ && openCorners_ > left)) {
                budgetCut_ = true;
                if (placed) break;
                continue;
            }
            const DeadEnds::Key key = deadEnds_.With(key_, index, choice);
            if (!reference_) {
                const std::int32_t deadUpTo = deadEnds_.DeadUpTo(key);
                if (deadUpTo >= left) {
                    // Dead for a larger budget only if no budget ever cut it short.
                    if (deadUpTo != DeadEnds::EVERY_BUDGET) budgetCut_ = true;
                    continue;
                }
            }
            if (parts_ > 1 && decidedCount_ == SPLIT_DEPTH && PartOf(key) != part_) continue;
            if (!TakeNode()) break;
            Place(index, choice);
            const DeadEnds::Key parent = key_;
            const bool cutBefore = budgetCut_;
            const std::int32_t foundBefore = found_;
            const std::uint64_t nodesBefore = nodes_;
            key_ = key;
            budgetCut_ = false;
            // Assigned, not constructed: the frame's path keeps its memory from branch to branch.
            Frame& child = frames_[static_cast<std::size_t>(decidedCount_)];
            child.state = state;
            child.detector = detector;
            Explore(child.state, child.detector, left, promises);
            // Small dead subtrees are cheaper to search again than to look up.
            if (!reference_ && found_ == foundBefore && !gaveUp_ && !passStopped_ &&
                nodes_ - nodesBefore >=
                    (budgetCut_ ? DeadEnds::SMALLEST_KEPT_CUT : DeadEnds::SMALLEST_KEPT)) {
                deadEnds_.Add(key, budgetCut_ ? left : DeadEnds::EVERY_BUDGET);
            }
            key_ = parent;
            budgetCut_ = budgetCut_ || cutBefore;
            if (Stopped()) break;
        }
        undecided_.Set(index);
        Place(index, CubeInstruction::None);
        if (corners_.Test(index)) ++openCorners_;
        --decidedCount_;
    }

    // Puts the instruction on the platform, and what a hop from there may reach.
    void Place(std::uint32_t k, CubeInstruction instruction) {
        board_.SetInstruction(k, instruction);
        const Hops& hops = hops_[k];
        bool rewinds = false;
        PlatformSet& targets = targets_[k];
        if (!board_.AcceptsInstruction(k)) {
            targets = hops.any;
        } else if (undecided_.Test(k)) {
            targets = jumpAllowed_ ? hops.any | hops.jumps : hops.any;
            rewinds = rewindAllowed_;
        } else if (instruction == CubeInstruction::None) {
            targets = hops.any;
        } else if (instruction == CubeInstruction::Jump) {
            targets = hops.jumps;
        } else if (instruction == CubeInstruction::Rewind) {
            targets = PlatformSet();
            rewinds = true;
        } else {
            const Direction turn = *DirectionUtils::FromInstruction(instruction);
            targets = hops.toward[static_cast<std::size_t>(turn)];
        }
        if (rewinds) {
            mayRewind_.Set(k);
        } else {
            mayRewind_.Reset(k);
        }
    }

    bool Beaten() const {
        if (shortestKnown_ == nullptr) return false;
        const std::int32_t shortest = shortestKnown_->load(std::memory_order_relaxed);
        return shortest >= 0 && shortest <= runBudget_;
    }

    // The part of the tree a choice at the splitting depth belongs to, by its random key.
    std::uint32_t PartOf(const DeadEnds::Key& key) const {
        return static_cast<std::uint32_t>((key.a >> 32) % parts_);
    }

    // Counts one more choice, or gives up when the limit or a cancel forbids it.
    bool TakeNode() {
        if ((passLimit_ != 0 && nodes_ >= passLimit_) || Beaten()) {
            passStopped_ = true;
            return false;
        }
        if ((nodeLimit_ != 0 && nodes_ >= nodeLimit_) ||
            (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) ||
            (partsStop_ != nullptr && partsStop_->load(std::memory_order_relaxed))) {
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
            hops_[index].cells[static_cast<std::size_t>(heading)][static_cast<std::size_t>(cells - 1)];
        return target != RunBoard::NO_CUBE && !Sunk(state, target);
    }

    // A choice that leads onto a platform but fails right there: a rewind back onto sunk wood
    // or into the water, a hop onto the end with platforms left, a teleport onto a sunk partner
    // or on into the water.
    bool FailsOneHopLater(const RunState& state, std::uint32_t index,
                          CubeInstruction choice) const {
        // Sunk once the run has landed on `index`.
        PlatformSet sunk = PlatformSet::Of(state.stepped);
        sunk.Set(index);
        sunk = sunk & wood_;
        const auto fallsAt = [&](std::uint32_t k) { return k == RunBoard::NO_CUBE || sunk.Test(k); };
        const auto h = static_cast<std::size_t>(state.heading);
        if (choice == CubeInstruction::Rewind) {
            const std::uint32_t landing = state.path[state.path.size() - 3];
            return fallsAt(landing) || fallsAt(hops_[landing].cells[h][0]);
        }
        const auto turn = DirectionUtils::FromInstruction(choice);
        const std::size_t heading = turn ? static_cast<std::size_t>(*turn) : h;
        const std::uint32_t target =
            hops_[index].cells[heading][choice == CubeInstruction::Jump ? 1 : 0];
        const RunBoard::Platform& landed = board_[target];
        if (landed.isEnd) {
            PlatformSet left = required_ & ~PlatformSet::Of(state.stepped);
            left.Reset(index);
            return left.Any();
        }
        if (landed.IsTeleport()) {
            return fallsAt(landed.partner) || fallsAt(hops_[landed.partner].cells[heading][0]);
        }
        return false;
    }

    // Every platform still to visit, and the end, can still be reached from the platform the
    // tobble is hopping to, over hops the placed instructions allow (and any the undecided
    // platforms might); once some platform may rewind, a rewind may restart from any platform
    // on the way that is not wooden. The platforms reached are a least fixed point, found a set
    // of platforms at a time.
    // `landings`: platforms that must be landed on too. The search stops as soon as everything
    // needed is reached.
    bool EverythingLeftIsReachable(const RunState& state,
                                   const PlatformSet& landings = PlatformSet()) const {
        const std::uint32_t next = board_.IndexAt(state.destX, state.destZ);
        if (next == RunBoard::NO_CUBE) return true;
        const PlatformSet stepped = PlatformSet::Of(state.stepped);
        const PlatformSet open = ~(stepped & wood_);
        const PlatformSet pending = end_ | (required_ & ~stepped);
        PlatformSet missing = pending | landings;
        PlatformSet reached;
        PlatformSet placed;  // put there by a teleport
        PlatformSet frontier;
        if (open.Test(next)) frontier.Set(next);
        reached = frontier;
        missing = missing & ~reached;
        bool rewinds = false;
        bool restarting = false;
        const PlatformSet restartable = ~(wood_ | end_);
        for (;;) {
            while (frontier.Any()) {
                const std::uint32_t landed = frontier.PopFirst();
                if (end_.Test(landed)) continue;
                // A teleporter places the tobble on its partner, which it hops on from; the
                // partner is not landed on, so landing there later is still a way to go.
                std::uint32_t from = landed;
                if (teleports_.Test(landed)) {
                    from = board_[landed].partner;
                    placed.Set(from);
                }
                PlatformSet targets = targets_[from];
                rewinds = rewinds || mayRewind_.Test(from);
                if (restarting) {
                    if (restartable.Test(landed)) targets |= hops_[landed].any;
                    if (restartable.Test(from)) targets |= hops_[from].any;
                }
                const PlatformSet fresh = targets & open & ~reached;
                reached |= fresh;
                frontier |= fresh;
                // A teleport's partner counts as visited, never as landed on; the platforms to
                // land on take instructions, so they are never partners.
                missing = missing & ~(fresh | placed);
                if (!missing.Any()) return true;
            }
            if (!rewinds || restarting) break;
            // The first rewind seen may go back to any platform already on the path.
            restarting = true;
            PlatformSet targets;
            ((reached | placed | stepped | start_) & restartable).ForEach([&](std::uint32_t k) {
                targets |= hops_[k].any;
            });
            const PlatformSet fresh = targets & open & ~reached;
            reached |= fresh;
            missing = missing & ~fresh;
            if (!missing.Any()) return true;
            // What was looked at before has had its restarts above; only the new needs a look.
            frontier = fresh;
        }
        return !(pending & ~(reached | placed)).Any() && !(landings & ~reached).Any();
    }

    // The same question asked of (platform, heading) pairs: a platform without an instruction
    // sends the run straight on, a jump keeps the heading, a teleport hops on from the partner
    // in the heading it came with, and a rewind hops on from an earlier platform of the path in
    // the heading it had on the rewind platform. Dense boards of wood that only the straight
    // line or the heading can leave are proven hopeless here and not by the test above.
    bool EverythingLeftIsReachableByHeading(const RunState& state,
                                            const PlatformSet& landings) const {
        const std::uint32_t next = board_.IndexAt(state.destX, state.destZ);
        if (next == RunBoard::NO_CUBE) return true;
        const PlatformSet stepped = PlatformSet::Of(state.stepped);
        const PlatformSet open = ~(stepped & wood_);
        const PlatformSet pending = end_ | (required_ & ~stepped);
        const PlatformSet restartable = ~(wood_ | end_);
        std::array<PlatformSet, 4> seen;
        std::array<PlatformSet, 4> frontier;
        PlatformSet landed;
        PlatformSet placed;  // put there by a teleport
        unsigned rewindHeadings = 0;
        const auto arrive = [&](std::uint32_t k, std::size_t h) {
            if (k == RunBoard::NO_CUBE || !open.Test(k) || seen[h].Test(k)) return;
            seen[h].Set(k);
            frontier[h].Set(k);
            landed.Set(k);
        };
        arrive(next, static_cast<std::size_t>(state.heading));
        for (bool going = true; going;) {
            for (std::size_t h = 0; h < 4; ++h) {
                while (frontier[h].Any()) {
                    const std::uint32_t k = frontier[h].PopFirst();
                    const RunBoard::Platform& platform = board_[k];
                    const auto& cells = hops_[k].cells;
                    if (platform.isEnd) continue;
                    if (platform.IsTeleport()) {
                        placed.Set(platform.partner);
                        arrive(hops_[platform.partner].cells[h][0], h);
                    } else if (platform.isStart) {
                        arrive(cells[h][0], h);
                    } else if (undecided_.Test(k)) {
                        for (std::size_t d = 0; d < 4; ++d) arrive(cells[d][0], d);
                        if (jumpAllowed_) arrive(cells[h][1], h);
                        if (rewindAllowed_) rewindHeadings |= 1u << h;
                    } else if (platform.instruction == CubeInstruction::None) {
                        arrive(cells[h][0], h);
                    } else if (platform.instruction == CubeInstruction::Jump) {
                        arrive(cells[h][1], h);
                    } else if (platform.instruction == CubeInstruction::Rewind) {
                        rewindHeadings |= 1u << h;
                    } else {
                        const auto d = static_cast<std::size_t>(
                            *DirectionUtils::FromInstruction(platform.instruction));
                        arrive(cells[d][0], d);
                    }
                }
            }
            // A rewind lands on a platform of the path, which is neither sunk wood nor the end.
            const PlatformSet sources = (stepped | start_ | landed | placed) & restartable;
            for (std::size_t h = 0; h < 4; ++h) {
                if ((rewindHeadings >> h & 1u) == 0) continue;
                sources.ForEach([&](std::uint32_t k) { arrive(hops_[k].cells[h][0], h); });
            }
            going = false;
            for (const PlatformSet& set : frontier) going = going || set.Any();
        }
        return !(pending & ~(landed | placed)).Any() && !(landings & ~landed).Any();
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
    std::int32_t decidedCount_ = 0;
    static constexpr std::int32_t HEADING_TEST_DEPTH = 3;
    std::vector<CubeInstruction> choices_;
    // The run of each depth of the search, reused by every branch at that depth.
    struct Frame {
        RunState state;
        LoopDetector detector;
    };
    std::vector<Frame> frames_;
    // Where hops from a platform land.
    struct Hops {
        // The platform a hop of one or two cells in each direction lands on.
        std::array<std::array<std::uint32_t, 2>, 4> cells;
        PlatformSet any;  // one cell in any direction
        PlatformSet jumps;  // two cells in any direction
        std::array<PlatformSet, 4> toward;  // one cell in each direction
    };
    std::vector<Hops> hops_;
    // Where a hop from each platform may land as its instruction stands (anywhere a choice could
    // send it while it is undecided), and the platforms that rewind or may.
    std::vector<PlatformSet> targets_;
    PlatformSet mayRewind_;
    PlatformSet teleports_;
    PlatformSet corners_;    // platforms that need an instruction in every solution
    PlatformSet undecided_;  // platforms that take an instruction, not yet chosen
    // The platforms whose test of passing straight (PassesStraight) reads each platform.
    std::vector<PlatformSet> lookedAtBy_;
    PlatformSet wood_;
    PlatformSet end_;
    PlatformSet start_;
    PlatformSet required_;
    bool jumpAllowed_;
    bool rewindAllowed_;
    bool reference_;
    InstructionSet allowed_;
    DeadEnds deadEnds_;
    DeadEnds::Key key_;  // the choices made so far
    std::int32_t choosable_ = 0;
    std::int32_t openCorners_ = 0;  // undecided platforms that need an instruction
    Goal goal_ = Goal::CountMinimal;
    std::int32_t found_ = 0;
    bool budgetCut_ = false;
    std::uint64_t nodes_ = 0;
    std::uint64_t nodeLimit_ = 0;
    const std::atomic<bool>* cancel_ = nullptr;
    const std::atomic<bool>* partsStop_ = nullptr;  // another part gave up: this one's work is moot
    bool gaveUp_ = false;
    // The choice that makes this many decisions picks the part of the tree a subtree is in: deep
    // enough for shares of about the same size, shallow enough that little is searched twice.
    static constexpr std::int32_t SPLIT_DEPTH = 6;
    std::uint32_t part_ = 0;
    std::uint32_t parts_ = 1;
    std::uint64_t passLimit_ = 0;
    const std::atomic<std::int32_t>* shortestKnown_ = nullptr;
    std::int32_t runBudget_ = 0;
    bool passStopped_ = false;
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

// Runs `body` with a search sized for the board: boards of up to 64 platforms, as every board the
// editor allows, fit their sets of platforms in one word.
template <typename Body>
auto WithSearch(RunBoard board, InstructionSet allowed, bool reference, Body&& body) {
    if (board.Size() <= 64) {
        Search<1> search(std::move(board), allowed, reference);
        return body(search);
    }
    Search<(Solver::MAX_SEARCHED_PLATFORMS + 63) / 64> search(std::move(board), allowed, reference);
    return body(search);
}

template <typename Body>
auto WithSearch(const LevelDescription& levelDescription, InstructionSet allowed, bool reference,
                Body&& body) {
    return WithSearch(RunBoard::FromDescription(levelDescription, RunRules::DEFAULT_SPEED), allowed,
                      reference, std::forward<Body>(body));
}

// What the parts of a search split over threads tell each other: the shortest solution any part
// has found (every part then only has to prove that its share holds none shorter), and that a
// part gave up, which makes the others' work moot.
class SharedBound final {
  public:
    void Offer(const std::vector<Solver::InstructionLocation>& solution) {
        std::lock_guard lock(mutex_);
        if (count_.load() >= 0 && solution.size() >= solution_.size()) return;
        solution_ = solution;
        count_.store(static_cast<std::int32_t>(solution.size()));
    }
    // The instructions of the shortest solution found, or -1.
    std::int32_t Count() const { return count_.load(); }
    std::vector<Solver::InstructionLocation> Solution() const {
        std::lock_guard lock(mutex_);
        return solution_;
    }

    const std::atomic<std::int32_t>* Shortest() const { return &count_; }

    std::atomic<bool> stop{false};

  private:
    mutable std::mutex mutex_;
    std::vector<Solver::InstructionLocation> solution_;
    std::atomic<std::int32_t> count_{-1};
};

bool FindsAny(const LevelDescription& levelDescription, InstructionSet allowed,
              const Solver::Options& options, std::uint64_t* nodes, bool* gaveUp) {
    return WithSearch(levelDescription, allowed, options.referenceSearch, [&](auto& search) {
        search.LimitNodes(options.nodeLimit, options.cancel);
        search.Run(search.Choosable(), Goal::FindAny);
        if (nodes != nullptr) *nodes = search.Nodes();
        if (gaveUp != nullptr) *gaveUp = search.Found() == 0 && search.GaveUp();
        return search.Found() > 0;
    });
}

// The search with no budget is the cheapest proof that a board has no solution (it checks no
// lower bound and repeats no budget), and it finds the first solution, so it may take the whole
// of the editor's node limit: the budgets that prove a solution the shortest get what it leaves.
constexpr std::uint64_t FIRST_PASS_NODES = 1'600'000;
// The first pass takes turns between two orders of the choices, each round with twice the nodes
// of the one before: how soon a depth-first search meets a solution depends wildly on the order
// it tries choices in, and the dead ends one round finds are skipped by every later one.
constexpr CubeInstruction TURNS_LAST[] = {CubeInstruction::None,  CubeInstruction::Jump,
                                          CubeInstruction::Rewind, CubeInstruction::Up,
                                          CubeInstruction::Right, CubeInstruction::Down,
                                          CubeInstruction::Left};
constexpr std::array<std::span<const CubeInstruction>, 2> FIRST_PASS_ORDERS = {TURNS_LAST,
                                                                               CHOICE_ORDER};
constexpr std::uint64_t FIRST_ROUND_NODES = 50'000;

// The fewest instructions, by budgets rising from the platforms that need one.
// `shared`: the other parts of a split search, or null for the whole tree.
template <typename S>
void SolveMinimal(S& search, const Solver::Options& options, Solver::Result& result,
                  SharedBound* shared = nullptr) {
    search.LimitNodes(options.nodeLimit, options.cancel, shared ? &shared->stop : nullptr);
    // A run that cannot beat another part's solution stops: the first pass as soon as any part
    // has one, since bounding the count from above is all it is still good for.
    if (shared != nullptr) search.StopRunsBeaten(shared->Shortest());
    const Goal goal = options.countMinimalSolutions ? Goal::CountMinimal : Goal::FindAny;
    const std::int32_t first = options.referenceSearch ? 0 : search.Corners();
    std::int32_t last = search.Choosable();
    std::vector<Solver::InstructionLocation> bound;  // a solution with `last` instructions
    bool bounded = false;
    bool dead = false;  // no solution in the searched tree, whatever its budget
    const auto found = [&](const std::vector<Solver::InstructionLocation>& solution) {
        bound = solution;
        bounded = true;
        last = static_cast<std::int32_t>(solution.size());
        if (shared != nullptr) shared->Offer(solution);
    };
    // A shorter solution from another part lowers the budgets left to refute.
    const auto learn = [&] {
        if (shared == nullptr || dead) return;
        const std::int32_t known = shared->Count();
        if (known < 0 || (bounded && known >= last)) return;
        bound = shared->Solution();
        bounded = true;
        last = static_cast<std::int32_t>(bound.size());
    };
    if (!options.referenceSearch) {
        // First a search with no budget, for a fixed number of choices (so that the answer and
        // its node count never depend on the node limit): it proves many boards without a
        // solution at once, a solution it finds bounds the fewest instructions from above, and
        // every choice it finds dead is dead for every budget.
        for (std::size_t round = 0;; ++round) {
            search.OrderChoices(FIRST_PASS_ORDERS[round % FIRST_PASS_ORDERS.size()]);
            const std::uint64_t stop = std::min(FIRST_PASS_NODES,
                                                search.Nodes() + (FIRST_ROUND_NODES << round));
            search.StopRunsAt(stop);
            search.Run(search.Choosable(), Goal::FindAny);
            // Over once it has a solution, has searched the whole tree, was beaten by another
            // part or has used its nodes.
            if (!search.RunStopped() || search.Nodes() < stop || stop == FIRST_PASS_NODES) break;
        }
        search.OrderChoices(FIRST_PASS_ORDERS[0]);
        search.StopRunsAt(0);
        if (search.Found() > 0) {
            found(search.FirstSolution());
        } else if (!search.RunStopped() && !search.GaveUp()) {
            last = first - 1;
            dead = true;
        }
    }
    for (std::int32_t budget = first; !search.GaveUp(); ++budget) {
        learn();
        if (budget > last) break;
        // With the bound's own count reached and no count wanted, the bound is a minimal one.
        if (budget == last && bounded && goal == Goal::FindAny) {
            result.solvable = true;
            result.solution = bound;
            result.instructions = budget;
            result.minimalSolutions = 1;
            break;
        }
        // One budget ahead first: when it finds nothing, this budget finds nothing either and
        // its own search, a part of the larger one, is saved.
        if (!options.referenceSearch && goal == Goal::FindAny && budget + 1 < last) {
            search.Run(budget + 1, goal);
            if (search.GaveUp()) break;
            if (search.RunStopped()) {
                // Beaten: this budget still needs its own refutation.
                --budget;
                continue;
            }
            if (search.Found() == 0) {
                if (!search.BudgetCut()) break;
                ++budget;
                continue;
            }
            found(search.FirstSolution());
        }
        search.Run(budget, goal);
        if (search.RunStopped()) {
            // Another part has a solution within this budget, and every smaller one is refuted.
            learn();
            result.solvable = true;
            result.solution = bound;
            result.instructions = last;
            result.minimalSolutions = 1;
            break;
        }
        if (search.Found() > 0) {
            result.solvable = true;
            result.solution = search.FirstSolution();
            result.instructions = budget;
            result.minimalSolutions = search.Found();
            if (shared != nullptr) shared->Offer(result.solution);
            break;
        }
        // A search that the budget never cut short was the whole search: larger budgets find
        // nothing either (unless a solution with more instructions is known already).
        if (!options.referenceSearch && !search.BudgetCut() && !bounded) break;
    }
    result.nodes = search.Nodes();
    // Solutions counted before the limit was reached are still minimal, but maybe not all.
    result.gaveUp = search.GaveUp() && !result.solvable;
    result.countCutShort = search.GaveUp() && result.solvable;
    if (result.gaveUp && bounded) result.unprovenSolution = bound;
    if (shared != nullptr && search.GaveUp()) shared->stop.store(true);
}

// The fewest instructions with the tree split into parts, one thread each: every part proves its
// share holds no solution shorter than the shortest any part found, so the shortest is minimal.
Solver::Result SolveInParts(const LevelDescription& levelDescription, InstructionSet allowed,
                            const Solver::Options& options, std::uint32_t parts) {
    const RunBoard board = RunBoard::FromDescription(levelDescription, RunRules::DEFAULT_SPEED);
    SharedBound shared;
    std::vector<Solver::Result> results(parts);
    const auto solvePart = [&](std::uint32_t part) {
        WithSearch(board, allowed, false, [&](auto& search) {
            search.SearchPart(part, parts);
            SolveMinimal(search, options, results[part], &shared);
        });
    };
    // Started from the check's own thread, the helpers share its priority (on Linux a thread
    // inherits the nice value of the thread that starts it).
    std::vector<std::thread> helpers;
    for (std::uint32_t part = 1; part < parts; ++part) helpers.emplace_back(solvePart, part);
    solvePart(0);
    for (std::thread& helper : helpers) helper.join();

    Solver::Result result;
    bool complete = true;
    for (const Solver::Result& partResult : results) {
        result.nodes += partResult.nodes;
        complete = complete && !partResult.gaveUp && !partResult.countCutShort;
        if (partResult.solvable &&
            (!result.solvable || partResult.instructions < result.instructions)) {
            result.solvable = true;
            result.instructions = partResult.instructions;
            result.solution = partResult.solution;
            result.minimalSolutions = 1;
        }
    }
    if (!complete) {
        // One share not searched to the end may hold a shorter solution, or the only one.
        result.solvable = false;
        result.gaveUp = true;
        result.solution.clear();
        result.instructions = 0;
        result.minimalSolutions = 0;
        if (shared.Count() >= 0) result.unprovenSolution = shared.Solution();
    }
    return result;
}

}  // namespace

Solver::Result Solver::Solve(const LevelDescription& levelDescription, InstructionSet allowed,
                             const Options& options) {
    Result result;
    if (options.threads > 1 && !options.referenceSearch && !options.countMinimalSolutions) {
        result = SolveInParts(levelDescription, allowed, options, options.threads);
    } else {
        WithSearch(levelDescription, allowed, options.referenceSearch,
                   [&](auto& search) { SolveMinimal(search, options, result); });
    }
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
