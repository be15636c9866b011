/*
 * Sends the level at once for a signed-in player, otherwise from the sign-in's success callback; a
 * failed or unstarted sign-in only shows the notice.
 */
#include "core/community/send_to_dev_button.hpp"

namespace vexlo {

void SendToDevButton::OnSendToDevButtonPressed() {
    view_.PlayButtonSound();
    view_.PressAnimation();
    if (cloud_.CurrentUser()) {
        SendToDev();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    const auto failed = [this, alive] {
        if (!alive.expired()) view_.ShowNothingSent();
    };
    if (!cloud_.Authenticate(
            [this, alive] {
                if (!alive.expired()) SendToDev();
            },
            failed)) {
        failed();
    }
}

void SendToDevButton::SendToDev() {
    // Read before the popup is hidden, since the text belongs to the code it shows.
    const std::string level = lastQrText_ ? lastQrText_() : std::string();
    view_.HideSharePopup();
    cloud_.SendPuzzleToDev(level);
    view_.ShowPuzzleSentPopup();
}

}  // namespace vexlo
