// The main menu until its scenery arrives: the title, the ways into the lists and the appearance
// screen, the language button, and the exit prompt on the back button or the back key.
#pragma once

#include <memory>

#include "game/scenes/base_scene.hpp"
#include "game/ui/localized_ui_text.hpp"
#include "game/ui/menu/popup_prompt.hpp"

namespace vexlo {

class MainMenuPlaceholderScene final : public BaseScene {
  public:
    explicit MainMenuPlaceholderScene(GameContext& context);

  protected:
    void OnStart() override;
    bool OnInput(const InputEvent& event) override;

  private:
    void OpenList(Page page, int scene);
    void ShowExitPrompt();

    std::unique_ptr<ToggleLanguage> toggleLanguage_;
    std::unique_ptr<PopupPrompt> exitGamePrompt_;
};

}  // namespace vexlo
