/*
 * Slides one banner in and out on a canvas of its own, which is active only while a message is on
 * screen. Show fills in the texts, starts the slide down and books the slide back, all under one
 * tween target, so a single Kill clears whatever an earlier message left running.
 */
#include "game/ui/menu/message_banner.hpp"

namespace vexlo {

namespace {

constexpr float HEIGHT = 260.0f;
constexpr float SHOWN_Y = -30.0f;
// 320 above the window's top edge. The banner hangs 260 down from there, so 60 is left to hide its
// shadow too.
constexpr float HIDDEN_Y = HEIGHT + 60.0f;

}  // namespace

MessageBanner::MessageBanner(ui::UiSystem& ui, TweenEngine& tweens)
    : canvas(ui.AddCanvas("messageBannerCanvas", SORTING_ORDER)),
      messageBanner(canvas.Add<ui::Image>("messageBanner")),
      titleText(messageBanner.Add<ui::Text>("messageTitleText")),
      bodyText(messageBanner.Add<ui::Text>("messageBodyText")),
      ui_(ui),
      tweens_(tweens) {
    messageBanner.rect = ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, HIDDEN_Y}, {960.0f, HEIGHT});
    // With the pivot on the top edge, y places that edge, and SHOWN_Y leaves a gap of 30 above the
    // banner.
    messageBanner.rect.pivot = {0.5f, 1.0f};
    messageBanner.color = {0.13f, 0.17f, 0.3f, 0.94f};
    messageBanner.cornerRadius = 48.0f;
    messageBanner.raycastTarget = false;
    messageBanner.shadow = ui::ShadowStyle{{0.0f, 0.0f, 0.0f, 0.35f}, {0.0f, -10.0f}, 24.0f, 0.0f};
    titleText.rect = ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, -66.0f}, {880.0f, 84.0f});
    titleText.FitOnOneLine(62.0f, 30.0f);
    titleText.richText = false;
    titleText.color = {1.0f, 0.84f, 0.0f, 1.0f};
    bodyText.rect = ui::RectTransform::Anchored({0.5f, 0.0f}, {0.0f, 78.0f}, {880.0f, 130.0f});
    bodyText.fontSize = 46.0f;
    bodyText.autoShrink = true;
    bodyText.minFontSize = 24.0f;
    bodyText.richText = false;
    bodyText.color = {1.0f, 1.0f, 1.0f, 1.0f};
    canvas.SetActive(false);
}

MessageBanner::~MessageBanner() {
    // The tweens and the delayed call hold `this` and the banner, so they must end before the
    // canvas goes.
    tweens_.Kill(target_);
    ui_.RemoveCanvas(canvas);
}

void MessageBanner::Show(const std::string& title, const std::string& body, const Font* font) {
    titleText.font = font;
    bodyText.font = font;
    titleText.text = title;
    bodyText.text = body;
    canvas.SetActive(true);
    // Drops the older message's pending hide as well: without this, a message shown 4 s after
    // another would leave after 1 s.
    tweens_.Kill(target_);
    SlideTo(SHOWN_Y, false);
    // The wait counts from the start of the slide down, so the banner rests for 5 - 0.35 = 4.65 s.
    tweens_.DelayedCall(SHOWN_SECONDS, [this] { SlideTo(HIDDEN_Y, true); }, &target_);
}

void MessageBanner::SlideTo(float y, bool hideAfter) {
    ui::Image& banner = messageBanner;
    TweenHandle slide =
        tweens_
            .To<float>(
                target_, [&banner] { return banner.rect.anchoredPosition.y; },
                [&banner](float v) { banner.rect.anchoredPosition.y = v; }, y, SLIDE_SECONDS)
            .SetEase(hideAfter ? Ease::InSine : Ease::OutSine);
    if (hideAfter) slide.OnComplete([this] { canvas.SetActive(false); });
}

}  // namespace vexlo
