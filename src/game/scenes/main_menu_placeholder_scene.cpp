/*
 * Builds a plain start menu in code and turns its buttons into scene changes. A table of entries
 * drives the column of buttons, and a click ends in OpenList, which records the page and asks the
 * game manager for the scene. The back button and Escape both lead to one exit prompt, built once
 * in the constructor and given its accept action when the scene starts.
 */
#include "game/scenes/main_menu_placeholder_scene.hpp"

#include "game/ui/menu/menu_widgets.hpp"

namespace vexlo {

MainMenuPlaceholderScene::MainMenuPlaceholderScene(GameContext& context)
    : BaseScene(GameManager::MAIN_MENU_SCENE, context, "mainMenu") {
    const Font* font = PlainFont();
    Localize(menu::AddTitle(safeArea_, "vexloTitle", font, 380.0f), "Start Menu - Title");

    struct Entry {
        const char* name;
        const char* key;
        Page page;
        int scene;
    };
    // The four puzzle lists share one scene and differ just in the page they set; the last entry
    // leads to the shop scene.
    const Entry entries[] = {
        {"standardPuzzlesButton", "Start Menu - Standard Puzzles", Page::StandardLevels,
         GameManager::LEVELS_SELECTION_SCENE},
        {"featuredPuzzlesButton", "Start Menu - Featured Puzzles", Page::FeaturedLevels,
         GameManager::LEVELS_SELECTION_SCENE},
        {"myPuzzlesButton", "Start Menu - My Puzzles", Page::CreatedLevels,
         GameManager::LEVELS_SELECTION_SCENE},
        {"importedPuzzlesButton", "Start Menu - Imported Puzzles", Page::ScannedLevels,
         GameManager::LEVELS_SELECTION_SCENE},
        {"myTobbleButton", "My Tobble", Page::ShopPanel, GameManager::SHOP_SCENE},
    };
    // The column steps down by 215 from 330: 330, 115, -100, -315 and -530. The loop leaves y at
    // -745, so the language button lands at -805, a little further apart than the others.
    float y = 330.0f;
    for (const Entry& entry : entries) {
        ui::Button& button = menu::AddPillButton(safeArea_, entry.name, font, y);
        Localize(menu::LabelOf(button), entry.key);
        // Page and scene are captured by value, because the entries array is gone once the
        // constructor returns, long before a click.
        button.onClick = [this, page = entry.page, scene = entry.scene] { OpenList(page, scene); };
        y -= 215.0f;
    }
    ui::Button& language =
        menu::AddPillButton(safeArea_, "languageButton", font, y - 60.0f, {620.0f, 140.0f});
    Localize(menu::LabelOf(language), "Language");
    toggleLanguage_ = std::make_unique<ToggleLanguage>(language, context.localization);

    menu::AddBackButton(safeArea_).onClick = [this] {
        context_.sounds.PlayButtonSound();
        ShowExitPrompt();
    };

    exitGamePrompt_ = std::make_unique<PopupPrompt>(
        PopupPrompt::Services{context.ui, context.tweens, context.sounds, font}, "exitGamePrompt",
        AppearFrom::Bottom, true);
    Localize(exitGamePrompt_->promptText, "Exit The Game");
}

void MainMenuPlaceholderScene::OnStart() {
    // The main menu holds a game manager object of its own; the one instance stays.
    context_.gameManager.OnAnotherGameManagerCreated();
    exitGamePrompt_->onAccept = [this] { context_.quit(); };
}

bool MainMenuPlaceholderScene::OnInput(const InputEvent& event) {
    const auto* key = std::get_if<KeyEvent>(&event);
    if (key == nullptr || !key->down || key->repeat || key->name != "Escape") return false;
    // Escape opens the prompt only after the scene's clock has moved and while no popup is up, so
    // a second press does not show it again. The key is consumed in either case.
    if (timeSinceStart() > 0 && !PopupPrompt::IsPopupVisible) ShowExitPrompt();
    return true;
}

void MainMenuPlaceholderScene::OpenList(Page page, int scene) {
    // The page is set before the transition is requested, so the scene that opens finds it in the
    // state.
    context_.gameManager.state().currentPage = page;
    context_.gameManager.TransitionToScene(scene);
    context_.sounds.PlayTobbleSound();
}

void MainMenuPlaceholderScene::ShowExitPrompt() {
    PopupPrompt::Show(*exitGamePrompt_, 0);
}

}  // namespace vexlo
