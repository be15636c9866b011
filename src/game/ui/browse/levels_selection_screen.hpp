// The levels selection screen: the list's title, six tiles in a 2 x 3 grid (3 x 2 on a landscape
// screen), the page number and count, previous and next buttons and swipes, the back button and
// the bottom button of the list (create, scan or sort), the filter button of the featured list,
// and the delete, filter and sort popups. It draws and animates what the level catalogue decides
// and forwards the player's presses to it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/browse/levels_selection_manager.hpp"
#include "core/i18n/localization_manager.hpp"
#include "core/time/scheduler.hpp"
#include "core/ui/menu/sound_manager.hpp"
#include "engine/text/font_registry.hpp"
#include "engine/tween/tween_engine.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/ui/browse/level_tile_view.hpp"
#include "game/ui/localized_texts.hpp"
#include "game/ui/menu/popup_prompt.hpp"
#include "game/ui/screen_slides.hpp"
#include "game/ui/ui_icons.hpp"

namespace vexlo {

struct LevelsSelectionScreenServices {
    ui::UiSystem& ui;
    ui::Widget& root;  // where the screen's widgets go: the scene's safe area
    TweenEngine& tweens;
    Scheduler& scheduler;
    SoundManager& sounds;
    LocalizationManager& localization;
    const FontRegistry* fonts = nullptr;
    UiIcons* icons = nullptr;  // none without a window
};

class LevelsSelectionScreen final : public LevelsSelectionView {
  public:
    // Five colours for the values 1 to 5 of ratings and solved ratios.
    static const std::array<Color, 5>& StarColors();

    // Builds the screen of the game manager's current page; Start shows it.
    LevelsSelectionScreen(LevelsSelectionScreenServices services, LevelsSelectionServices core,
                          LevelsSelectionRunState& runState,
                          const std::vector<LevelInfo>& standardLevelsInfos,
                          std::vector<LevelInfo> featuredLevelsInfo);
    ~LevelsSelectionScreen() override;
    LevelsSelectionScreen(const LevelsSelectionScreen&) = delete;
    LevelsSelectionScreen& operator=(const LevelsSelectionScreen&) = delete;

    void Start();
    void Update(float dt);
    // Every pointer event, also those the interface took: swipes start anywhere.
    void ObservePointer(const PointerEvent& event);
    // The back key: closes an open popup, else leaves like the back button.
    void BackKeyPressed();

    // The scanned list's "+" asks for a picture to read.
    std::function<void()> openQrPicker;
    // A created level's tile share button, with the screen's time.
    std::function<void(int slot, double now)> shareTile;

    LevelsSelectionManager& manager() { return *manager_; }
    LevelTileView& tile(int slot) { return *tiles_[static_cast<std::size_t>(slot)]; }
    PopupPrompt& deletePuzzlePrompt() { return *deletePuzzlePrompt_; }
    PopupPrompt* filterPuzzlesPrompt() { return filterPuzzlesPrompt_.get(); }
    PopupPrompt* sortPuzzlesPrompt() { return sortPuzzlesPrompt_.get(); }

    // LevelsSelectionView
    void ShowPageTexts(int pageNumberText, int pagesNumberText) override;
    void FlipPageText(float angle, int value) override;
    void FlipPagesNumberText(float angle, int value) override;
    void RefreshTiles(const PageRefresh& refresh) override;
    void PlaySound(UiSound sound, double delay) override;
    void ActivateUiButtons(bool activate) override;
    void PlayOutro(std::optional<int> keptSlot) override;
    void OpenQrPicker() override;
    void SetActiveBadges(bool sortActive, bool filterActive) override;
    void HighlightSortText(SortType sortType) override;
    void SetDatabaseSortsEnabled(bool enabled) override;
    void SetFilterToggles(const FilterToggles& toggles) override;
    void ShowFilterPopup() override;
    void ShowSortPopup() override;
    void HideSortPopup() override;

  private:
    struct FilterToggle {
        ui::Toggle* toggle = nullptr;
        ui::Image* image = nullptr;
        ui::Widget* offMark = nullptr;
    };

    LocalizedUIText& Localize(ui::Text& text, std::string key);
    const Font* KeyedFont() const;
    void BuildHeader(Page page);
    void BuildButtons(Page page);
    void BuildPopups(Page page);
    void BuildFilterPopup();
    void BuildSortPopup();
    // Places everything for the window's shape; true when it changed.
    bool LayoutForWindow();
    void PlayIntro();
    void PulseButton(ui::Button& button, TweenTarget& target);
    void FlipText(ui::Text& text, TweenTarget& target, float angle, int value);
    void UpdateFilterImages(bool playSound);
    FilterToggles ReadFilterToggles() const;

    LevelsSelectionScreenServices services_;
    Page page_;
    LocalizedTexts texts_{services_.localization, services_.fonts};

    ui::Widget& screen_;
    std::array<ui::Image*, 3> vignette_{};
    ui::Image* pageImageBack_ = nullptr;
    ui::Widget* pageImage_ = nullptr;
    ui::Text* pageTitleText_ = nullptr;
    ui::Image* progressPanel_ = nullptr;
    ui::Text* pageNumberText_ = nullptr;
    ui::Text* pagesNumberText_ = nullptr;
    ui::Widget* tileGrid_ = nullptr;
    std::array<std::unique_ptr<LevelTileView>, LEVELS_PER_PAGE> tiles_;
    ui::Button* previousButton_ = nullptr;
    ui::Button* nextButton_ = nullptr;
    ui::Button* backButton_ = nullptr;
    ui::Button* bottomButton_ = nullptr;
    ui::Button* filterButton_ = nullptr;
    ui::Widget* sortActiveImage_ = nullptr;
    ui::Widget* filterActiveImage_ = nullptr;

    std::unique_ptr<PopupPrompt> deletePuzzlePrompt_;
    std::unique_ptr<PopupPrompt> filterPuzzlesPrompt_;
    std::unique_ptr<PopupPrompt> sortPuzzlesPrompt_;
    std::array<FilterToggle, 5> filterToggles_{};
    std::array<ui::Button*, 5> sortButtons_{};  // in SortType order: top rated .. all puzzles
    std::array<ui::Text*, 5> sortTexts_{};
    glm::vec4 sortHighlightColor_{1.0f};
    std::optional<int> pendingDeletion_;

    std::unique_ptr<LevelsSelectionManager> manager_;
    ScreenSlides slides_;
    TweenTarget introTarget_;
    TweenTarget pageTextTarget_;
    TweenTarget pagesNumberTextTarget_;
    TweenTarget buttonPulseTarget_;
    TweenTarget vignetteTarget_;
    std::optional<bool> landscape_;
    float time_ = 0;
    bool pointerHeld_ = false;
    float pointerX_ = 0;
    bool swipedThisPress_ = false;
    bool leaving_ = false;
};

}  // namespace vexlo
