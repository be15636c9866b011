/*
 * Puts the menu's display, its manager and two small self-playing levels together and draws them
 * in one pass. Each stage pairs a board view and a tobble view with a level owned by the
 * background, matched by index throughout. The constructor has to go in order: the views exist
 * before the background that points at them, and the levels exist before the views attach to them.
 * Afterwards the frame update moves the display, the background and the tobbles, and DrawWorld
 * renders the result through the display's camera.
 */
#include "game/scenes/main_menu_scene.hpp"

#include "core/appearance/appearance_descriptions.hpp"
#include "core/browse/built_in_levels.hpp"
#include "core/platform/logs.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/platform/device_services.hpp"

namespace vexlo {

namespace {

// The order here is the index shared by stages_ and the background's levels, and the count must
// match the size of the stages_ array.
constexpr std::array<MainMenuScreen, 2> STAGES = {MainMenuScreen::Play, MainMenuScreen::Create};

}  // namespace

MainMenuScene::MainMenuScene(GameContext& context)
    : BaseScene(GameManager::MAIN_MENU_SCENE, context, "mainMenu") {
    MainMenuDisplayServices services{context.ui,        safeArea_,      context.tweens,
                                     context.scheduler, context.sounds, context.localization,
                                     context.fonts,     icons(),        context.art};
    services.applyBatterySavingMode = [&context](bool on) {
        context.batteryMode.SetBatterySavingMode(on);
    };
    services.quit = context.quit;
    services.openUri = [](const std::string& uri) {
        if (const Result<Done> opened = DeviceServices::OpenUri(uri); !opened) {
            DeveloperLog::LogError("Could not open " + uri + ": " + opened.error());
        }
    };
    display_ = std::make_unique<MainMenuDisplay>(std::move(services));
    manager_ = std::make_unique<MainUIManager>(
        MainMenuServices{context.gameManager.state(), context.gameManager, context.preferences,
                         *context.cloud, context.localization, FeaturedLevelsInfos().size()},
        context.mainMenu, *display_);
    // Display and manager need each other: the manager takes the display when it is constructed,
    // so the display learns of the manager afterwards.
    display_->SetManager(*manager_);

    std::vector<MainMenuBackground::Stage> stages;
    for (std::size_t i = 0; i < STAGES.size(); ++i) {
        stages_[i] = std::make_unique<StageViews>(context.tweens);
        // The origin is dereferenced without a test, so a screen added to STAGES must have one in
        // the scenery.
        const glm::vec3 origin = *art::MainMenuScenery::StageOrigin(STAGES[i]);
        stages_[i]->board.SetOrigin(origin);
        stages_[i]->tobble.SetOrigin(origin);
        // The background receives bare pointers into stages_. They stay valid because the views
        // live on the heap and stages_ is declared before background_, which is therefore
        // destroyed first.
        stages.push_back(
            {art::MainMenuScenery::StageLevel(STAGES[i]), &stages_[i]->board, &stages_[i]->tobble});
    }
    background_ = std::make_unique<MainMenuBackground>(std::move(stages),
                                                       context.preferences.IsBatterySavingModeOn());
    const TobbleAppearance looks = AppearanceDescriptions::Shipped().ApplySelectedElements(
        context.playerData.GetSelectedAppearanceElements());
    // A second loop, because the levels come from the background, which could not be built until
    // both stages had been listed. Level(i) belongs to stages_[i], as they were pushed in that
    // order.
    for (std::size_t i = 0; i < STAGES.size(); ++i) {
        LevelManager& level = background_->Level(i);
        stages_[i]->board.SetBoard(&level.GetBoard());
        stages_[i]->tobble.Attach(level.GetPlayerMove(), level.GetBoard(), stages_[i]->board);
        stages_[i]->tobble.SetAppearance(looks);
    }
    // The game manager is given a bare pointer, which the destructor has to take back.
    context.gameManager.SetBackgroundLevel(background_.get());
    batterySaving_ = context.batteryMode.Register(*this);
}

MainMenuScene::~MainMenuScene() {
    // The destructor's body runs before the members are destroyed, so the game manager lets go of
    // the background while it still exists.
    context_.gameManager.SetBackgroundLevel(nullptr);
}

void MainMenuScene::OnStart() {
    manager_->Start();
    background_->Start();
    for (auto& stage : stages_) stage->tobble.PlayArrival();
    // The menu holds a game manager object of its own; the one instance stays and starts the
    // level behind the menu.
    context_.gameManager.OnAnotherGameManagerCreated();
}

void MainMenuScene::OnUpdate(float dt) {
    display_->Update(dt, context_.ui.windowSize());
    background_->Update(dt);
    for (auto& stage : stages_) stage->tobble.Update(dt);
}

bool MainMenuScene::OnInput(const InputEvent& event) {
    if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
        // The display's answer decides whether a pointer event counts as handled.
        return display_->OnWorldPointer(*pointer);
    }
    const auto* key = std::get_if<KeyEvent>(&event);
    if (key == nullptr || !key->down || key->repeat || key->name != "Escape") return false;
    display_->BackKeyPressed();
    return true;
}

void MainMenuScene::DrawWorld() const {
    if (context_.renderer == nullptr || context_.art == nullptr || context_.window == nullptr ||
        display_->scenery() == nullptr) {
        return;
    }
    const PixelSize drawable = context_.window->drawableSize();
    // A drawable without height gets an aspect of 1 instead of a division by zero; 1600 by 800
    // gives 2.
    const float aspect = drawable.height > 0 ? static_cast<float>(drawable.width) /
                                                   static_cast<float>(drawable.height)
                                             : 1.0f;
    Renderer& renderer = *context_.renderer;
    art::ArtLibrary& art = *context_.art;
    renderer.Begin(display_->Camera(aspect), art.Lighting(), timeSinceStart());
    art.Begin();
    // The stages draw into the art library rather than the renderer, so these calls must fall
    // between art.Begin and art.Submit, and the submit between the renderer's Begin and End.
    for (const auto& stage : stages_) {
        stage->board.Draw(art, timeSinceStart());
        stage->tobble.Draw(art);
    }
    display_->scenery()->Submit(renderer);
    art.Submit(renderer, art::MainMenuScenery::FocusOf(display_->cameraPosition()));
    RenderTarget::BindWindow(drawable.width, drawable.height);
    renderer.End();
}

void MainMenuScene::SetCubesBatterySavingMode(bool on) {
    // Both battery saving switches set the same flag of the art library, so whichever is called
    // last decides. Without an art library there is nothing to switch.
    if (context_.art != nullptr) context_.art->SetBatterySaving(on);
}

void MainMenuScene::SetEnvironmentBatterySavingMode(bool on) {
    if (context_.art != nullptr) context_.art->SetBatterySaving(on);
}

}  // namespace vexlo
