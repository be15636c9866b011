// The star rating offered after a featured puzzle is cleared: the accept button waits for a star,
// accepting sends the rating (signing in first when needed) and a sign-in that fails keeps the
// popup open and tells the player that nothing was sent.
#pragma once

#include <memory>

#include "core/community/cloud_data.hpp"

namespace vexlo {

class RatePuzzlePromptView {
  public:
    virtual ~RatePuzzlePromptView() = default;
    // Star i (0-based) is shown when i < rating.
    virtual void ShowStars(int rating) = 0;
    virtual void SetAcceptEnabled(bool enabled) = 0;
    virtual void Hide() = 0;
    // Shows or clears the line saying that nothing was sent.
    virtual void ShowNothingSent(bool shown) = 0;
    virtual void PlayInstructionSound() = 0;
};

class RatePuzzlePrompt final {
  public:
    static constexpr int STARS = 5;

    RatePuzzlePrompt(CloudData& cloud, RatePuzzlePromptView& view);
    ~RatePuzzlePrompt() { *alive_ = false; }
    RatePuzzlePrompt(const RatePuzzlePrompt&) = delete;
    RatePuzzlePrompt& operator=(const RatePuzzlePrompt&) = delete;

    void OnRatingSelected(int rating);
    void OnAcceptButtonPressed();
    void SendRatingToCloud();

    int rating() const { return rating_; }

  private:
    CloudData& cloud_;
    RatePuzzlePromptView& view_;
    int rating_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vexlo
