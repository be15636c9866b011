// The appearance screen: the tobble on its small stage, a tab per family and the family's
// carousel of pack cards (colour swatches or hat pictures), and the way back. It moves and scales
// the cards as the carousels compute them, grows the chosen element with its ring, and forwards
// drags, flings, taps and tabs to the core.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/appearance/appearance_ui_manager.hpp"
#include "core/i18n/localization_manager.hpp"
#include "core/time/scheduler.hpp"
#include "core/ui/menu/sound_manager.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/text/font_registry.hpp"
#include "engine/tween/tween_engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/ui/localized_texts.hpp"
#include "game/ui/screen_slides.hpp"
#include "game/ui/ui_icons.hpp"

namespace vexlo {

struct AppearanceScreenServices {
    ui::UiSystem& ui;
    ui::Widget& root;  // the scene's safe area
    TweenEngine& tweens;
    Scheduler& scheduler;
    SoundManager& sounds;
    LocalizationManager& localization;
    const FontRegistry* fonts = nullptr;
    UiIcons* icons = nullptr;  // none without a window
    // The picture of a hat for its card; none draws the card's element without one.
    std::function<const Texture*(std::string_view hatId)> hatPicture;
};

class AppearanceScreen final : public AppearanceView {
  public:
    static constexpr glm::vec4 SELECTED_TAB_COLOR{184 / 255.0f, 242 / 255.0f, 1.0f, 1.0f};

    AppearanceScreen(AppearanceScreenServices services, AppearanceServices core);
    ~AppearanceScreen() override;
    AppearanceScreen(const AppearanceScreen&) = delete;
    AppearanceScreen& operator=(const AppearanceScreen&) = delete;

    void Start();
    void Update(float dt);
    // Every pointer event, also those the interface took: a drag may start on a swatch.
    void ObservePointer(const PointerEvent& event);
    void BackKeyPressed();

    AppearanceUIManager& manager() { return *manager_; }
    // What the tobble on the stage wears now.
    const TobbleAppearance& tobble() const { return manager_->tobble(); }
    // The panel the tobble is drawn in (the scene puts the stage's picture on it).
    ui::Image& tobblePanel() { return *tobbleView1RectTransform_; }
    // The element widget `n` of card `card` of carousel `carousel`.
    ui::Button& element(std::size_t carousel, std::size_t card, int n);
    ui::Widget& card(std::size_t carousel, std::size_t card);

    // AppearanceView
    void PlaySound(UiSound sound, double delay) override;
    void SwitchCarousel(std::optional<std::size_t> from, std::size_t to) override;
    void PlayOutro() override;

  private:
    struct CardView {
        ui::Image* card = nullptr;
        ui::Image* highlight = nullptr;
        std::vector<ui::Button*> elements;
        std::vector<std::unique_ptr<TweenTarget>> elementTargets;
        TweenTarget highlightTarget;
        int shownSelection = -1;
    };
    struct CarouselView {
        ui::Widget* area = nullptr;   // clips the cards, catches drags
        ui::Widget* zoom = nullptr;   // the cards' size for the screen's shape
        ui::Widget* strip = nullptr;  // squashed when the tab changes
        ui::Button* tab = nullptr;
        std::vector<std::unique_ptr<CardView>> cards;
        TweenTarget stripTarget;
        TweenTarget tabTarget;
        bool started = false;
    };

    LocalizedUIText& Localize(ui::Text& text, std::string key);
    void BuildCarousel(std::size_t index);
    void Layout();
    CarouselArea AreaOf(const CarouselView& view) const;
    void StartCarousel(std::size_t index);
    void ShowSelections(std::size_t index);
    void PlaceCards(std::size_t index);
    void MeasureVerticalBounds(std::size_t index);

    AppearanceScreenServices services_;
    const AppearanceDescriptions& descriptions_;
    LocalizedTexts texts_{services_.localization, services_.fonts};
    std::unique_ptr<AppearanceUIManager> manager_;

    ui::Widget& screen_;
    ui::Image* pageImageBack_ = nullptr;
    ui::Image* pageImage_ = nullptr;
    ui::Text* titleText_ = nullptr;
    ui::Image* tobbleView1RectTransform_ = nullptr;
    ui::Widget* tabs_ = nullptr;
    ui::Button* backButton_ = nullptr;
    std::array<CarouselView, 2> carousels_;
    ScreenSlides slides_;
    TweenTarget introTarget_;
    TweenTarget backTarget_;
    std::optional<bool> landscape_;
    bool pointerHeld_ = false;
    glm::vec2 pointer_{0.0f};
    bool leaving_ = false;
};

}  // namespace vexlo
