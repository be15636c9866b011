/*
 * Sets up and draws one scene class for two screens, chosen by build index: SHOP_SCENE gets a
 * dressing screen with a hat button, any other index a catalogue title. The constructor builds the
 * widgets and wires the clicks, and nothing about the hat is kept in the scene. NextHat saves the
 * next hat to the player data, and DrawWorld reads the selection from there on each draw, so a
 * click shows up in the next frame drawn.
 */
#include "game/scenes/menu_placeholder_scene.hpp"

#include <cmath>
#include <cstdlib>
#include <map>

#include "core/appearance/appearance_descriptions.hpp"
#include "engine/gfx/render_target.hpp"
#include "game/ui/menu/menu_widgets.hpp"

namespace vexlo {

namespace {

constexpr std::string_view HATS_FAMILY = "hats";

// A mesh name that is not listed gives HatKind::None instead of failing, so a pack may name a mesh
// that has no entry here.
art::HatKind HatKindOf(const std::string& mesh) {
    static const std::map<std::string, art::HatKind, std::less<>> kinds = {
        {"cap", art::HatKind::Cap},       {"crown", art::HatKind::Crown},
        {"flower", art::HatKind::Flower}, {"top_hat", art::HatKind::TopHat},
        {"beanie", art::HatKind::Beanie}, {"party", art::HatKind::PartyHat},
    };
    const auto kind = kinds.find(mesh);
    return kind != kinds.end() ? kind->second : art::HatKind::None;
}

}  // namespace

// Pages without a case of their own, Page::MainMenu among them, share the default title.
std::string CatalogueTitleKey(Page page) {
    switch (page) {
        case Page::CreatedLevels:
            return "Start Menu - My Puzzles";
        case Page::ScannedLevels:
            return "Start Menu - Imported Puzzles";
        case Page::FeaturedLevels:
            return "Start Menu - Featured Puzzles";
        default:
            return "Start Menu - Standard Puzzles";
    }
}

MenuPlaceholderScene::MenuPlaceholderScene(int buildIndex, GameContext& context)
    : BaseScene(buildIndex, context,
                buildIndex == GameManager::SHOP_SCENE ? "appearanceScreen" : "levelsSelection") {
    const Font* font = PlainFont();
    const bool appearance = buildIndex == GameManager::SHOP_SCENE;
    ui::Text& title = menu::AddTitle(safeArea_, "title", font, 420.0f);
    // The catalogue title is picked from currentPage once, here, so the page has to be set before
    // the scene is constructed.
    Localize(title,
             appearance ? "My Tobble" : CatalogueTitleKey(context.gameManager.state().currentPage));
    menu::AddBackButton(safeArea_).onClick = [this] { BackToMainMenu(); };
    if (appearance) {
        ui::Button& hat =
            menu::AddPillButton(safeArea_, "hatButton", nullptr, -700.0f, {240.0f, 170.0f});
        // A hat drawn on the button: its crown and its brim.
        ui::Image& crown = hat.Add<ui::Image>("hatCrown");
        crown.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, 14.0f}, {80.0f, 70.0f});
        crown.cornerRadius = 26.0f;
        crown.color = menu::LABEL_COLOR;
        crown.raycastTarget = false;
        ui::Image& brim = hat.Add<ui::Image>("hatBrim");
        brim.rect = ui::RectTransform::Anchored({0.5f, 0.5f}, {0.0f, -28.0f}, {140.0f, 22.0f});
        brim.cornerRadius = 11.0f;
        brim.color = menu::LABEL_COLOR;
        brim.raycastTarget = false;
        hat.onClick = [this] { NextHat(); };
    }
}

void MenuPlaceholderScene::BackToMainMenu() {
    context_.sounds.PlayButtonSound();
    // The page and level are reset before the transition is requested, so nothing set off by the
    // request still sees the old selection.
    context_.gameManager.state().currentPage = Page::MainMenu;
    context_.gameManager.state().currentLevelDescription = nullptr;
    context_.gameManager.TransitionToScene(GameManager::MAIN_MENU_SCENE);
}

