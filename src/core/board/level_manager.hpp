// The owner of the current level's board: builds it from the level description, finds platforms,
// reacts to taps, starts and retries the run and judges its end. Everything it touches outside
// the board comes in through LevelManagerSetup, so a test builds one with fakes in a few lines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/board/board.hpp"
#include "core/board/level_records.hpp"
#include "core/board/player_move.hpp"
#include "core/browse/game_manager_state.hpp"
#include "core/browse/page.hpp"
#include "core/level/level_description.hpp"
#include "core/level/live_level.hpp"
#include "core/level/player_solution_saver.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

class LevelManager;
class TeleportsColorizer;
struct TutorialGates;

// The editor's side of the level manager (present only on the created-levels page).
class LevelEditorHooks {
  public:
    virtual ~LevelEditorHooks() = default;
    virtual bool IsInEditMode() const = 0;
    virtual void ClickInLevel(const Vector3& position) = 0;
    virtual void SetLevelElementsNumber(int /*cubesNumber*/, int /*fallingCubesNumber*/,
                                        int /*teleportersNumber*/) {}
    virtual void SetCreatedCubes(std::span<Cube* const> /*allCubes*/) {}
};

// Told once per run how it ended, after the board and the level screen have shown it; the game
// flow records cleared levels here.
class LevelOutcomeListener {
  public:
    virtual ~LevelOutcomeListener() = default;
    virtual void OnRunEnded(LevelManager& levelManager, RunOutcome outcome) = 0;
};

struct LevelManagerSetup {
    Scheduler* scheduler = nullptr;  // the game clock; the level manager makes its own when none
    BoardView* boardView = nullptr;
    RunView* runView = nullptr;
    LevelScreenHooks* levelScreen = nullptr;
    GameEventSink* tutorial = nullptr;
    TeleportsColorizer* teleportsColorizer = nullptr;
    LevelOutcomeListener* outcomeListener = nullptr;
    const PlayerSolutionStore* playerSolutions = nullptr;
    LevelEditorHooks* editor = nullptr;
    // What a cleared run records; none without a game flow (outcomes shown, nothing recorded).
    LevelRecords* records = nullptr;
    TutorialGates* gates = nullptr;
    // The campaign level after the current one, asked once on the campaign page.
    std::function<std::int32_t(int& nextPageNumber, std::string& nextLevelDescriptionCompressed)>
        getNextLevelHashCode;
    Page page = Page::StandardLevels;
    // The current level; none for a new level in the editor.
    std::shared_ptr<const LevelDescription> levelDescription;
    // When given, the current level is read from the game flow instead, where saving a created
    // level replaces it.
    const GameManagerState* gameManager = nullptr;
    bool colorBlindMode = false;
    bool batterySavingMode = false;
    std::string authorName;  // the saved author name preference
    std::size_t spareCubes = Board::DEFAULT_SPARE_CUBES;
};

class LevelManager final : public RunHost {
  public:
    static constexpr float gameSpeedMultiplier = RunRules::GAME_SPEED_MULTIPLIER;
    static constexpr float waveDuration = 0.5f;
    static constexpr float CUBE_WAVE_DURATION = 0.25f;
    static constexpr float CUBE_WAVE_DEPTH = 0.4f;
    static constexpr float JUMP_PRESS_TIME = 0.4f;  // a longer press places Jump
    static constexpr const char* DEFAULT_LEVEL_AUTHOR = "Bramwit";
    static constexpr const char* NEW_LEVEL_TITLE = "My puzzle";
    static constexpr const char* NEW_LEVEL_AUTHOR = "Anonymous";
    static constexpr Vector3 NEW_LEVEL_LARGE_LILY{-2.0f, 0.0f, -1.0f};
    static constexpr Vector3 NEW_LEVEL_LITTLE_LILY{2.0f, 0.0f, -1.0f};
    static constexpr const char* SOLUTION_MISMATCH_ERROR =
        "Solution and level cube position mismatch";
    static constexpr float DELAYED_INSTRUCTION_GAP = 0.25f;

