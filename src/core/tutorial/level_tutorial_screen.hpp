// The tutorial visuals of a level screen and what the steps do with them: the tobble's bubble,
// the marker on a cell, the drag demonstration, the highlights of a button or of a picker button
// and the level buttons, all acting on one level scene.
#pragma once

#include <functional>
#include <optional>

#include "core/tutorial/click_on_cube_popup.hpp"
#include "core/tutorial/drag_trail_demonstration.hpp"
#include "core/tutorial/tobble_dialog_popup.hpp"
#include "core/tutorial/tutorial_screen.hpp"
#include "core/ui/level/level_screen_view.hpp"

namespace vexlo {

class LevelScene;

struct LevelTutorialScreenServices {
    GameEventSink* tutorial = nullptr;  // hears ClickOnDialog
    std::function<Language()> currentLanguage;
    std::function<void()> playTobbleSound;
    std::function<void()> playButtonSound;
};

class LevelTutorialScreen final : public TutorialScreen {
  public:
    LevelTutorialScreen(LevelScene& scene, LevelTutorialScreenServices services);

    void ShowDialog(std::string_view textKey, bool blocking, const Vector3& tobblePositionOffset,
                    int dialogWidth) override;
    void HideDialog() override;
    void ShowClickOnCube(float x, float z) override;
    void HideClickOnCube() override;
    void ShowButtonHighlight(const ButtonHighlight& highlight) override;
    void HideButtonHighlight(bool reEnableButtons, bool reEnableInputs) override;
    void ShowInstructionHighlight(CubeInstruction instruction) override;
    void HideInstructionHighlight() override;
    void ShowDragTrail(const DragTrail& trail) override;
    void HideDragTrail() override;
    void EnableButtons(bool enable) override;
    Language CurrentLanguage() const override;
    void DestroyTutorialCanvas() override;

    TobbleDialogPopup& Dialog() { return dialog_; }
    const TobbleDialogPopup& Dialog() const { return dialog_; }
    const ClickOnCubePopup& ClickOnCube() const { return clickOnCube_; }
    const DragTrailDemonstration& DragTrailDemo() const { return dragTrail_; }
    // The highlight shown now, if any.
    const std::optional<ButtonHighlight>& Highlight() const { return highlight_; }
    // The visuals were removed for good: the level has no tutorial.
    bool destroyed() const { return destroyed_; }

  private:
    LevelScene& scene_;
    LevelTutorialScreenServices services_;
    TobbleDialogPopup dialog_;
    ClickOnCubePopup clickOnCube_;
    DragTrailDemonstration dragTrail_;
    std::optional<ButtonHighlight> highlight_;
    bool destroyed_ = false;
};

}  // namespace vexlo
