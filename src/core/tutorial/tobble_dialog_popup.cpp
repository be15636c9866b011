/*
 * Drives the bubble's phase, text key and input lock through timed callbacks owned by this object.
 * Show and Hide first cancel what is pending, then set a transitional phase at once and leave the
 * final one to After. Show turns game input off and Hide turns it back on, even when the bubble
 * was already hidden.
 */
#include "core/tutorial/tobble_dialog_popup.hpp"

namespace vexlo {

TobbleDialogPopup::TobbleDialogPopup(TobbleDialogServices services)
    : services_(std::move(services)) {}

TobbleDialogPopup::~TobbleDialogPopup() {
    // The pending lambdas capture this, so they must not outlive the object.
    if (services_.scheduler != nullptr) services_.scheduler->CancelOwner(this);
}

void TobbleDialogPopup::After(double delay, std::function<void()> call) {
    if (services_.scheduler != nullptr) {
        services_.scheduler->After(delay, std::move(call), this);
    } else {
        // Without a scheduler each delay collapses to zero, so Show ends in Shown before it
        // returns.
        call();
    }
}

void TobbleDialogPopup::Show(std::string_view textKey, bool blocking,
                             const Vector3& tobblePositionOffset, int dialogWidth) {
    canGoNext_ = false;
    blocking_ = blocking;
    offset_ = tobblePositionOffset;
    width_ = dialogWidth;
    ++showCount_;
    if (services_.ignoreInput) services_.ignoreInput();
    // A later Show or Hide overrules what an earlier one still had pending.
    if (services_.scheduler != nullptr) services_.scheduler->CancelOwner(this);
    // The delayed lambda runs after the caller's view may be gone, so it keeps its own copy.
    const std::string key(textKey);
    if (phase_ == Phase::Appearing || phase_ == Phase::Shown || phase_ == Phase::Swapping) {
        phase_ = Phase::Swapping;
        After(scaleDuration, [this, key] { textKey_ = key; });
        // A swap shrinks for 0.15 s and grows for 0.15 s, so taps count again after 0.3 s.
        After(2 * scaleDuration, [this] {
            phase_ = Phase::Shown;
            canGoNext_ = true;
        });
    } else {
        phase_ = Phase::Appearing;
        textKey_ = key;
        After(BODY_DELAY + scaleDuration, [this] {
            phase_ = Phase::Shown;
            canGoNext_ = true;
        });
    }
    if (services_.playTobbleSound) services_.playTobbleSound();
}

void TobbleDialogPopup::Hide() {
    if (services_.scheduler != nullptr) services_.scheduler->CancelOwner(this);
    canGoNext_ = false;
    if (phase_ != Phase::Hidden) {
        phase_ = Phase::Hiding;
        After(scaleDuration, [this] { phase_ = Phase::Hidden; });
    }
    if (services_.playButtonSound) services_.playButtonSound();
    if (services_.allowInput) services_.allowInput();
}

void TobbleDialogPopup::ClickAnywhere(const std::function<void()>& clickFocusedButton) {
    if (!canGoNext_) return;
    if (clickFocusedButton) clickFocusedButton();
    if (services_.tutorial != nullptr)
        services_.tutorial->OnGameEvent(GameEvent::ClickOnDialog, {});
}

}  // namespace vexlo
