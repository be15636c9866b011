// The board as the player sees it: every platform's looks and animations (the appearance spin,
// sinking, waves, the pulse of a missed platform) and its instruction image's animations (showing
// and hiding, pop, shake, the rewind's clicks, spins), played with tweens from the board's view
// hooks and drawn through the art library. It also plays the board's sounds and hands the picker
// hooks on to the picker's view.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "core/board/board.hpp"
#include "core/board/board_view.hpp"
#include "core/ui/menu/sound_manager.hpp"
#include "engine/tween/tween_engine.hpp"
#include "game/art/art_library.hpp"

namespace vexlo {

// Where the picker hooks of the board go.
class PickerPresenter {
  public:
    virtual ~PickerPresenter() = default;
    virtual void ShowPicker(const Cube& cube) = 0;
    virtual void HidePicker(const Cube& cube) = 0;
    virtual void OnPickerChanged(const Cube& /*cube*/) {}
};

class LevelBoardView final : public BoardView {
  public:
    // Timings of the image animations.
    static constexpr float SINK_DEPTH = -2.0f;
    static constexpr float SINK_DURATION = 0.5f;
    static constexpr float POP_SCALE = 1.2f;
    static constexpr float POP_HALF_DURATION = 1.0f / 12.0f;
    static constexpr float SPIN_DURATION = 1.0f / 6.0f;
    static constexpr float REWIND_STEP = 0.2f;
    static constexpr float MISSED_PULSE_SCALE = 0.5f;
    static constexpr float MISSED_PULSE_HALF_DURATION = 0.25f;
    static constexpr float SELECTION_LIFT = 0.09f;
    static constexpr float SELECTION_DURATION = 0.12f;

    // `sounds` may be none (no sound at all).
    LevelBoardView(TweenEngine& tweens, SoundManager* sounds);
    ~LevelBoardView() override;
    LevelBoardView(const LevelBoardView&) = delete;
    LevelBoardView& operator=(const LevelBoardView&) = delete;

    // The board whose scene platforms are drawn; set once the level manager exists.
    void SetBoard(const Board* board) { board_ = board; }
    void SetPickerPresenter(PickerPresenter* picker) { picker_ = picker; }
    // The editor's grid of allowed cells: its x offset now (none: no grid) and its cells.
    struct EditorGrid {
        std::function<float()> offsetX;
        int maxX = 4;
        int minZ = 0;
        int maxZ = 9;
        float hiddenX = -30.0f;
    };
    void SetEditorGrid(EditorGrid grid) { grid_ = std::move(grid); }
    void DrawEditorGrid(art::ArtLibrary& art) const;

    // Where the board's cell (0, 0, 0) stands in the world (a stage of the main menu's scenery).
    void SetOrigin(const glm::vec3& origin) { origin_ = origin; }
    // Every platform of the scene and the two lilies; `time` keeps the water's gentle motions.
    void Draw(art::ArtLibrary& art, float time) const;
    // How one platform is drawn now, without the water's motions.
    art::PlatformView PlatformViewOf(const Cube& cube) const;
    // The top of the platform's models, for what stands on it (the tobble): 0 at rest.
    float ModelTop(const Cube& cube) const;
    // Where the two lilies float (y ignored).
    Vector3 LargeLily() const { return largeLily_; }
    Vector3 LittleLily() const { return littleLily_; }

    // BoardView
    void OnCubeLookChanged(const Cube&) override {}
    void OnCubeSink(const Cube& cube) override;
    void OnCubeReset(const Cube& cube) override;
    void DoIntro(const Cube& cube, float duration, float delay) override;
    void DoOutro(const Cube& cube, float duration) override;
    void DoWave(const Cube& cube, float duration, float depth, float delay) override;
    void PulseMissedCube(const Cube& cube) override;
    void OnWaterLiliesMoved(const Vector3& large, const Vector3& little) override;
    void OnInstructionImageChanged(const Cube&) override {}
    void OnInstructionShown(const Cube& cube, bool show) override;
    void OnInstructionReset(const Cube& cube) override;
    void DoPop(const Cube& cube) override;
    void DoShake(const Cube& cube) override;
    void DoRewind3(const Cube& cube) override;
    void DoRotate(const Cube& cube, float delay) override;
    void OnTeleportSpriteShown(const Cube& cube, bool tween) override;
    void OnTeleportRemoval(const Cube& cube, bool tween) override;
    void ShowInstructionsCanvas(const Cube& cube) override;
    void HideInstructionsCanvas(const Cube& cube) override;
    void OnInstructionPickerChanged(const Cube& cube) override;
    void PlaySound(BoardSound sound, float delay) override;

  private:
    struct CubeVisual;

    CubeVisual& VisualOf(const Cube& cube);
    void Select(const Cube& cube, bool selected);
    const CubeVisual* FindVisual(const Cube& cube) const;
    glm::vec4 ImageColor(const Cube& cube) const;

    TweenEngine& tweens_;
    SoundManager* sounds_;
    const Board* board_ = nullptr;
    PickerPresenter* picker_ = nullptr;
    std::unordered_map<const Cube*, std::unique_ptr<CubeVisual>> visuals_;
    Vector3 largeLily_;
    Vector3 littleLily_;
    glm::vec3 origin_{0.0f};
    TweenTarget soundsTarget_;
    std::optional<EditorGrid> grid_;
};

// The board's sounds through the game's sound manager.
void PlayBoardSound(SoundManager& sounds, BoardSound sound);

}  // namespace vexlo
