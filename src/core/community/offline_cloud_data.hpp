// The cloud services of a build without them: nobody is ever signed in, sign-in cannot start,
// sorted orders are unavailable and every tile value is unknown ("??").
#pragma once

#include "core/community/cloud_data.hpp"

namespace vexlo {

class OfflineCloudData final : public CloudData {
  public:
    bool CloudReady() const override { return false; }
    std::optional<CloudUser> CurrentUser() const override { return std::nullopt; }
    bool Authenticate(std::function<void()>, std::function<void()>) override { return false; }
    void GetSortedPuzzles(SortType sortType, SortedPuzzlesReceived onSuccess,
                          std::function<void()> onFailed) override;
    void UpdateRating(std::int32_t levelHashcode,
                      std::function<void(const CloudValue&)> show) override;
    void UpdateSolvedRatio(std::int32_t levelHashcode,
                           std::function<void(const CloudValue&)> show) override;
};

}  // namespace vexlo
