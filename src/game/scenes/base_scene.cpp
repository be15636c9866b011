/*
 * Runs the frame that the derived scenes share: Update advances the clock, then the cover, then
 * the scene's own hook, and LateUpdate copies the cover's state onto its canvas. Each scene has
 * two canvases, the named one for its interface and a separately sorted one for the cover; both
 * are created in the constructor and removed in the destructor.
 */
#include "game/scenes/base_scene.hpp"

#include "engine/gfx/render_target.hpp"
#include "game/ui/fonts.hpp"
#include "game/ui/resize_to_screen_safe_area.hpp"

namespace vexlo {

namespace {

constexpr glm::vec4 COVER_COLOR{0.07f, 0.2f, 0.27f, 0.0f};

}  // namespace

// Without a window the safe area stays stretched over the whole canvas, and without a renderer no
// icons are made, so icons() returns null. The cover starts inactive with zero alpha until
// LateUpdate first reads its real state.
BaseScene::BaseScene(int buildIndex, GameContext& context, std::string canvasName)
    : Scene(buildIndex),
      context_(context),
      canvas_(context.ui.AddCanvas(std::move(canvasName))),
      safeArea_(canvas_.Add<ui::Widget>("")),
      coverCanvas_(context.ui.AddCanvas("transitionCover", COVER_SORTING_ORDER)),
      coverImage_(coverCanvas_.Add<ui::Image>("image")),
      cover_({&context.gameManager, context.playerData, context.scenes, context.sounds,
              context.batteryMode, context.tweens}) {
    safeArea_.rect = ui::RectTransform::Stretched();
    if (context.window != nullptr) {
        ResizeToScreenSafeArea(safeArea_, DeviceServices::GetSafeArea(*context.window),
                               context.window->windowSize());
    }
    coverImage_.rect = ui::RectTransform::Stretched();
    coverImage_.color = COVER_COLOR;
    coverImage_.bottomColor = glm::vec4(0.03f, 0.11f, 0.16f, 0.0f);
    coverCanvas_.SetActive(false);
    if (context.renderer != nullptr) icons_.emplace();
}

BaseScene::~BaseScene() {
    // The keyed texts go first because they were given references to widgets on the canvas removed
    // below.
    texts_.Clear();
    context_.ui.RemoveCanvas(coverCanvas_);
    context_.ui.RemoveCanvas(canvas_);
}

void BaseScene::Start() {
    cover_.Start();
    OnStart();
    // Applies the cover's state right away; otherwise it would stay hidden until the first regular
    // LateUpdate.
    LateUpdate();
}

void BaseScene::Update(float dt) {
    time_ += dt;
    cover_.Update();
    OnUpdate(dt);
}

void BaseScene::LateUpdate() {
    // The cover catches every touch for as long as it is there.
    coverCanvas_.SetActive(!cover_.removed());
    coverImage_.color.a = cover_.alpha();
    if (coverImage_.bottomColor) coverImage_.bottomColor->a = cover_.alpha();
}

void BaseScene::Draw() const {
    DrawWorld();
}

bool BaseScene::HandleInput(const InputEvent& event) {
    return OnInput(event);
}

void BaseScene::DrawWorld() const {
    if (context_.renderer == nullptr || context_.art == nullptr || context_.window == nullptr) {
        return;
    }
    const PixelSize drawable = context_.window->drawableSize();
    PerspectiveCamera camera;
    camera.position = {1.0f, 7.5f, -4.0f};
    camera.LookAt({1.0f, 0.0f, 2.0f});
    camera.aspect = drawable.height > 0
                        ? static_cast<float>(drawable.width) / static_cast<float>(drawable.height)
                        : 1.0f;
    camera.verticalFovDegrees = WidenedVerticalFov(60.0f, 9.0f / 16.0f, camera.aspect);
    camera.nearPlane = 0.3f;
    camera.farPlane = 120.0f;
    art::ArtLibrary& art = *context_.art;
    context_.renderer->Begin(camera, art.Lighting(), time_);
    art.Begin();
    art.AddLily({-1.7f, -0.21f, -0.9f}, true, 20.0f);
    art.AddLily({3.9f, -0.21f, 5.2f}, false, -40.0f);
    art.Submit(*context_.renderer, {1.0f, 0.0f, 2.0f});
    // A derived scene may have bound its own target earlier in the same draw, so the window is
    // bound before End.
    RenderTarget::BindWindow(drawable.width, drawable.height);
    context_.renderer->End();
}

LocalizedUIText& BaseScene::Localize(ui::Text& text, std::string key) {
    return texts_.Add(text, std::move(key));
}

const Font* BaseScene::PlainFont() const {
    return texts_.KeyedFont();
}

}  // namespace vexlo
