/*
 * Holds the chosen rating and sends it, either straight away for a signed-in player or from the
 * sign-in's success callback. The view starts with no stars and accept disabled.
 */
#include "core/community/rate_puzzle_prompt.hpp"

namespace vexlo {

RatePuzzlePrompt::RatePuzzlePrompt(CloudData& cloud, RatePuzzlePromptView& view)
    : cloud_(cloud), view_(view) {
    view_.ShowStars(0);
    view_.SetAcceptEnabled(false);
    view_.ShowNothingSent(false);
}

void RatePuzzlePrompt::OnRatingSelected(int rating) {
    if (rating < 1 || rating > STARS) return;
    rating_ = rating;
    view_.ShowStars(rating);
    view_.SetAcceptEnabled(true);
    view_.PlayInstructionSound();
}

void RatePuzzlePrompt::OnAcceptButtonPressed() {
    // Zero means no star was chosen yet, as selection only lets 1 to 5 through.
    if (rating_ == 0) return;
    if (cloud_.CurrentUser()) {
        SendRatingToCloud();
        return;
    }
    // The sign-in may answer after the prompt is destroyed; the weak pointer has then expired, so
    // the callbacks touch no members.
    std::weak_ptr<bool> alive = alive_;
    const auto failed = [this, alive] {
        if (!alive.expired()) view_.ShowNothingSent(true);
    };
    view_.ShowNothingSent(false);
    // A sign-in that cannot even start sends nothing either.
    if (!cloud_.Authenticate(
            [this, alive] {
                if (!alive.expired()) SendRatingToCloud();
            },
            failed)) {
        failed();
    }
}

void RatePuzzlePrompt::SendRatingToCloud() {
    cloud_.SendPuzzleRating(rating_);
    view_.Hide();
}

}  // namespace vexlo
