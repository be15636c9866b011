// The share prompt's send-to-developer button: it pops in each time the prompt opens, sends the
// level the prompt shows (signing in first when needed), and says so when a failed sign-in sent
// nothing.
#pragma once

#include <functional>

#include "core/community/send_to_dev_button.hpp"
#include "core/i18n/localization_manager.hpp"
#include "core/ui/menu/sound_manager.hpp"
#include "engine/text/font_registry.hpp"
#include "engine/tween/tween_engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/share/share_level_prompt.hpp"

namespace vexlo {

class SendToDevImage final : public SendToDevView {
  public:
    static constexpr std::string_view LABEL_KEY = "Send to dev";
    static constexpr std::string_view NOTHING_SENT_KEY = "Nothing was sent";
    static constexpr float APPEAR_DELAY = 0.5f;
    static constexpr float APPEAR_DURATION = 0.25f;

    struct Services {
        ShareLevelPrompt& prompt;
        CloudData& cloud;
        TweenEngine& tweens;
        SoundManager& sounds;
        const LocalizationManager& localization;
        const FontRegistry* fonts = nullptr;
        std::function<void()> showPuzzleSent;
    };

    explicit SendToDevImage(Services services);
    ~SendToDevImage() override;
    SendToDevImage(const SendToDevImage&) = delete;
    SendToDevImage& operator=(const SendToDevImage&) = delete;

    // Each frame: the button follows the prompt's showing and hiding.
    void Update();

    ui::Button& sendToDevImage;
    ui::Text& label;
    ui::Text& nothingSentText;
    float sendToDevImageBaseScale = 1;

    // SendToDevView
    void PlayButtonSound() override { services_.sounds.PlayButtonSound(); }
    void PressAnimation() override;
    void HideSharePopup() override { services_.prompt.popup().Hide(); }
    void ShowPuzzleSentPopup() override;
    void ShowNothingSent() override { nothingSentText.SetActive(true); }

  private:
    void OnShown();

    Services services_;
    SendToDevButton button_;
    TweenTarget target_;
    bool shown_ = false;
};

}  // namespace vexlo