    explicit LevelManager(LevelManagerSetup setup = {});
    ~LevelManager() override;
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    float playerSpeed = RunRules::DEFAULT_PLAYER_SPEED;
    bool jumpAvailable = false;
    bool rewindAvailable = false;
    std::string levelTitle;
    std::string levelAuthor = DEFAULT_LEVEL_AUTHOR;
    Vector3 waterLilyLittle;
    Vector3 waterLilyLarge;
    bool levelStarted = false;
    bool levelCreatedByPlayerHasASolution = false;
    bool levelCreatedByPlayerWasModified = false;
    bool levelCreatedByPlayerBasicInfoWasModified = false;
    std::int32_t nextLevelHashCode = 0;
    std::string nextLevelDescriptionCompressed;
    int nextLevelPageNumber = 0;
    float minCoordinate = 0;  // smallest and largest x + z over the board
    float maxCoordinate = 0;
    float maxDistanceFromReferencePosition = 0;
    Vector3 waveReferencePosition;

    // The scene starts: the board is built and the battery-saving looks applied.
    void Start();
    void InitializeAllLevelCubesArray(bool fromLevelLoad);
    void RecreateLevelFromDescription(const LevelDescription& levelDescription);
    void LoadPlayerSolutionIfAny();
    const std::vector<Cube*>& GetAllCubesArray() const { return board_.allCubes; }
    // The platforms and their instructions in board order, as the solution saver takes them.
    std::vector<PlayerSolutionSaver::BoardCube> BoardCubes() const;
    Cube* GetCubeAtPosition(const Vector3& position) const;
    Cube& GetNewCube() { return board_.GetNewCube(); }

    void ClickInLevel(const Vector3& position, float timeToClick);
    void HideOpenInstructionsCanvas();
    void StartLevel();
    void RetryLevel();
    void ExitLevel() { HideOpenInstructionsCanvas(); }
    void ClearInstructions();
    void LevelLostItsSolution();
    void ArrivedAtLevelEnd(PlayerMove& playerMove) override;
    void RunEnded(PlayerMove& playerMove) override;
    void CubesWave(const Vector3& myReferencePosition, bool levelCleared);

    // After `delay`, the platform's instruction goes to None; 0.25 s later it takes `instruction`.
    void SetInstructionWithDelay(Cube& cube, CubeInstruction instruction, bool playSound,
                                 bool isHint, bool isSolution, float delay);
    // Lays out the solution's instructions in the solution colour, in step with the last wave.
    void ShowLevelSolution();
    // Lays out the first of the solution's instruction platforms met along its own run
    // (HintedPlatforms): a share of `hintsPercentage` tenths of them, at least one.
    void ShowLevelHints(int hintsPercentage);
    // The level whose instruction values are the solution revealed: the current level unless
    // another was given (a solver's solution for a level that carries none).
    void SetSolutionDescription(std::shared_ptr<const LevelDescription> solution);
    const LevelDescription* SolutionDescription() const;
    void SetCubesBatterySavingMode(bool on) { board_.SetBatterySavingMode(on); }
    // Moves a water lily by `delta` (the editor's lily drags).
    void MoveWaterLily(bool large, const Vector3& delta);

    // The board as the level capture reads it, rebuilt from the scene first.
    std::vector<LiveCube> CaptureLiveCubes();
    KnownLilies GetKnownLilies() const { return {waterLilyLarge, waterLilyLittle}; }

    // How a platform of this board appears: the view plays DoIntro with these values.
    CubeIntroTiming GetCubeIntro(const Cube& cube) const;
    // Run speed in cells per second.
    double RunSpeed() const { return static_cast<double>(playerSpeed) * gameSpeedMultiplier; }
    // Advances the run by one frame, and the level manager's own clock when it made one (an
    // outside scheduler is advanced by its owner).
    void Update(double dt);

    Board& GetBoard() { return board_; }
    const Board& GetBoard() const { return board_; }
    PlayerMove& GetPlayerMove() { return playerMove_; }
    const PlayerMove& GetPlayerMove() const { return playerMove_; }
    Cube* SelectedCube() const { return board_.selectedCube; }
    Page GetPage() const { return setup_.page; }
    const LevelDescription* CurrentLevelDescription() const;

  private:
    float WaveDelay(const Cube& cube) const;

    LevelManagerSetup setup_;
    std::shared_ptr<const LevelDescription> solutionDescription_;
    std::unique_ptr<Scheduler> ownScheduler_;
    Board board_;
    PlayerMove playerMove_;
};

}  // namespace vexlo
