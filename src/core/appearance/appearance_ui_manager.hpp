// The appearance screen: one carousel per family behind tabs, the tobble wearing the choice, and
// the way back to the main menu.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "core/appearance/appearance_descriptions.hpp"
#include "core/appearance/appearance_store.hpp"
#include "core/appearance/carousel.hpp"
#include "core/browse/game_flow.hpp"
#include "core/browse/game_manager_state.hpp"
#include "core/ui/menu/ui_sound.hpp"

namespace vexlo {

class AppearanceView {
  public:
    virtual ~AppearanceView() = default;
    virtual void PlaySound(UiSound sound, double delay) = 0;
    // Shows carousel `to` only: at once when nothing was shown, else squashing `from` first.
    virtual void SwitchCarousel(std::optional<std::size_t> from, std::size_t to) = 0;
    virtual void PlayOutro() = 0;
};

struct AppearanceServices {
    const AppearanceDescriptions& descriptions;
    AppearanceStore& store;
    GameManagerState& gameManager;
    GameFlow& gameFlow;
};

class AppearanceUIManager final {
  public:
    static constexpr double CAROUSEL_TRANSITION_DURATION = 0.1;

    AppearanceUIManager(AppearanceServices services, AppearanceView& view);
    AppearanceUIManager(const AppearanceUIManager&) = delete;
    AppearanceUIManager& operator=(const AppearanceUIManager&) = delete;

    // Scene start: the entrance sound and the first tab.
    void Start();
    // A tab, in tab order: colours 0, hats 1.
    void SetActiveCarousel(std::size_t index);
    void BackToMainMenu();

    Carousel& carousel(std::size_t index) { return carousels_[index]; }
    std::optional<std::size_t> activeCarouselIndex() const { return activeCarouselIndex_; }
    const TobbleAppearance& tobble() const { return tobble_; }
    bool acceptInput() const {
        return activeCarouselIndex_ ? carousels_[*activeCarouselIndex_].AcceptsTaps()
                                    : input_.acceptInput;
    }

  private:
    AppearanceServices services_;
    AppearanceView& view_;
    AppearanceInput input_;
    TobbleAppearance tobble_;
    std::array<Carousel, 2> carousels_;
    std::optional<std::size_t> activeCarouselIndex_;
    bool leaving_ = false;
};

}  // namespace vexlo
