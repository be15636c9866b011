/*
 * Runs a modal popup: a darkening backdrop, a panel that slides in from one side, and a decline
 * button with an optional accept button that pop up once the panel has arrived. Opening goes
 * through the static Show, which activates the canvas before calling the member Show; Hide
 * reverses the slide and deactivates the canvas when it ends. A button press pulses the button,
 * hides the popup and then calls the owner's callback. Panel, backdrop and buttons have separate
 * tween targets, so each can be restarted without stopping the others. The visibility flag is
 * shared by all popups.
 */
#include "game/ui/menu/popup_prompt.hpp"

#include "game/ui/menu/motion_utils.hpp"

namespace vexlo {

namespace {

constexpr glm::vec2 PANEL_SIZE{920.0f, 640.0f};
constexpr float BUTTON_SIZE = 190.0f;
constexpr glm::vec4 PANEL_TOP{1.0f, 0.98f, 0.95f, 1.0f};
constexpr glm::vec4 PANEL_BOTTOM{0.93f, 0.89f, 0.84f, 1.0f};
constexpr glm::vec4 TEXT_COLOR{0.22f, 0.25f, 0.36f, 1.0f};
constexpr glm::vec4 DECLINE_COLOR{0.94f, 0.43f, 0.49f, 1.0f};
constexpr glm::vec4 ACCEPT_COLOR{0.46f, 0.8f, 0.2f, 1.0f};

ui::Image& Bar(ui::Widget& parent, const char* name, glm::vec2 position, glm::vec2 size,
               float degrees) {
    ui::Image& bar = parent.Add<ui::Image>(name);
    bar.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, position, size);
    bar.rect.localEulerAngles.z = degrees;
    bar.cornerRadius = size.y * 0.5f;
    bar.raycastTarget = false;
    return bar;
}

// Centred on the panel's bottom edge, so half of the button hangs below it. Two buttons at -160
// and 160 leave 320 - 190 = 130 between them.
ui::Button& RoundButton(ui::Widget& panel, const char* name, float x, glm::vec4 color) {
    ui::Button& button = panel.Add<ui::Button>(name);
    button.rect = ui::RectTransform::Anchored({0.5f, 0.0f}, {x, 0.0f}, glm::vec2(BUTTON_SIZE));
    button.cornerRadius = BUTTON_SIZE * 0.5f;
    button.color = color;
    button.bottomColor = color * glm::vec4(0.82f, 0.82f, 0.82f, 1.0f);
    button.outlineWidth = 10.0f;
    button.outlineColor = {1.0f, 1.0f, 1.0f, 1.0f};
    button.shadow = ui::ShadowStyle{{0.0f, 0.0f, 0.0f, 0.3f}, {0.0f, -8.0f}, 14.0f, 0.0f};
    return button;
}

}  // namespace

bool PopupPrompt::IsPopupVisible = false;

// Only the axis of travel changes, so the panel moves in a straight line: a rest at (0, 60) gives
// (-1000, 60) from the left and (0, 1300) from the top.
glm::vec2 OffScreenPosition(AppearFrom appearFrom, glm::vec2 startPosition) {
    switch (appearFrom) {
        case AppearFrom::Left:
            return {-1000.0f, startPosition.y};
        case AppearFrom::Right:
            return {1000.0f, startPosition.y};
        case AppearFrom::Top:
            return {startPosition.x, 1300.0f};
        case AppearFrom::Bottom:
            return {startPosition.x, -1300.0f};
    }
    // Reached only by a value that is none of the enumerators; the panel then stays in place.
    return startPosition;
}

