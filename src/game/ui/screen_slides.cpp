#include "game/ui/screen_slides.hpp"

namespace vexlo {

void ScreenSlides::Add(ui::Widget& widget, glm::vec2 offset, float delay) {
    auto slide = std::make_unique<Slide>();
    slide->widget = &widget;
    slide->offset = offset;
    slide->delay = delay;
    slides_.push_back(std::move(slide));
}

void ScreenSlides::Glide(TweenEngine& tweens, Slide& slide, glm::vec2 to, float duration,
                         float delay, Ease ease) {
    ui::Widget* widget = slide.widget;
    tweens
        .To<glm::vec2>(
            slide.target, [widget] { return widget->rect.anchoredPosition; },
            [widget](glm::vec2 p) { widget->rect.anchoredPosition = p; }, to, duration)
        .SetDelay(delay)
        .SetEase(ease);
}

void ScreenSlides::SlideIn(TweenEngine& tweens, float duration, Ease ease) const {
    for (const auto& slide : slides_) {
        const glm::vec2 rest = slide->widget->rect.anchoredPosition;
        slide->widget->rect.anchoredPosition = rest + slide->offset;
        Glide(tweens, *slide, rest, duration, slide->delay, ease);
    }
}

void ScreenSlides::SlideOut(TweenEngine& tweens, float duration, Ease ease) const {
    for (const auto& slide : slides_) {
        tweens.Kill(slide->target, true);
        Glide(tweens, *slide, slide->widget->rect.anchoredPosition + slide->offset, duration, 0.0f,
              ease);
    }
}

void ScreenSlides::Finish(TweenEngine& tweens) const {
    for (const auto& slide : slides_) tweens.Kill(slide->target, true);
}

}  // namespace vexlo
