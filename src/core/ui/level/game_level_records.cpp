/*
 * Saves a created level through the game manager and logs the end of a level. The level manager's
 * three marks travel through a local copy, so whatever the save changes in them is written back
 * afterwards.
 */
#include "core/ui/level/game_level_records.hpp"

#include <string>

#include "core/board/level_manager.hpp"

namespace vexlo {

void GameLevelRecords::SaveCreatedLevel(LevelManager& levelManager) {
    // With no live level there is nothing to capture, and the marks stay as they were.
    if (liveLevel_ == nullptr) return;
    CreatedLevelMarks marks{levelManager.levelCreatedByPlayerWasModified,
                            levelManager.levelCreatedByPlayerHasASolution,
                            levelManager.levelCreatedByPlayerBasicInfoWasModified};
    // A level saved under a new level string takes the placed instructions along as its solution.
    services_.playerData.SetBoardSolutionSaver([&] {
        PlayerSolutionSaver::SavePlayerSolution(levelManager.BoardCubes(), services_.playerData);
    });
    services_.gameManager.SaveCreatedLevel(*liveLevel_, marks, services_.createdLevels);
    // The saver holds references to this call's levelManager, so it is removed before returning.
    services_.playerData.SetBoardSolutionSaver({});
    levelManager.levelCreatedByPlayerWasModified = marks.levelCreatedByPlayerWasModified;
    levelManager.levelCreatedByPlayerHasASolution = marks.levelCreatedByPlayerHasASolution;
    levelManager.levelCreatedByPlayerBasicInfoWasModified =
        marks.levelCreatedByPlayerBasicInfoWasModified;
}

void GameLevelRecords::LogLevelEnd(int levelNumber) {
    // The level number is sent as text, so level 12 goes out as "12".
    services_.analytics.LogEvent(LEVEL_END_EVENT, {{std::string(GameManager::LEVEL_NAME_PARAMETER),
                                                    std::to_string(levelNumber)}});
}

}  // namespace vexlo