void MenuPlaceholderScene::NextHat() {
    context_.sounds.PlayButtonSound();
    const AppearanceDescriptions& packs = AppearanceDescriptions::Shipped();
    // front() on an empty vector is undefined, so without hat packs the click ends after its
    // sound.
    if (packs.hatsPackDescriptions.empty()) return;
    const std::string& packId = packs.hatsPackDescriptions.front().packId;
    const int count = packs.ElementCount(packId);
    // -1 stands for no saved hat, so the step at the end lands on hat 0. With 6 hats, a saved 2
    // becomes 3 and a saved 5 wraps to 0.
    int current = -1;
    // Ending the prefix with the separator keeps a pack id that merely begins with this one from
    // matching.
    const std::string prefix =
        packId + std::string(PlayerDataSaveLoad::selectedAppearanceElementsSeparator);
    for (const std::string& entry : context_.playerData.GetSelectedAppearanceElements()) {
        // The text after the prefix is the element number; when several entries match, the last
        // one counts.
        if (entry.starts_with(prefix)) current = std::atoi(entry.c_str() + prefix.size());
    }
    context_.playerData.SaveSelectedAppearanceElement(HATS_FAMILY, packId, (current + 1) % count);
}

void MenuPlaceholderScene::DrawWorld() const {
    // The tobble needs the renderer, the art and the window; with one of them missing the base
    // class draws, as it does for the catalogue.
    if (buildIndex() != GameManager::SHOP_SCENE || context_.renderer == nullptr ||
        context_.art == nullptr || context_.window == nullptr) {
        BaseScene::DrawWorld();
        return;
    }
    const TobbleAppearance look = AppearanceDescriptions::Shipped().ApplySelectedElements(
        context_.playerData.GetSelectedAppearanceElements());
    const PixelSize drawable = context_.window->drawableSize();
    PerspectiveCamera camera;
    camera.position = {0.0f, 3.4f, -3.5f};
    camera.LookAt({0.0f, 0.45f, 0.0f});
    // A drawable of zero height would divide by zero, so the aspect falls back to square.
    camera.aspect = drawable.height > 0
                        ? static_cast<float>(drawable.width) / static_cast<float>(drawable.height)
                        : 1.0f;
    camera.verticalFovDegrees = WidenedVerticalFov(40.0f, 9.0f / 16.0f, camera.aspect);
    camera.nearPlane = 0.3f;
    camera.farPlane = 120.0f;
    art::ArtLibrary& art = *context_.art;
    context_.renderer->Begin(camera, art.Lighting(), timeSinceStart());
    art.Begin();
    art::PlatformView platform;
    platform.look = art::PlatformLook::Start;
    art.AddPlatform(platform);
    art::TobbleView tobble;
    tobble.position = {0.0f, 0.03f, 0.0f};
    // Sways between 155 and 205 degrees about every 7.9 seconds, while the squash below runs
    // between 0.975 and 1.025 about every 2.6 seconds.
    tobble.headingDegrees = 180.0f + 25.0f * std::sin(timeSinceStart() * 0.8f);
    tobble.squash = 1.0f + 0.025f * std::sin(timeSinceStart() * 2.4f);
    // An unset colour or hat leaves the default of TobbleView in place.
    if (look.color) tobble.bodyColor = {look.color->r, look.color->g, look.color->b, 1.0f};
    if (look.hatMesh) tobble.hat = HatKindOf(*look.hatMesh);
    art.AddTobble(tobble, 0.03f);
    art.Submit(*context_.renderer, {0.0f, 0.0f, 0.0f});
    RenderTarget::BindWindow(drawable.width, drawable.height);
    context_.renderer->End();
}

}  // namespace vexlo
