/*
 * Builds one self-playing level per stage and passes the menu's start and frame updates on to all
 * of them. The levels are kept in stage order, so one index finds both a level and the description
 * it came from. Start has to run before StartLevel, because it places the instructions the runs
 * follow.
 */
#include "core/ui/menu/main_menu_background.hpp"

namespace vexlo {

MainMenuBackground::MainMenuBackground(std::vector<Stage> stages, bool batterySavingMode)
    : stages_(std::move(stages)) {
    for (const Stage& stage : stages_) {
        LevelManagerSetup setup;
        setup.boardView = stage.boardView;
        setup.runView = stage.runView;
        setup.page = Page::MainMenu;
        setup.levelDescription = std::make_shared<const LevelDescription>(stage.level);
        setup.batterySavingMode = batterySavingMode;
        levels_.push_back(std::make_unique<LevelManager>(std::move(setup)));
    }
}

void MainMenuBackground::Start() {
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        LevelManager& level = *levels_[i];
        level.Start();
        // Instructions are laid only after the level has started, when its cubes can be looked up
        // by position. Entries without an instruction, without a cube at their place or on a cube
        // that refuses one are skipped.
        for (const SimpleCubeDescriptor& descriptor : stages_[i].level.cu) {
            const CubeInstruction instruction = ToCubeInstruction(descriptor.i);
            if (instruction == CubeInstruction::None) continue;
            Cube* cube = level.GetCubeAtPosition(
                {static_cast<float>(descriptor.p.x), 0.0f, static_cast<float>(descriptor.p.z)});
            if (cube != nullptr && cube->CanSetInstruction()) {
                cube->instruction.SetInstruction(instruction, false, false, false, true);
            }
        }
        // The platforms appear round the start in a diagonal wave, as in a level.
        for (Cube* cube : level.GetAllCubesArray()) {
            // The start cube gets no intro, as the wave spreads out from it.
            if (cube->isStart) continue;
            const CubeIntroTiming timing = level.GetCubeIntro(*cube);
            cube->DoIntro(timing.duration, timing.delay);
        }
    }
}

void MainMenuBackground::StartLevel() {
    for (auto& level : levels_) level->StartLevel();
}

void MainMenuBackground::Update(double dt) {
    for (auto& level : levels_) level->Update(dt);
}

}  // namespace vexlo
