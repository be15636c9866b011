/*
 * Joins the level catalogue to its ways in and out: photos picked for scanning, shared tiles,
 * dropped files and pasted text. The constructor builds the screen first, because the exchange
 * works on the screen's manager, and then hangs the exchange on the screen's callbacks. After that
 * the scene mostly forwards: a frame updates the screen, then the exchange, then the sender when
 * there is one, and input goes to the exchange before the screen.
 */
#include "game/scenes/levels_selection_scene.hpp"

#include "core/browse/built_in_levels.hpp"
#include "engine/platform/clipboard.hpp"
#include "game/ui/fonts.hpp"

namespace vexlo {

LevelsSelectionScene::LevelsSelectionScene(GameContext& context)
    : BaseScene(GameManager::LEVELS_SELECTION_SCENE, context, "levelsSelection"),
      progress_(context.playerData),
      random_(std::random_device{}()),
      exchangeTexts_(context.localization, context.fonts) {
    LevelsSelectionServices core{context.gameManager.state(),
                                 context.gameManager,
                                 progress_,
                                 context.preferences,
                                 *context.cloud,
                                 *context.analytics,
                                 LevelStringDecoder(),
                                 [this](std::size_t n) {
                                     // Draws a uniform index below n, so n = 5 gives 0 to 4. Zero
                                     // is answered apart, because n - 1 would wrap around to the
                                     // largest size_t and the draw could return any index.
                                     return n == 0 ? std::size_t{0}
                                                   : std::uniform_int_distribution<std::size_t>(
                                                         0, n - 1)(random_);
                                 }};
    screen_ = std::make_unique<LevelsSelectionScreen>(
        LevelsSelectionScreenServices{context.ui, safeArea_, context.tweens, context.scheduler,
                                      context.sounds, context.localization, context.fonts, icons()},
        std::move(core), context.levelsSelection, context.campaign, FeaturedLevelsInfos());

    activities_ = std::make_unique<DesktopActivities>(DesktopActivitiesServices{
        context.window, context.filePicker, context.afterFrameDrawn, context.dataFolder, {}});
    const PopupPrompt::Services popups{context.ui, context.tweens, context.sounds,
                                       exchangeTexts_.KeyedFont()};
    exchange_ = std::make_unique<CatalogueExchange>(
        CatalogueExchangeServices{
            {popups, exchangeTexts_, context.localization,
             FontFor(context.fonts, FontId::LatinPlain), icons(), *activities_},
            LevelScannerServices{files_, context.gameManager.state(), progress_,
                                 [&context](std::string_view levelString) {
                                     // The lambda holds the context by reference, so the context
                                     // has to outlive the exchange that keeps it.
                                     context.playerData.AddNewScannedLevel(levelString);
                                 }},
            std::make_unique<BackgroundSolutionSearch>()},
        screen_->manager());
    screen_->openQrPicker = [this] { exchange_->ChoosePhoto(); };
    screen_->shareTile = [this](int slot, double now) { exchange_->ShareTile(slot, now); };
    if (context.cloud != nullptr) {
        // Shares the exchange's own prompt, so it can be built only after the exchange.
        sendToDev_ = std::make_unique<SendToDevImage>(SendToDevImage::Services{
            exchange_->sharing().prompt(), *context.cloud, context.tweens, context.sounds,
            context.localization, context.fonts, context.showPuzzleSentPopup});
    }
}

LevelsSelectionScene::~LevelsSelectionScene() = default;

void LevelsSelectionScene::OnStart() {
    screen_->Start();
}

void LevelsSelectionScene::OnUpdate(float dt) {
    screen_->Update(dt);
    exchange_->Update();
    if (sendToDev_) sendToDev_->Update();
}

bool LevelsSelectionScene::OnInput(const InputEvent& event) {
    if (const auto* drop = std::get_if<FileDropEvent>(&event)) {
        exchange_->OnFileDropped(drop->path);
        // A dropped file counts as handled whatever the exchange makes of it.
        return true;
    }
    const auto* key = std::get_if<KeyEvent>(&event);
    // Releases and auto-repeats stop here, so holding Ctrl+V pastes once.
    if (key == nullptr || !key->down || key->repeat) return false;
    if (key->ctrl && key->name == "V") {
        exchange_->OnTextPasted(Clipboard::GetText());
        return true;
    }
    if (key->name != "Escape") return false;
    // The exchange gets Escape first; the screen goes back only when the exchange had no use for
    // it.
    if (!exchange_->BackKeyPressed()) screen_->BackKeyPressed();
    return true;
}

}  // namespace vexlo
