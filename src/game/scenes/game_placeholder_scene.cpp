/*
 * Shows a level's board without a playable run and answers board queries from the same platform
 * list it draws, so the picture and the reported cells agree. The constructor picks the board once
 * and later calls only read it.
 */
#include "game/scenes/game_placeholder_scene.hpp"

#include "core/level/level_serializer.hpp"
#include "engine/gfx/render_target.hpp"
#include "game/ui/menu/menu_widgets.hpp"

namespace vexlo {

GamePlaceholderScene::GamePlaceholderScene(GameContext& context)
    : BaseScene(GameManager::GAME_SCENE, context, "levelScreen") {
    const GameManagerState& state = context.gameManager.state();
    // A benchmark size wins over the chosen level, which wins over the campaign's first. If there
    // is no campaign, or its first level fails to deserialize, board_ stays default-constructed.
    if (context.benchBoard > 0) {
        board_ = PlaceholderBoard::Grid(context.benchBoard);
    } else if (state.currentLevelDescription) {
        board_ = PlaceholderBoard::FromDescription(*state.currentLevelDescription);
    } else if (!context.campaign.empty()) {
        if (const auto first =
                LevelSerializer::Deserialize(context.campaign.front().descriptionCompressed)) {
            board_ = PlaceholderBoard::FromDescription(*first);
        }
    }
    menu::AddBackButton(safeArea_).onClick = [this] {
        context_.sounds.PlayButtonSound();
        context_.gameManager.TransitionToScene(GameManager::LEVELS_SELECTION_SCENE);
    };
    batterySaving_ = context.batteryMode.Register(*this);
}

void GamePlaceholderScene::DrawWorld() const {
    if (context_.renderer == nullptr || context_.art == nullptr || context_.window == nullptr) {
        return;
    }
    const PixelSize drawable = context_.window->drawableSize();
    context_.renderer->Begin(board_.Camera(drawable), context_.art->Lighting(), timeSinceStart());
    board_.Draw(*context_.renderer, *context_.art, timeSinceStart());
    RenderTarget::BindWindow(drawable.width, drawable.height);
    context_.renderer->End();
}

PixelSize GamePlaceholderScene::WindowSize() const {
    const glm::vec2 size = context_.ui.windowSize();
    return {static_cast<int>(size.x), static_cast<int>(size.y)};
}

std::optional<glm::vec2> GamePlaceholderScene::CellScreenPoint(int x, int z) const {
    for (const PlaceholderPlatform& p : board_.platforms) {
        // Only cells that hold a platform are projected, so an empty cell gives none even when its
        // place is on screen.
        if (p.cell.x == x && p.cell.z == z) return board_.CellScreenPoint(x, z, WindowSize());
    }
    return std::nullopt;
}

std::vector<CellState> GamePlaceholderScene::Cells() const {
    std::vector<CellState> cells;
    for (const PlaceholderPlatform& p : board_.platforms) {
        CellState cell;
        cell.x = p.cell.x;
        cell.z = p.cell.z;
        // Unlike CellScreenPoint, the list keeps platforms that have no window point and marks
        // them with (-1, -1).
        cell.screen =
            board_.CellScreenPoint(p.cell.x, p.cell.z, WindowSize()).value_or(glm::vec2(-1.0f));
        cell.instruction = ToInt(p.instruction);
        cell.end = p.look == art::PlatformLook::End;
        cell.falls = p.wooden;
        cell.teleport = p.teleport;
        cells.push_back(cell);
    }
    return cells;
}

void GamePlaceholderScene::SetCubesBatterySavingMode(bool on) {
    if (context_.art != nullptr) context_.art->SetBatterySaving(on);
}

// Both modes drive the same switch of the art library, so the later of the two calls decides.
void GamePlaceholderScene::SetEnvironmentBatterySavingMode(bool on) {
    if (context_.art != nullptr) context_.art->SetBatterySaving(on);
}

}  // namespace vexlo
