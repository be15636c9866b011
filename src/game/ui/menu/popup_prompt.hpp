// The one popup kind of the game: a panel that slides in from one side over a half-dark backdrop,
// with a decline button and an optional accept button popping in one after the other, and a
// callback for each answer. Each popup has its own canvas, hidden while the popup is.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "core/ui/level/level_screen_view.hpp"
#include "core/ui/menu/sound_manager.hpp"
#include "engine/text/font.hpp"
#include "engine/tween/tween_engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace vexlo {

// Where a panel starts and ends, off screen, given its resting position.
glm::vec2 OffScreenPosition(AppearFrom appearFrom, glm::vec2 startPosition);

class PopupPrompt {
  public:
    static constexpr int CANVAS_SORTING_ORDER = 50;
    static constexpr float BUTTON_APPEAR_DURATION = 0.25f;
    static constexpr float BACKDROP_ALPHA = 0.5f;

    struct Services {
        ui::UiSystem& ui;
        TweenEngine& tweens;
        SoundManager& sounds;
        const Font* font = nullptr;  // the prompt text's; none draws no text
    };

    // `name` names the popup's canvas (the popup's field name, for scripts and dumps).
    PopupPrompt(Services services, std::string name, AppearFrom appearFrom, bool withAcceptButton);
    virtual ~PopupPrompt();
    PopupPrompt(const PopupPrompt&) = delete;
    PopupPrompt& operator=(const PopupPrompt&) = delete;

    // True from the start of any show to the start of any hide; one flag for every popup.
    static bool IsPopupVisible;

    // Opens the popup after `delay` seconds (at once for 0); a show still pending when the popup
    // is destroyed never happens.
    static void Show(PopupPrompt& popupPrompt, float delay);
    virtual void Show();
    virtual void Hide();
    void OnDeclineButtonPressed();
    void OnAcceptButtonPressed();

    ui::Canvas& canvas;
    ui::Image& popupPanelBlocksRaycasts;
    ui::Image& popupPanelRectTransform;
    ui::Text& promptText;
    ui::Button& declineImage;
    ui::Button* acceptImage;  // none on a notice with only a close button
    AppearFrom appearFrom;
    bool dontHideWhenAccepted = false;
    glm::vec2 startPosition{0.0f};
    float appearDuration = 0.3f;
    float declineImageBaseScale = 1;
    float acceptImageBaseScale = 1;
    std::function<void()> onDecline;
    std::function<void()> onAccept;

  protected:
    Services services_;

  private:
    void SlidePanelTo(glm::vec2 position, std::function<void()> onComplete);
    void FadeBackdropTo(float alpha);

    TweenTarget popupTarget_;
    TweenTarget panelTarget_;
    TweenTarget backdropTarget_;
    TweenTarget declineTarget_;
    TweenTarget acceptTarget_;
};

}  // namespace vexlo
