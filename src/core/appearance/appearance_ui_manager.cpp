/*
 * Runs two carousels over one input flag and one tobble, so a choice in either tab dresses the
 * same figure. Start opens tab 0, and later tab changes go through SetActiveCarousel.
 * BackToMainMenu switches the shared flag off, which makes both carousels refuse taps.
 */
#include "core/appearance/appearance_ui_manager.hpp"

#include "core/browse/scenes.hpp"

namespace vexlo {

AppearanceUIManager::AppearanceUIManager(AppearanceServices services, AppearanceView& view)
    : services_(services),
      view_(view),
      tobble_(services.descriptions.ApplySelectedElements(
          services.store.GetSelectedAppearanceElements())),
      carousels_{Carousel({services.descriptions, services.store, input_, tobble_},
                          AppearanceType::colors),
                 Carousel({services.descriptions, services.store, input_, tobble_},
                          AppearanceType::hats)} {}

void AppearanceUIManager::Start() {
    view_.PlaySound(UiSound::TitleEntrance, 0);
    SetActiveCarousel(0);
}

void AppearanceUIManager::SetActiveCarousel(std::size_t index) {
    // Choosing the shown tab again does nothing. On Start's call there is no previous tab, so no
    // button sound plays and the view gets an empty `from`.
    if (index >= carousels_.size() || activeCarouselIndex_ == index) return;
    const std::optional<std::size_t> previous = activeCarouselIndex_;
    if (previous) view_.PlaySound(UiSound::Button, 0);
    activeCarouselIndex_ = index;
    view_.SwitchCarousel(previous, index);
    carousels_[index].OnShown();
}

void AppearanceUIManager::BackToMainMenu() {
    if (leaving_) return;
    leaving_ = true;
    view_.PlaySound(UiSound::Button, 0);
    input_.acceptInput = false;
    view_.PlayOutro();
    services_.gameManager.currentPage = Page::MainMenu;
    services_.gameFlow.TransitionToScene(scenes::MAIN_MENU_SCENE);
}

}  // namespace vexlo