PopupPrompt::PopupPrompt(Services services, std::string name, AppearFrom from,
                         bool withAcceptButton)
    : canvas(services.ui.AddCanvas(std::move(name), CANVAS_SORTING_ORDER)),
      popupPanelBlocksRaycasts(canvas.Add<ui::Image>("popupPanelBlocksRaycasts")),
      popupPanelRectTransform(canvas.Add<ui::Image>("popupPanelRectTransform")),
      promptText(popupPanelRectTransform.Add<ui::Text>("promptText")),
      declineImage(RoundButton(popupPanelRectTransform, "declineImage",
                               withAcceptButton ? -160.0f : 0.0f, DECLINE_COLOR)),
      acceptImage(withAcceptButton
                      ? &RoundButton(popupPanelRectTransform, "acceptImage", 160.0f, ACCEPT_COLOR)
                      : nullptr),
      appearFrom(from),
      services_(services) {
    popupPanelBlocksRaycasts.rect = ui::RectTransform::Stretched();
    // Starts fully transparent, so the first fade begins from clear.
    popupPanelBlocksRaycasts.color = {0.02f, 0.05f, 0.1f, 0.0f};

    ui::Image& panel = popupPanelRectTransform;
    panel.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 60.0f}, PANEL_SIZE);
    panel.color = PANEL_TOP;
    panel.bottomColor = PANEL_BOTTOM;
    panel.cornerRadius = 70.0f;
    panel.shadow = ui::ShadowStyle{{0.0f, 0.0f, 0.0f, 0.35f}, {0.0f, -16.0f}, 40.0f, 0.0f};

    promptText.rect = ui::RectTransform::Stretched(70.0f);
    // Makes room for the buttons. The text loses 114 in height and moves up by half of that, 57,
    // so its top stays 70 below the panel's top while its bottom rises from 70 to 184, clear of
    // the 95 that the buttons reach up.
    promptText.rect.sizeDelta.y -= BUTTON_SIZE * 0.6f;
    promptText.rect.anchoredPosition.y = BUTTON_SIZE * 0.3f;
    promptText.font = services.font;
    promptText.fontSize = 84.0f;
    promptText.autoShrink = true;
    promptText.color = TEXT_COLOR;

    // A cross on the decline button, a tick on the accept button.
    Bar(declineImage, "cross1", {0.0f, 0.0f}, {100.0f, 24.0f}, 45.0f);
    Bar(declineImage, "cross2", {0.0f, 0.0f}, {100.0f, 24.0f}, -45.0f);
    declineImage.onClick = [this] { OnDeclineButtonPressed(); };
    if (acceptImage != nullptr) {
        // The short stroke falls to about (-6, -32) and the long one rises from about (-19, -36);
        // their thickness of 24 closes the corner.
        Bar(*acceptImage, "tick1", {-26.0f, -12.0f}, {56.0f, 24.0f}, -45.0f);
        Bar(*acceptImage, "tick2", {14.0f, 4.0f}, {104.0f, 24.0f}, 50.0f);
        acceptImage->onClick = [this] { OnAcceptButtonPressed(); };
    }

    // Start-up: hidden, with the resting place and scales recorded.
    canvas.SetActive(false);
    // Must be read before any slide moves the panel, because both the resting place and the
    // off-screen place are worked out from it.
    startPosition = panel.rect.anchoredPosition;
    // One number stands for the whole scale, so the buttons are taken to be scaled evenly.
    declineImageBaseScale = declineImage.rect.localScale.x;
    if (acceptImage != nullptr) acceptImageBaseScale = acceptImage->rect.localScale.x;
}

PopupPrompt::~PopupPrompt() {
    services_.ui.RemoveCanvas(canvas);
}

void PopupPrompt::Show(PopupPrompt& popupPrompt, float delay) {
    auto open = [&popupPrompt] {
        popupPrompt.canvas.SetActive(true);
        popupPrompt.Show();
    };
    if (delay != 0) {
        // Booked under the popup's own target, which ties the wait to this popup. A delay of 0
        // opens it before this call returns.
        popupPrompt.services_.tweens.DelayedCall(delay, open, &popupPrompt.popupTarget_);
    } else {
        open();
    }
}

