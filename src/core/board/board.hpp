// The live platforms of one level and what they reach around them: the view hooks, the level
// screen, the tutorials, the game clock and the page. The scene's platforms are owned here: the
// start platform, a pool of spare platforms and any made beyond the pool.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/board/board_view.hpp"
#include "core/board/cube.hpp"
#include "core/board/level_screen_hooks.hpp"
#include "core/browse/page.hpp"
#include "core/level/level_description.hpp"
#include "core/time/scheduler.hpp"
#include "core/tutorial/game_event.hpp"
#include "core/util/color.hpp"

namespace vexlo {

class TeleportsColorizer;
struct TutorialGates;

// Each may be null: a missing view or level screen does nothing, a missing tutorial hears nothing.
struct BoardHooks {
    BoardView* view = nullptr;
    LevelScreenHooks* levelScreen = nullptr;
    GameEventSink* tutorial = nullptr;
    const TeleportsColorizer* teleportsColorizer = nullptr;  // gives teleporters their numbers
    TutorialGates* gates = nullptr;  // the tutorials' click gate, which picker highlights close
};

// The top image's colours for placed, hinted and solution instructions.
struct InstructionColors {
    Color instructionColor = Color::White();
    Color instructionHintColor = {1.0f, 0.62f, 0.18f, 1.0f};
    Color instructionSolutionColor = {0.42f, 0.88f, 0.42f, 1.0f};
};

// What building a board from a description counted (the end and start platforms are not).
struct BoardCounts {
    int cubes = 0;  // stone platforms, teleporters included
    int fallingCubes = 0;
    int teleporters = 0;  // pairs
};

class Board final {
  public:
    static constexpr std::size_t DEFAULT_SPARE_CUBES = 25;

    explicit Board(Scheduler& scheduler, BoardHooks hooks = {}, Page page = Page::StandardLevels,
                   bool colorBlindMode = false, std::size_t spareCubes = DEFAULT_SPARE_CUBES);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    Scheduler& GetScheduler() const { return scheduler_; }
    BoardView& View() const { return *view_; }
    LevelScreenHooks& LevelScreen() const { return *levelScreen_; }
    GameEventSink* Tutorial() const { return hooks_.tutorial; }
    const TeleportsColorizer* Colorizer() const { return hooks_.teleportsColorizer; }
    Page GetPage() const { return page_; }
    bool IsColorBlindMode() const { return colorBlindMode_; }
    const InstructionColors& Colors() const { return colors_; }
    Color TintColor(InstructionTint tint) const;
    TutorialGates* Gates() const { return hooks_.gates; }

    // Which of Jump and Rewind the pickers offer (the directions always are); both until a
    // level says otherwise.
    void SetOfferedInstructions(bool jump, bool rewind);
    bool Offers(CubeInstruction instruction) const;

    // The battery-saving looks of every platform, and of every platform taken from now on.
    void SetBatterySavingMode(bool on);
    bool IsBatterySavingMode() const { return batterySavingMode_; }

    Cube& StartCube() const { return *startCube_; }
    // The next platform of the spare pool, or a new one once the pool is used up.
    Cube& GetNewCube();
    // Takes the platform out of the scene and the board; partners and the selection let go of it.
    void DestroyCube(Cube& cube);
    // Takes the platform out of the scene and the board at once, but keeps it drawn (its leaving
    // animation) for `delay` seconds before it is destroyed.
    void RetireCube(Cube& cube, float delay);
    // Platforms taken out of the board that still play their leaving animation.
    const std::vector<Cube*>& LeavingCubes() const { return leavingCubes_; }
    // Every platform in the scene: the start platform, then the others in the order taken.
    const std::vector<Cube*>& SceneCubes() const { return sceneCubes_; }
    std::size_t AvailableSpareCubeIndex() const { return availableSpareCubeIndex_; }

    // Replaces every platform but the start one by the platforms of the description, in its
    // order, with its end, wooden and teleporter marks; the description's instructions are not
    // placed. `colorPool` (if any) gives up the pairs' colours. `allCubes` becomes the new board.
    BoardCounts RecreateCubes(const LevelDescription& levelDescription,
                              TeleportsColorizer* colorPool);

    // The first platform of the board whose rounded position equals the rounded position.
    Cube* GetCubeAtPosition(const Vector3& position) const;

    // The board (slot 0 the start platform), as the level manager last built it.
    std::vector<Cube*> allCubes;
    // The platform whose picker is open.
    Cube* selectedCube = nullptr;

  private:
    Scheduler& scheduler_;
    BoardHooks hooks_;
    BoardView* view_;
    LevelScreenHooks* levelScreen_;
    Page page_;
    bool colorBlindMode_;
    InstructionColors colors_;
    bool jumpOffered_ = true;
    bool rewindOffered_ = true;
    bool batterySavingMode_ = false;

    std::unique_ptr<Cube> startCube_;
    std::vector<std::unique_ptr<Cube>> spareCubes_;
    std::size_t availableSpareCubeIndex_ = 0;
    std::vector<std::unique_ptr<Cube>> madeCubes_;
    std::vector<Cube*> sceneCubes_;
    std::vector<Cube*> leavingCubes_;
};

}  // namespace vexlo
