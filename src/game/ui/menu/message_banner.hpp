// A push message shown in the game: a banner with its title and body that slides down from the
// top of the window, stays a few seconds and slides back. A newer message replaces the one shown.
#pragma once

#include <string>

#include "engine/text/font.hpp"
#include "engine/tween/tween_engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace vexlo {

class MessageBanner final {
  public:
    static constexpr int SORTING_ORDER = 70;
    static constexpr float SHOWN_SECONDS = 5.0f;
    static constexpr float SLIDE_SECONDS = 0.35f;

    MessageBanner(ui::UiSystem& ui, TweenEngine& tweens);
    ~MessageBanner();
    MessageBanner(const MessageBanner&) = delete;
    MessageBanner& operator=(const MessageBanner&) = delete;

    void Show(const std::string& title, const std::string& body, const Font* font);

    ui::Canvas& canvas;
    ui::Image& messageBanner;
    ui::Text& titleText;
    ui::Text& bodyText;

  private:
    void SlideTo(float y, bool hideAfter);

    ui::UiSystem& ui_;
    TweenEngine& tweens_;
    TweenTarget target_;
};

}  // namespace vexlo
