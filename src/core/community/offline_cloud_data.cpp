/*
 * Answers each request before the call returns: a sorted list is refused through the failure
 * callback, and a tile value comes back as -1 with the missing-value text. An empty callback is
 * skipped.
 */
#include "core/community/offline_cloud_data.hpp"

#include "core/community/cloud_value_format.hpp"

namespace vexlo {

void OfflineCloudData::GetSortedPuzzles(SortType, SortedPuzzlesReceived,
                                        std::function<void()> onFailed) {
    if (onFailed) onFailed();
}

void OfflineCloudData::UpdateRating(std::int32_t, std::function<void(const CloudValue&)> show) {
    if (show) show({-1, MISSING_CLOUD_VALUE_TEXT});
}

void OfflineCloudData::UpdateSolvedRatio(std::int32_t,
                                         std::function<void(const CloudValue&)> show) {
    if (show) show({-1, MISSING_CLOUD_VALUE_TEXT});
}

}  // namespace vexlo
