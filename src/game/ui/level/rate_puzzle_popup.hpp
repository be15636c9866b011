// The star rating popup of a cleared featured puzzle: five stars in the star colours, the accept
// button (off until a star is chosen) and a line that tells the player when nothing was sent.
#pragma once

#include <array>
#include <memory>

#include "core/community/rate_puzzle_prompt.hpp"
#include "core/i18n/localization_manager.hpp"
#include "core/util/color.hpp"
#include "engine/text/font_registry.hpp"
#include "game/ui/menu/popup_prompt.hpp"

namespace vexlo {

class RatePuzzlePopup final : public PopupPrompt, public RatePuzzlePromptView {
  public:
    static constexpr std::string_view PROMPT_KEY = "Rate puzzle";
    static constexpr std::string_view NOTHING_SENT_KEY = "Nothing was sent";

    RatePuzzlePopup(Services services, CloudData& cloud, const LocalizationManager& localization,
                    const FontRegistry* fonts, const std::array<Color, 5>& starColors);

    // Shows the popup after `delay` seconds, in the current language.
    void Open(double delay);
    void Show() override;

    // RatePuzzlePromptView
    void ShowStars(int rating) override;
    void SetAcceptEnabled(bool enabled) override;
    void Hide() override;
    void ShowNothingSent(bool shown) override;
    void PlayInstructionSound() override;

    std::array<ui::Button*, RatePuzzlePrompt::STARS> starImages{};
    ui::Text& nothingSentText;

  private:
    const LocalizationManager& localization_;
    const FontRegistry* fonts_;
    std::array<Color, 5> starColors_;
    std::unique_ptr<RatePuzzlePrompt> prompt_;
};

}  // namespace vexlo
