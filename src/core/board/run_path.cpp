/*
 * Numbers platforms on their first arrival and ignores later ones.
 */
#include "core/board/run_path.hpp"

namespace vexlo {

void RunPath::Reset(std::uint32_t platforms) {
    order_.assign(platforms, 0);
    reached_ = 0;
    fault_.reset();
}

void RunPath::Record(const RunEvent& event) {
    if (event.kind != RunEventKind::Landed && event.kind != RunEventKind::TeleportPlaced) return;
    // Arrivals at 4, 2 and 4 again give platform 4 the number 1 and platform 2 the number 2. An
    // index out of range is not counted.
    if (event.cube < order_.size() && order_[event.cube] == 0) order_[event.cube] = ++reached_;
}

std::optional<int> RunPath::OrderOf(std::uint32_t index) const {
    if (index >= order_.size() || order_[index] == 0) return std::nullopt;
    return order_[index];
}

}  // namespace vexlo
