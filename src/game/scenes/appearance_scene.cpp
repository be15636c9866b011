/*
 * Draws the dressing-up screen in two passes. Hat pictures are rendered once during construction
 * and reach the screen through a lookup callback; in each draw the tobble goes into an off-screen
 * target whose texture fills the screen's panel, and then the base scene draws to the window.
 * OnUpdate compares the screen's tobble with the one last seen, and a difference stamps the time
 * from which the drawing code derives a short hop.
 */
#include "game/scenes/appearance_scene.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "game/art/hat_models.hpp"
#include "game/art/hat_pictures.hpp"
#include "game/ui/appearance/tobble_dress.hpp"

namespace vexlo {

namespace {

constexpr int HAT_PICTURE_SIZE = 192;
constexpr int MAX_STAGE_SIZE = 768;
constexpr float HOP_SECONDS = 0.45f;

PerspectiveCamera StageCamera(float aspect) {
    PerspectiveCamera camera;
    camera.position = {0.0f, 1.75f, -3.1f};
    camera.LookAt({0.0f, 0.3f, 0.0f});
    camera.aspect = aspect;
    camera.verticalFovDegrees = 30.0f;
    camera.nearPlane = 0.3f;
    camera.farPlane = 60.0f;
    return camera;
}

}  // namespace

// The pictures are rendered before the screen is built, so hatPicture can answer from its first
// call; it returns null for a hat without one. The returned pointers stay valid because a std::map
// does not move its elements.
AppearanceScene::AppearanceScene(GameContext& context)
    : BaseScene(GameManager::SHOP_SCENE, context, "appearanceScreen"), store_(context.playerData) {
    RenderHatPictures();
    AppearanceScreenServices services{context.ui,        safeArea_,      context.tweens,
                                      context.scheduler, context.sounds, context.localization,
                                      context.fonts,     icons(),        nullptr};
    services.hatPicture = [this](std::string_view hatId) -> const Texture* {
        const auto found = hatPictures_.find(hatId);
        return found != hatPictures_.end() ? &found->second : nullptr;
    };
    screen_ = std::make_unique<AppearanceScreen>(
        services, AppearanceServices{AppearanceDescriptions::Shipped(), store_,
                                     context.gameManager.state(), context.gameManager});
    // Starting from the screen's own tobble keeps the initial clothes from counting as a change.
    worn_ = screen_->tobble();
}

AppearanceScene::~AppearanceScene() = default;

void AppearanceScene::RenderHatPictures() {
    if (context_.renderer == nullptr || context_.art == nullptr || context_.window == nullptr) {
        return;
    }
    for (const ModelsPackDescription& pack :
         AppearanceDescriptions::Shipped().hatsPackDescriptions) {
        for (const MeshInfo& info : pack.meshesInfos) {
            const std::optional<art::HatKind> kind = art::HatKindById(info.mesh);
            // Packs may share a mesh, so one already pictured is not rendered again.
            if (!kind || hatPictures_.contains(info.mesh)) continue;
            Result<Image> picture =
                art::RenderHatPicture(*context_.renderer, *context_.art, *kind, HAT_PICTURE_SIZE);
            if (!picture) continue;
            hatPictures_.emplace(
                info.mesh, Texture::FromImage(picture.value(), TextureFilter::LinearMipmapped));
        }
    }
    // Rendering the pictures may leave an off-screen target bound, so the window is bound again
    // for whatever draws next.
    const PixelSize drawable = context_.window->drawableSize();
    RenderTarget::BindWindow(drawable.width, drawable.height);
}

void AppearanceScene::OnStart() {
    screen_->Start();
}

void AppearanceScene::OnUpdate(float dt) {
    screen_->Update(dt);
    if (!(screen_->tobble() == worn_)) {
        worn_ = screen_->tobble();
        changedAt_ = timeSinceStart();
    }
}

bool AppearanceScene::OnInput(const InputEvent& event) {
    const auto* key = std::get_if<KeyEvent>(&event);
    if (key == nullptr || !key->down || key->repeat || key->name != "Escape") return false;
    screen_->BackKeyPressed();
    return true;
}

void AppearanceScene::DrawStage() const {
    ui::Image& panel = screen_->tobblePanel();
    const ui::Rect rect = panel.WindowRect();
    const float ratio = context_.window->pixelRatio();
    // The size follows the panel in drawable pixels: a width of 300 at a ratio of 2 gives 600,
    // while 500 gives 1000 and is cut to 768. The lower bound of 16 keeps a collapsed panel from
    // asking for an empty target.
    const int width = std::clamp(static_cast<int>(rect.width * ratio), 16, MAX_STAGE_SIZE);
    const int height = std::clamp(static_cast<int>(rect.height * ratio), 16, MAX_STAGE_SIZE);
    // The target is remade only when the size changes; if that fails, the panel keeps what it had
    // and the next draw tries again.
    if (stage_.width() != width || stage_.height() != height) {
        Result<RenderTarget> target = RenderTarget::Create(width, height);
        if (!target) return;
        stage_ = std::move(target).value();
    }
    const float t = timeSinceStart();
    stage_.Bind();
    context_.renderer->Begin(StageCamera(static_cast<float>(width) / static_cast<float>(height)),
                             context_.art->Lighting(), t);
    art::ArtLibrary& art = *context_.art;
    art.Begin();
    art::PlatformView platform;
    platform.look = art::PlatformLook::Start;
    art.AddPlatform(platform);
    art.AddLily({-1.1f, -0.21f, 0.9f}, true, 30.0f);
    art.AddLily({1.2f, -0.21f, 0.5f}, false, -50.0f);
    art::TobbleView tobble;
    // Facing the camera, turning a little from side to side and breathing.
    tobble.headingDegrees = 180.0f + 22.0f * std::sin(t * 0.7f);
    tobble.squash = 1.0f + 0.025f * std::sin(t * 2.4f);
    // Half-way through a hop, 0.225 s after the change, hop is 0.5: the height peaks at 0.35 and
    // the squash is back at 1. The initial changedAt_ of -10 puts hop above 22 at time zero, so no
    // hop plays on entry.
    const float hop = (t - changedAt_) / HOP_SECONDS;
    if (hop >= 0.0f && hop < 1.0f) {
        tobble.position.y = 0.35f * std::sin(hop * 3.14159265f);
        tobble.squash = 1.0f + 0.12f * std::sin(hop * 6.2831853f);
    }
    tobble.position.y += 0.03f;
    Dress(tobble, worn_);
    art.AddTobble(tobble, 0.03f);
    art.Submit(*context_.renderer, {0.0f, 0.0f, 0.0f});
    context_.renderer->End();
    panel.texture = &stage_.colorTexture();
    panel.color = glm::vec4(1.0f);
    panel.bottomColor.reset();
    // The render target's rows run from the bottom.
    panel.uvRect = {0.0f, 1.0f, 1.0f, 0.0f};
}

void AppearanceScene::DrawWorld() const {
    if (context_.renderer == nullptr || context_.art == nullptr || context_.window == nullptr) {
        return;
    }
    // The stage goes first because it binds its own target; the base scene binds the window
    // afterwards.
    DrawStage();
    BaseScene::DrawWorld();
}

}  // namespace vexlo
