// The level editor of the created-levels page: the current tool, the counters and their limits,
// the grid of allowed cells and its slide between edit and play mode, the pending start of a
// teleporter pair, the undo and redo of every change, and the live check of whether the board can
// be cleared. Every change goes through ClickInLevel, Undo or Redo, whoever asks (the screen, the
// keyboard, a script, the command line or a test).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/board/level_manager.hpp"
#include "core/editor/editor_history.hpp"
#include "core/editor/editor_state.hpp"
#include "core/editor/level_editor_tool.hpp"
#include "core/editor/solvability_check.hpp"
#include "core/time/scheduler.hpp"

namespace vexlo {

class TeleportsColorizer;

enum class EditorSound : std::uint8_t { LevelCreation, TitleEntrance };

// What the editor tells the level screen. All default to nothing.
class LevelEditorListener {
  public:
    virtual ~LevelEditorListener() = default;
    // The numbers still available.
    virtual void UpdateCubesNumberText(int /*number*/) {}
    virtual void UpdateFallingCubesNumberText(int /*number*/) {}
    virtual void UpdateTeleportersNumberText(int /*number*/) {}
    virtual void LevelLostItsSolution() {}
    // The mode, the tool, the undo and redo lists or the check's answer changed.
    virtual void OnEditorChanged() {}
    virtual void PlayEditorSound(EditorSound /*sound*/) {}
};

// The editor runs on the level manager's game clock.
struct LevelEditorSetup {
    TeleportsColorizer* teleportsColorizer = nullptr;
    LevelEditorListener* listener = nullptr;
    // None: no live check (the answer stays None).
    SolvabilityCheck* solvabilityCheck = nullptr;
    // The grid of allowed cells, in cells: the campaign's x from -4 to 4 and z from 0 to 9.
    float gridWidth = 9;
    float gridDepth = 10;
    float gridZ = 4.5f;
};

class LevelEditorManager final : public LevelEditorHooks {
  public:
    static constexpr int MAX_TELEPORTERS = 5;
    static constexpr int MAX_CUBES = 50;
    static constexpr int MAX_FALLING_CUBES = 10;
    static constexpr float levelEditGridHiddenX = -30;
    static constexpr float levelEditGridTransitionDuration = 2;
    static constexpr float DELETE_DURATION = 0.25f;

    explicit LevelEditorManager(LevelEditorSetup setup);
    ~LevelEditorManager() override;
    LevelEditorManager(const LevelEditorManager&) = delete;
    LevelEditorManager& operator=(const LevelEditorManager&) = delete;

    // The level manager is made after the editor it calls; `onModeChanged` tells the input. Its
    // game clock must outlive the editor.
    void Attach(LevelManager& levelManager, std::function<void(bool levelEditMode)> onModeChanged);
    // The scene starts, after the board was built: counters shown, the grid slides in, the first
    // check.
    void Start();
    // Each frame: the live check's answer.
    void Update();

    // LevelEditorHooks
    bool IsInEditMode() const override { return levelEditMode; }
    void ClickInLevel(const Vector3& position) override;
    void SetLevelElementsNumber(int cubesNumber, int fallingCubesNumber,
                                int teleportersNumber) override;
    void SetCreatedCubes(std::span<Cube* const> allCubes) override;

    void ToggleMode();
    void SetCanToggleMode(bool canToggle) { canToggleMode = canToggle; }
    void SetCurrentTool(LevelEditorTool tool);
    void ClearTeleportStart();
    // Both put back a whole state; false when there was nothing to undo or redo.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }

    Cube* GetCubeAtPosition(const Vector3& position) const;
    // The editor's state now, as the undo keeps it.
    EditorState Snapshot() const;
    // Where the grid stands along x at game time `now`: 0 shown, levelEditGridHiddenX hidden.
    float GridX(double now) const;
    bool IsInsideGrid(const IntVector3& cell) const;

    LevelEditorTool currentTool = LevelEditorTool::DefaultCube;
    bool levelEditMode = true;
    bool canToggleMode = false;
    std::vector<Cube*> createdCubes;
    Cube* teleportStart = nullptr;
    int teleportersNumber = 0;
    int cubesNumber = 0;
    int fallingCubesNumber = 0;
    int maxX = 0;
    int minZ = 0;
    int maxZ = 0;
    bool endCubeSet = false;
    Solvability solvability = Solvability::None;
    int solvableInstructions = 0;
    // False when the check could only find a solution, not prove that none needs fewer.
    bool solvableFewest = true;

  private:
    struct GridSlide {
        float from = levelEditGridHiddenX;
        float to = 0;
        double start = 0;
        double duration = 0;
    };

    void TapDefaultCube(const IntVector3& cell, Cube* p);
    void TapFallingCube(const IntVector3& cell, Cube* p);
    void TapTeleport(Cube* p);
    void TapEndCube(const IntVector3& cell, Cube* p);
    void TapDelete(Cube* p);
    Cube& NewCube(const IntVector3& cell);
    void RemoveCube(Cube& cube, bool playSound);
    // A member of a pair whose removal is not already under way.
    static bool IsPairMember(const Cube& cube);
    bool DeleteTeleporter(Cube& member, bool tweenStart, bool tweenDest);
    void RemoveInstruction(Cube& cube, bool playSound);
    void LevelWasModified();
    void UpdateNumberTexts();
    void Restore(const EditorState& state);
    void AfterChange();
    void RequestCheck();
    void SlideGrid(float to, double duration);
    void Changed();
    Board& GetBoard() const { return levelManager_->GetBoard(); }

    LevelEditorSetup setup_;
    LevelEditorListener nullListener_;
    LevelManager* levelManager_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    std::function<void(bool)> onModeChanged_;
    EditorHistory history_;
    GridSlide grid_;
    bool modified_ = false;  // the tap under way changed the level
};

}  // namespace vexlo
