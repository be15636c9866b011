// The share popup's send-to-developer button: it sends the level shown in the popup (signing in
// first when needed), hides the popup and shows the confirmation tagged "PuzzleSentPopupPrompt".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/community/cloud_data.hpp"

namespace vexlo {

class SendToDevView {
  public:
    virtual ~SendToDevView() = default;
    virtual void PlayButtonSound() = 0;
    virtual void PressAnimation() = 0;
    virtual void HideSharePopup() = 0;
    virtual void ShowPuzzleSentPopup() = 0;
    // The sign-in failed: nothing was sent.
    virtual void ShowNothingSent() = 0;
};

class SendToDevButton final {
  public:
    static constexpr const char* PUZZLE_SENT_POPUP_TAG = "PuzzleSentPopupPrompt";

    // `lastQrText`: the level string of the QR code the popup shows.
    SendToDevButton(CloudData& cloud, SendToDevView& view, std::function<std::string()> lastQrText)
        : cloud_(cloud), view_(view), lastQrText_(std::move(lastQrText)) {}
    ~SendToDevButton() { *alive_ = false; }
    SendToDevButton(const SendToDevButton&) = delete;
    SendToDevButton& operator=(const SendToDevButton&) = delete;

    void OnSendToDevButtonPressed();
    void SendToDev();

  private:
    CloudData& cloud_;
    SendToDevView& view_;
    std::function<std::string()> lastQrText_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vexlo
