/*
 * Maps six build indexes to factories for their scenes, and defines the one scene small enough to
 * live here. Registering builds no scene; an object is made when a factory is called.
 */
#include "game/scenes/scene_registry.hpp"

#include "game/scenes/appearance_scene.hpp"
#include "game/scenes/boot_scene.hpp"
#include "game/scenes/game_scene.hpp"
#include "game/scenes/levels_selection_scene.hpp"
#include "game/scenes/main_menu_scene.hpp"

namespace vexlo {

namespace {

// Scene 5: nothing but the cover, which finds a transition requested and carries it out.
class TransitionCoverScene final : public BaseScene {
  public:
    explicit TransitionCoverScene(GameContext& context)
        : BaseScene(GameManager::TRANSITION_SCENE, context, "transition") {}

  protected:
    // Left empty on purpose, since the base class's version would draw a world of its own.
    void DrawWorld() const override {}
};

}  // namespace

void RegisterGameScenes(GameContext& context) {
    SceneManager& scenes = context.scenes;
    // The factories outlive this call and hold a plain pointer, so the context has to live as long
    // as scenes can still be created.
    GameContext* c = &context;
    scenes.Register(GameManager::BOOT_SCENE, [c] { return std::make_unique<BootScene>(*c); });
    scenes.Register(GameManager::MAIN_MENU_SCENE,
                    [c] { return std::make_unique<MainMenuScene>(*c); });
    scenes.Register(GameManager::GAME_SCENE,
                    [c] { return std::make_unique<GameScene>(*c); });
    scenes.Register(GameManager::LEVELS_SELECTION_SCENE,
                    [c] { return std::make_unique<LevelsSelectionScene>(*c); });
    scenes.Register(GameManager::SHOP_SCENE, [c] { return std::make_unique<AppearanceScene>(*c); });
    scenes.Register(GameManager::TRANSITION_SCENE,
                    [c] { return std::make_unique<TransitionCoverScene>(*c); });
}

}  // namespace vexlo
