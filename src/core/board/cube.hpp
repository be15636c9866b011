// A platform of the board: its kind (stone, wooden, start, end), the marks of the current run and
// its instruction component.
#pragma once

#include "core/board/instruction.hpp"
#include "core/browse/page.hpp"
#include "core/level/level_description.hpp"
#include "core/util/vector3.hpp"

namespace vexlo {

class Board;

// The mesh a platform shows.
enum class CubeLook { Plain, Start, End, SteppedOn };

class Cube final {
  public:
    static constexpr float rotationDuration = 0.5f;  // appearance duration

    explicit Cube(Board& board);
    Cube(const Cube&) = delete;
    Cube& operator=(const Cube&) = delete;

    bool falls = false;
    bool isStart = false;
    bool isEnd = false;
    bool steppedOn = false;   // a stone platform landed on during this run
    bool underWater = false;  // a wooden platform sunk during this run
    Instruction instruction{*this};
    bool createdInEditMode = false;
    Vector3 position;
    CubeLook look = CubeLook::Plain;
    bool batterySavingMode = false;  // the looks without shadows and with the plain foam

    // Whether a landing on a platform of this kind is recorded: never on the start and end
    // platforms, and never while the main menu's background level plays.
    static bool RecordsSteps(bool isStart, bool isEnd, Page page);
    // Which platforms take an instruction: neither the start, the end nor a teleporter.
    static bool CanHoldInstruction(bool isStart, bool isEnd, bool isTeleport);

    void Initialize(bool createdInEditMode);
    // With true, any other end platform of the scene stops being one.
    void SetIsEnd(bool end);
    void ToggleFalls();
    void SteppedOn(bool wasSteppedOn);
    bool CanSetInstruction() const;
    // Back to before the run; the instruction and the kind stay.
    void Reset();

    void SetBatterySavingMode(bool on);
    // A tutorial highlights one button of the platform's picker, and stops.
    void InstructionCanvasFocusOn(CubeInstruction cubeInstruction) {
        instruction.FocusOn(cubeInstruction);
    }
    void InstructionCanvasStopFocus() { instruction.FocusOff(); }

    void DoIntro(float duration, float delay);
    // Halfway through, the platform shows the plain look again and, with
    // `changeInstructionColor`, its instruction takes the solution colour.
    void DoWave(float duration, float depth, float delay, bool changeInstructionColor);

    // The cell the platform stands on, rounded half to even.
    IntVector3 Cell() const;
    Board& GetBoard() const { return board_; }

  private:
    void SetLook(CubeLook newLook);

    Board& board_;
};

// When and how fast a new platform appears.
struct CubeIntroTiming {
    float duration = 0;
    float delay = 0;
};

// `newLevel`: the created-levels page with no level description current. `minCoordinate` and
// `maxCoordinate` are the smallest and largest x + z over the board.
CubeIntroTiming ComputeCubeIntro(const Cube& cube, bool newLevel, float minCoordinate,
                                 float maxCoordinate);

}  // namespace vexlo
