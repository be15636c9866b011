// The path a run took, kept to show after a failed run: each platform's place in the order in
// which the tobble first reached it, and the cell where the run went wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/board/run_rules.hpp"

namespace vexlo {

class RunPath final {
  public:
    struct Cell {
        std::int32_t x = 0;
        std::int32_t z = 0;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    // A new run over a board of `platforms` platforms.
    void Reset(std::uint32_t platforms);
    // A platform is reached by a landing or by being put on it as a teleporter's partner; steps
    // back of a rewind only return to platforms already reached.
    void Record(const RunEvent& event);
    // Where the run went wrong: the water it fell into, the end reached too early, the Rewind that
    // could not rewind, the platform where the run was found to go round for ever.
    void SetFault(Cell cell) { fault_ = cell; }

    // 1 for the first platform reached; none for a platform never reached.
    std::optional<int> OrderOf(std::uint32_t index) const;
    // Platforms reached so far.
    int Reached() const { return reached_; }
    std::optional<Cell> Fault() const { return fault_; }

  private:
    std::vector<int> order_;  // 0 for a platform not reached
    int reached_ = 0;
    std::optional<Cell> fault_;
};

}  // namespace vexlo
