// What every scene of the game has: its interface canvas (fitted to the safe area), the cover
// that fades over changes of scene, its keyed texts, the time since it started and the water
// drawn behind it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "game/app/game_context.hpp"
#include "game/scenes/board_probe.hpp"
#include "game/scenes/transition_scene.hpp"
#include "game/ui/localized_texts.hpp"
#include "game/ui/ui_icons.hpp"

namespace vexlo {

class BaseScene : public Scene {
  public:
    static constexpr int COVER_SORTING_ORDER = 100;

    // `canvasName` names the scene's interface canvas (the first part of its widgets' paths).
    BaseScene(int buildIndex, GameContext& context, std::string canvasName);
    ~BaseScene() override;

    void Start() override;
    void Update(float dt) override;
    void LateUpdate() override;
    void Draw() const override;
    bool HandleInput(const InputEvent& event) override;

    // Every pointer event reaches the active scene before the interface takes it, so a swipe may
    // start on a button.
    virtual void ObservePointer(const PointerEvent& /*event*/) {}
    // A scene with a board answers for its cells; others have none.
    virtual const BoardProbe* boardProbe() const { return nullptr; }
    const TransitionScene& cover() const { return cover_; }
    float timeSinceStart() const { return time_; }

  protected:
    // Hooks of the scenes themselves.
    virtual void OnStart() {}
    virtual void OnUpdate(float /*dt*/) {}
    virtual bool OnInput(const InputEvent& /*event*/) { return false; }
    // The 3D world under the interface; by default open water.
    virtual void DrawWorld() const;

    // A text filled from the localization table and kept in the current language.
    LocalizedUIText& Localize(ui::Text& text, std::string key);
    const Font* PlainFont() const;
    // The interface icons as textures while the scene lives; none without a window.
    UiIcons* icons() { return icons_ ? &*icons_ : nullptr; }

    GameContext& context_;
    ui::Canvas& canvas_;
    // The part of the canvas inside the display's safe area; unnamed, so paths skip it.
    ui::Widget& safeArea_;

  private:
    ui::Canvas& coverCanvas_;
    ui::Image& coverImage_;
    TransitionScene cover_;
    LocalizedTexts texts_{context_.localization, context_.fonts};
    std::optional<UiIcons> icons_;
    float time_ = 0;
};

}  // namespace vexlo
