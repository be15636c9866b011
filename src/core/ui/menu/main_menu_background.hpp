// The levels the main menu plays by itself behind its Play and Create screens: each a small board
// whose instructions are laid out from its description, run by the tobble for as long as the menu
// is open. The game manager starts the runs after its delay.
#pragma once

#include <memory>
#include <vector>

#include "core/board/board_view.hpp"
#include "core/board/level_manager.hpp"
#include "core/board/run_view.hpp"
#include "core/browse/background_level.hpp"
#include "core/level/level_description.hpp"

namespace vexlo {

class MainMenuBackground final : public BackgroundLevel {
  public:
    struct Stage {
        LevelDescription level;  // its instructions are the ones laid out
        BoardView* boardView = nullptr;
        RunView* runView = nullptr;
    };

    explicit MainMenuBackground(std::vector<Stage> stages, bool batterySavingMode = false);

    // The scene starts: every stage's board appears in its wave with its instructions in place.
    void Start();
    // Every stage's tobble sets off.
    void StartLevel() override;
    void Update(double dt);

    std::size_t StageCount() const { return levels_.size(); }
    LevelManager& Level(std::size_t stage) { return *levels_[stage]; }

  private:
    std::vector<Stage> stages_;
    std::vector<std::unique_ptr<LevelManager>> levels_;
};

}  // namespace vexlo
