/*
 * Turns presses on five star buttons into ratings for a RatePuzzlePrompt and draws what that
 * prompt asks for through the RatePuzzlePromptView methods. The popup owns the prompt and hands it
 * a reference to itself, so control runs both ways between them. Open fills in the texts before it
 * starts the delayed appearance, Show makes the stars pressable and sets the accept button by the
 * rating already held, and Hide locks the stars again.
 */
#include "game/ui/level/rate_puzzle_popup.hpp"

#include <string>

#include "game/ui/fonts.hpp"

namespace vexlo {

namespace {

constexpr float STAR_SIZE = 140.0f;
constexpr float STAR_SPACING = 156.0f;
constexpr glm::vec4 UNCHOSEN_STAR{0.78f, 0.78f, 0.82f, 1.0f};
constexpr glm::vec4 NOTHING_SENT_COLOR{0.86f, 0.25f, 0.3f, 1.0f};

glm::vec4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

RatePuzzlePopup::RatePuzzlePopup(Services services, CloudData& cloud,
                                 const LocalizationManager& localization,
                                 const FontRegistry* fonts, const std::array<Color, 5>& starColors)
    : PopupPrompt(services, "ratePuzzlePrompt", AppearFrom::Top, true),
      nothingSentText(popupPanelRectTransform.Add<ui::Text>("nothingSentText")),
      localization_(localization),
      fonts_(fonts),
      starColors_(starColors) {
    for (int i = 0; i < RatePuzzlePrompt::STARS; ++i) {
        ui::Button& star =
            popupPanelRectTransform.Add<ui::Button>("starImages[" + std::to_string(i) + "]");
        // The 2 is the middle index of five stars, so star 0 sits at -312, star 2 at 0 and star 4
        // at 312. Another number of stars needs another middle.
        star.rect = ui::RectTransform::Anchored(
            {0.5f, 0.5f}, {(static_cast<float>(i) - 2.0f) * STAR_SPACING, 20.0f},
            glm::vec2(STAR_SIZE));
        star.color = {1.0f, 1.0f, 1.0f, 0.55f};
        star.cornerRadius = STAR_SIZE * 0.5f;
        ui::Text& glyph = star.Add<ui::Text>("starGlyph");
        glyph.rect = ui::RectTransform::Stretched();
        glyph.font = services.font;
        glyph.fontSize = 130.0f;
        glyph.wrap = false;
        glyph.richText = false;
        glyph.raycastTarget = false;
        glyph.text = "\u2605";
        // The index starts at 0 and the rating at 1. prompt_ is read when the press comes, so it
        // may still be empty here.
        star.onClick = [this, i] { prompt_->OnRatingSelected(i + 1); };
        starImages[static_cast<std::size_t>(i)] = &star;
    }
    prompt_ = std::make_unique<RatePuzzlePrompt>(cloud, *this);
    dontHideWhenAccepted = true;
    onAccept = [this] { prompt_->OnAcceptButtonPressed(); };
    promptText.rect = ui::RectTransform::Anchored({0.5f, 1.0f}, {0.0f, -110.0f}, {800.0f, 150.0f});
    promptText.fontSize = 72.0f;
    nothingSentText.rect =
        ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, -95.0f}, {820.0f, 80.0f});
    nothingSentText.fontSize = 44.0f;
    nothingSentText.autoShrink = true;
    nothingSentText.minFontSize = 24.0f;
    nothingSentText.color = NOTHING_SENT_COLOR;
}

// Font, spacing and texts are looked up anew at each opening, so a change of language in between
// is picked up. The base call needs its qualifier, because the Show() of this class hides the
// base's overloads.
void RatePuzzlePopup::Open(double delay) {
    const Font* font = FontFor(fonts_, localization_.GetFont(false));
    const float spacing = localization_.GetLineSpacingMultiplier();
    promptText.font = font;
    promptText.lineSpacing = spacing;
    promptText.text = localization_.GetLocalizedText(PROMPT_KEY);
    nothingSentText.font = font;
    nothingSentText.lineSpacing = spacing;
    nothingSentText.text = localization_.GetLocalizedText(NOTHING_SENT_KEY);
    PopupPrompt::Show(*this, static_cast<float>(delay));
}

void RatePuzzlePopup::Show() {
    PopupPrompt::Show();
    SetAcceptEnabled(prompt_->rating() > 0);
    for (ui::Button* star : starImages) star->interactable = true;
}

// A rating of 3 gives stars 0 to 2 their own colours and greys 3 and 4; a rating of 0 greys all
// five.
void RatePuzzlePopup::ShowStars(int rating) {
    for (int i = 0; i < RatePuzzlePrompt::STARS; ++i) {
        ui::Button& star = *starImages[static_cast<std::size_t>(i)];
        // The cast holds only while the glyph is the button's first child.
        auto& glyph = static_cast<ui::Text&>(*star.children().front());
        glyph.color = i < rating ? Vec(starColors_[static_cast<std::size_t>(i)]) : UNCHOSEN_STAR;
    }
}

void RatePuzzlePopup::SetAcceptEnabled(bool enabled) {
    acceptImage->interactable = enabled;
    acceptImage->colors.disabled = enabled ? glm::vec4(1.0f) : glm::vec4(0.6f, 0.6f, 0.6f, 0.7f);
}

void RatePuzzlePopup::Hide() {
    PopupPrompt::Hide();
    for (ui::Button* star : starImages) star->interactable = false;
}

void RatePuzzlePopup::ShowNothingSent(bool shown) { nothingSentText.SetActive(shown); }

void RatePuzzlePopup::PlayInstructionSound() { services_.sounds.PlayInstructionSound(0); }

}  // namespace vexlo