void PopupPrompt::Show() {
    IsPopupVisible = true;
    services_.sounds.PlayTitleEntranceSound(0);
    declineImage.interactable = true;
    if (acceptImage != nullptr) acceptImage->interactable = true;
    FadeBackdropTo(BACKDROP_ALPHA);
    // Jumps to the outside first, so a popup reopened while still leaving also makes its full
    // entrance.
    popupPanelRectTransform.rect.anchoredPosition = OffScreenPosition(appearFrom, startPosition);
    SlidePanelTo(startPosition, {});

    // The time at which the next button pops. If the panel took 0.5 s and a button 0.25 s, decline
    // would start at 0.5 and accept at 0.75; with the decline button switched off, accept moves up
    // to 0.5.
    float t = appearDuration;
    if (declineImage.activeSelf()) {
        services_.sounds.PlayInstructionSound(t);
        // A pulse or pop still running would write the same scale as the new one.
        services_.tweens.Kill(declineTarget_);
        MotionUtils::AppearPop(services_.tweens, declineTarget_, declineImage,
                               declineImageBaseScale, t, BUTTON_APPEAR_DURATION);
        t += BUTTON_APPEAR_DURATION;
    }
    if (acceptImage != nullptr && acceptImage->activeSelf()) {
        services_.sounds.PlayInstructionSound(t);
        services_.tweens.Kill(acceptTarget_);
        MotionUtils::AppearPop(services_.tweens, acceptTarget_, *acceptImage, acceptImageBaseScale,
                               t, BUTTON_APPEAR_DURATION);
    }
}

void PopupPrompt::Hide() {
    IsPopupVisible = false;
    services_.sounds.PlayTitleEntranceSound(0);
    // The panel stays on screen while it slides out, so the buttons are switched off at once to
    // stop a second press from running the callbacks again.
    declineImage.interactable = false;
    if (acceptImage != nullptr) acceptImage->interactable = false;
    FadeBackdropTo(0.0f);
    SlidePanelTo(OffScreenPosition(appearFrom, startPosition), [this] { canvas.SetActive(false); });
}

void PopupPrompt::OnDeclineButtonPressed() {
    MotionUtils::TweenScaleAndBack(services_.tweens, declineTarget_, declineImage,
                                   declineImageBaseScale, true);
    // Hide comes before the callback: if the callback opens another popup, that one sets the
    // shared flag last. The other way round, Hide would clear the flag while the new popup is
    // showing.
    Hide();
    if (onDecline) onDecline();
    services_.sounds.PlayButtonSound();
}

void PopupPrompt::OnAcceptButtonPressed() {
    if (acceptImage != nullptr) {
        MotionUtils::TweenScaleAndBack(services_.tweens, acceptTarget_, *acceptImage,
                                       acceptImageBaseScale, true);
    }
    // With dontHideWhenAccepted the popup stays open and its buttons stay live, so accept can be
    // pressed repeatedly.
    if (!dontHideWhenAccepted) Hide();
    if (onAccept) onAccept();
    services_.sounds.PlayButtonSound();
}

void PopupPrompt::SlidePanelTo(glm::vec2 position, std::function<void()> onComplete) {
    // Also drops the completion of an earlier slide. Otherwise, reopening during Hide would let
    // the old slide switch off the canvas of the popup just shown.
    services_.tweens.Kill(panelTarget_);
    ui::Image& panel = popupPanelRectTransform;
    TweenHandle slide = services_.tweens
                            .To<glm::vec2>(
                                panelTarget_, [&panel] { return panel.rect.anchoredPosition; },
                                [&panel](glm::vec2 p) { panel.rect.anchoredPosition = p; },
                                position, appearDuration)
                            .SetEase(Ease::OutSine);
    if (onComplete) slide.OnComplete(std::move(onComplete));
}

// Takes as long as the panel's slide, so both end together and the canvas is not switched off with
// the backdrop still half dark.
void PopupPrompt::FadeBackdropTo(float alpha) {
    services_.tweens.Kill(backdropTarget_);
    ui::Image& backdrop = popupPanelBlocksRaycasts;
    services_.tweens
        .Fade(
            backdropTarget_, [&backdrop] { return backdrop.color; },
            [&backdrop](glm::vec4 c) { backdrop.color = c; }, alpha, appearDuration)
        .SetEase(Ease::OutSine);
}

}  // namespace vexlo
