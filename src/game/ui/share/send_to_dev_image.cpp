#include "game/ui/share/send_to_dev_image.hpp"

#include "game/ui/fonts.hpp"
#include "game/ui/menu/motion_utils.hpp"

namespace vexlo {

namespace {

constexpr glm::vec2 SIZE{620.0f, 100.0f};
constexpr glm::vec4 BUTTON_COLOR{0.16f, 0.55f, 0.66f, 1.0f};
constexpr glm::vec4 NOTHING_SENT_COLOR{0.86f, 0.25f, 0.3f, 1.0f};

}  // namespace

SendToDevImage::SendToDevImage(Services services)
    : sendToDevImage(services.prompt.extraButtons().Add<ui::Button>("sendToDevImage")),
      label(sendToDevImage.Add<ui::Text>("sendToDevText")),
      nothingSentText(services.prompt.extraButtons().Add<ui::Text>("sendToDevNothingSentText")),
      services_(services),
      button_(services.cloud, *this, [this] { return services_.prompt.shown().levelString; }) {
    sendToDevImage.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 0.0f}, SIZE);
    sendToDevImage.cornerRadius = SIZE.y * 0.5f;
    sendToDevImage.color = BUTTON_COLOR;
    sendToDevImage.bottomColor = BUTTON_COLOR * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
    sendToDevImage.outlineWidth = 6.0f;
    sendToDevImage.outlineColor = {1.0f, 1.0f, 1.0f, 1.0f};
    sendToDevImage.onClick = [this] { button_.OnSendToDevButtonPressed(); };
    label.rect = ui::RectTransform::Stretched(24.0f);
    label.FitOnOneLine(44.0f, 22.0f);
    label.raycastTarget = false;
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};
    nothingSentText.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, -80.0f}, {880.0f, 60.0f});
    nothingSentText.fontSize = 40.0f;
    nothingSentText.autoShrink = true;
    nothingSentText.minFontSize = 22.0f;
    nothingSentText.raycastTarget = false;
    nothingSentText.color = NOTHING_SENT_COLOR;
    nothingSentText.SetActive(false);
    sendToDevImageBaseScale = sendToDevImage.rect.localScale.x;
    sendToDevImage.interactable = false;
}

SendToDevImage::~SendToDevImage() { services_.tweens.Kill(target_); }

void SendToDevImage::Update() {
    const bool shown = services_.prompt.popup().canvas.activeSelf() &&
                       services_.prompt.popup().declineImage.interactable;
    if (shown && !shown_) OnShown();
    if (!shown && shown_) sendToDevImage.interactable = false;
    shown_ = shown;
}

void SendToDevImage::OnShown() {
    const Font* font = FontFor(services_.fonts, services_.localization.GetFont(false));
    label.font = font;
    label.text = services_.localization.GetLocalizedText(LABEL_KEY);
    nothingSentText.font = font;
    nothingSentText.text = services_.localization.GetLocalizedText(NOTHING_SENT_KEY);
    nothingSentText.SetActive(false);
    sendToDevImage.interactable = true;
    services_.tweens.Kill(target_);
    MotionUtils::AppearPop(services_.tweens, target_, sendToDevImage, sendToDevImageBaseScale,
                           APPEAR_DELAY, APPEAR_DURATION);
}

void SendToDevImage::PressAnimation() {
    MotionUtils::TweenScaleAndBack(services_.tweens, target_, sendToDevImage,
                                   sendToDevImageBaseScale, true);
}

void SendToDevImage::ShowPuzzleSentPopup() {
    if (services_.showPuzzleSent) services_.showPuzzleSent();
}

}  // namespace vexlo
