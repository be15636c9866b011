/*
 * Carries out the tutorial steps' requests on one level scene, passing them to the dialog, the
 * cell marker, the drag demonstration, the scene's interface or the selected cube. The two popups
 * with gates share the scene's gates and switch the same level buttons. The scene is held by
 * reference, here and in the callbacks, so it must outlive this object.
 */
#include "core/tutorial/level_tutorial_screen.hpp"

#include "core/ui/level/level_scene.hpp"

namespace vexlo {

namespace {

// The dialog gets its clock and input switches from the scene, and its sounds and event listener
// from the caller's services.
TobbleDialogServices DialogServices(LevelScene& scene, const LevelTutorialScreenServices& s) {
    TobbleDialogServices services;
    services.scheduler = &scene.Clock();
    services.tutorial = s.tutorial;
    services.ignoreInput = [&scene] { scene.Input().IgnoreInput(); };
    services.allowInput = [&scene] { scene.Input().AllowInput(); };
    services.playTobbleSound = s.playTobbleSound;
    services.playButtonSound = s.playButtonSound;
    return services;
}

}  // namespace

// Members are initialised in declaration order: services_ has to stand before dialog_, which is
// built from it after the parameter has been moved from.
LevelTutorialScreen::LevelTutorialScreen(LevelScene& scene, LevelTutorialScreenServices services)
    : scene_(scene),
      services_(std::move(services)),
      dialog_(DialogServices(scene, services_)),
      clickOnCube_(scene.Gates(), [&scene](bool on) { scene.Interface().EnableButtons(on); }),
      dragTrail_(scene.Gates(), [&scene](bool on) { scene.Interface().EnableButtons(on); }) {}

void LevelTutorialScreen::ShowDialog(std::string_view textKey, bool blocking,
                                     const Vector3& tobblePositionOffset, int dialogWidth) {
    dialog_.Show(textKey, blocking, tobblePositionOffset, dialogWidth);
}

void LevelTutorialScreen::HideDialog() {
    dialog_.Hide();
}

void LevelTutorialScreen::ShowClickOnCube(float x, float z) {
    clickOnCube_.Show(x, z);
}

void LevelTutorialScreen::HideClickOnCube() {
    clickOnCube_.Hide();
}

void LevelTutorialScreen::ShowButtonHighlight(const ButtonHighlight& highlight) {
    // Input stays ignored until something allows it again, which HideButtonHighlight does only
    // when asked.
    scene_.Input().IgnoreInput();
    scene_.Interface().FocusOn(highlight.button, highlight.style);
    highlight_ = highlight;
}

// The two flags are independent, so a step can end the highlight while leaving the buttons or the
// input as they are for the next one.
void LevelTutorialScreen::HideButtonHighlight(bool reEnableButtons, bool reEnableInputs) {
    scene_.Interface().StopFocusOn(reEnableButtons);
    highlight_.reset();
    if (reEnableInputs) scene_.Input().AllowInput();
}

void LevelTutorialScreen::ShowInstructionHighlight(CubeInstruction instruction) {
    // With no cube selected there is no picker to highlight, and the request is dropped.
    if (Cube* selected = scene_.Level().SelectedCube()) {
        selected->InstructionCanvasFocusOn(instruction);
    }
}

void LevelTutorialScreen::HideInstructionHighlight() {
    if (Cube* selected = scene_.Level().SelectedCube()) selected->InstructionCanvasStopFocus();
}

void LevelTutorialScreen::ShowDragTrail(const DragTrail& trail) {
    const LevelManager& level = scene_.Level();
    // The pads' positions are read at this moment and copied into the path, so a pad that moves
    // later does not shift a running demonstration.
    dragTrail_.Show(trail, level.waterLilyLarge, level.waterLilyLittle, scene_.Now());
}

void LevelTutorialScreen::HideDragTrail() {
    dragTrail_.Hide();
}

void LevelTutorialScreen::EnableButtons(bool enable) {
    scene_.Interface().EnableButtons(enable);
}

Language LevelTutorialScreen::CurrentLanguage() const {
    // English is used when no language callback was supplied.
    return services_.currentLanguage ? services_.currentLanguage() : Language::English;
}

void LevelTutorialScreen::DestroyTutorialCanvas() {
    // Only records the fact for destroyed() to report; popups already showing are not hidden here.
    destroyed_ = true;
}

}  // namespace vexlo
