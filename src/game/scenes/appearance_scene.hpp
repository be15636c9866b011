// Scene 4: the appearance screen, with the tobble drawn on its small stage into the screen's
// panel and a picture of every hat for the cards.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/appearance/appearance_store.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/gfx/texture.hpp"
#include "game/scenes/base_scene.hpp"
#include "game/ui/appearance/appearance_screen.hpp"

namespace vexlo {

class AppearanceScene final : public BaseScene {
  public:
    explicit AppearanceScene(GameContext& context);
    ~AppearanceScene() override;

    void ObservePointer(const PointerEvent& event) override { screen_->ObservePointer(event); }

  protected:
    void OnStart() override;
    void OnUpdate(float dt) override;
    bool OnInput(const InputEvent& event) override;
    void DrawWorld() const override;

  private:
    void RenderHatPictures();
    void DrawStage() const;

    PlayerDataAppearanceStore store_;
    std::map<std::string, Texture, std::less<>> hatPictures_;
    mutable RenderTarget stage_;
    TobbleAppearance worn_;
    float changedAt_ = -10.0f;  // when the tobble last changed clothes: it hops for joy
    std::unique_ptr<AppearanceScreen> screen_;
};

}  // namespace vexlo
