/*
 * Builds the parts of one level screen, connects them and drives them frame by frame. The
 * constructor creates the camera, interface, optional editor, level manager, input and run
 * controls in that order, and fills in links to later parts through setters or callbacks that look
 * the part up when called. Start must follow construction, and Update then runs once per frame.
 * The parts share one scheduler, one set of tutorial gates and one camera, all owned by the scene.
 */
#include "core/ui/level/level_scene.hpp"

#include <algorithm>
#include <vector>

#include "core/data/player_preferences.hpp"

namespace vexlo {

// A game manager, when present, decides page, level and hash code; the matching service fields
// count only without one. The initialisers read services_, since the parameter has already been
// moved from.
LevelScene::LevelScene(LevelSceneServices services)
    : services_(std::move(services)),
      page_(services_.gameManager != nullptr ? services_.gameManager->currentPage : services_.page),
      description_(services_.gameManager != nullptr
                       ? std::shared_ptr<const LevelDescription>(
                             services_.gameManager->currentLevelDescription)
                       : services_.levelDescription),
      hashCode_(services_.gameManager != nullptr ? services_.gameManager->currentLevelHashCode
                                                 : services_.levelHashCode) {
    CameraControllerSetup cameraSetup;
    // The camera gets the scene while most parts do not exist yet; its introduction waits for
    // Start, when they do.
    cameraSetup.hooks = this;
    cameraSetup.gameFlow = services_.gameFlow != nullptr;
    cameraSetup.currentPage = page_;
    cameraSetup.currentLevelDescription = description_;
    cameraSetup.currentLevelHashCode = hashCode_;
    cameraSetup.levelEditor = page_ == Page::CreatedLevels;
    cameraSetup.screenWidth = services_.screenWidth;
    cameraSetup.screenHeight = services_.screenHeight;
    cameraSetup.shakeSeed = services_.shakeSeed;
    camera_ = CameraController(cameraSetup);

    LevelUIServices ui;
    ui.scheduler = &scheduler_;
    ui.view = services_.screenView;
    ui.gameFlow = services_.gameFlow;
    // levelManager_ is still null here. The lambda reads it when called, so no save may be
    // requested before construction ends. Without records a save does nothing.
    ui.saveCreatedLevel = [this] {
        if (services_.records != nullptr) services_.records->SaveCreatedLevel(*levelManager_);
    };
    ui.playerSolutions = services_.playerSolutions;
    ui.preferences = services_.preferences;
    ui.localization = services_.localization;
    ui.cloud = services_.cloud;
    ui.analytics = services_.analytics;
    ui.tutorial = services_.tutorial;
    ui.gates = &gates_;
    ui.camera = &camera_;
    ui.solutionSearch = services_.solutionSearch;
    // Mode switching is enabled in the editor before the outside listener hears of the arrival.
    ui.onEditorToolsArrived = [this] {
        if (editor_ != nullptr) editor_->SetCanToggleMode(true);
        if (services_.onEditorToolsArrived) services_.onEditorToolsArrived();
    };
    ui.creationPanels = services_.creationPanels;
    ui.sharing = services_.sharing;
    ui.currentPage = page_;
    ui.currentLevelDescription = description_;
    // Made before the editor and the level manager because both take a pointer to it; it learns of
    // them later through SetLevelManager and SetLevelEditor.
    interface_ = std::make_unique<LevelUIManager>(std::move(ui));

    // Only the created-levels page has an editor. Elsewhere editor_ stays null, which is why its
    // uses are guarded.
    if (page_ == Page::CreatedLevels) {
        LevelEditorSetup editor;
        // The level manager receives this same colorizer below.
        editor.teleportsColorizer = &colorizer_;
        editor.listener = interface_.get();
        editor.solvabilityCheck = services_.solvabilityCheck;
        editor_ = std::make_unique<LevelEditorManager>(editor);
    }

    LevelManagerSetup level;
    level.scheduler = &scheduler_;
    level.boardView = services_.boardView;
    level.runView = services_.runView;
    level.levelScreen = interface_.get();
    level.tutorial = services_.tutorial;
    level.teleportsColorizer = &colorizer_;
    level.playerSolutions = services_.playerSolutions;
    level.editor = editor_.get();
    level.records = services_.records;
    level.gates = &gates_;
    level.getNextLevelHashCode = services_.getNextLevelHashCode;
    level.page = page_;
    level.levelDescription = description_;
    level.gameManager = services_.gameManager;
    level.colorBlindMode = services_.colorBlindMode;
    level.batterySavingMode = services_.batterySavingMode;
    // The author name is read once, here; a later change in the preferences does not reach this
    // level manager through the scene.
    if (services_.preferences != nullptr) level.authorName = services_.preferences->GetAuthorName();
    levelManager_ = std::make_unique<LevelManager>(std::move(level));
    interface_->SetLevelManager(levelManager_.get());

    InputManagerSetup input;
    input.levelManager = levelManager_.get();
    input.cameraController = &camera_;
    input.screenPointToRay = [this](const Vector3& screen) {
        return camera_.ScreenPointToRay(screen);
    };
    input.tutorial = services_.tutorial;
    input.gates = &gates_;
    input.currentPage = page_;
    input.screenWidth = services_.screenWidth;
    inputManager_ = std::make_unique<InputManager>(std::move(input));

    capture_ = std::make_unique<LevelSceneCapture>(*levelManager_, camera_);
    if (editor_ != nullptr) {
        // Attached after the input manager exists, because the mode callback writes to it. Each
        // call updates the input mode and reframes the camera together, so the two stay in step.
        editor_->Attach(*levelManager_, [this](bool levelEditMode) {
            inputManager_->levelEditMode = levelEditMode;
            FrameEditorBoard(levelEditMode);
        });
        interface_->SetLevelEditor(editor_.get());
    }

    levelManager_->GetPlayerMove().SetEndsLoops(services_.endLoops);
    // The run controls keep the address of the input manager's mode flag and so follow every
    // switch. The input manager must therefore not be replaced while they are in use.
    runControls_ = std::make_unique<RunControls>(*levelManager_, *interface_, services_.runSpeed,
                                                 &inputManager_->levelEditMode);
    interface_->SetGoOn([this] { runControls_->GoOn(); });
}

// Edit mode frames the editor's extents, whatever has been placed; play mode frames the cells of
// the platforms actually created.
void LevelScene::FrameEditorBoard(bool levelEditMode) {
    if (levelEditMode) {
        camera_.FrameEditMode({editor_->maxX, editor_->minZ, editor_->maxZ});
        return;
    }
    std::vector<SimpleCubeDescriptor> platforms;
    for (const Cube* cube : editor_->createdCubes) {
        // The start cube is not counted as a platform, so it does not influence the play framing.
        if (cube->isStart) continue;
        SimpleCubeDescriptor platform;
        platform.p = cube->Cell();
        platforms.push_back(platform);
    }
    camera_.FramePlayMode(platforms);
}

LevelScene::~LevelScene() {
    // The editor reaches the level manager's clock when it goes, so it goes first.
    editor_.reset();
}

// The level manager starts first and the camera introduction last, once board, editor and
// interface have started.
void LevelScene::Start() {
    levelManager_->Start();
    if (editor_ != nullptr) editor_->Start();
    interface_->Start();
    camera_.StartIntroduction();
}

void LevelScene::Update(double dt, PointerFrame pointer) {
    // Input runs before the clock advances, so the pointer is stamped with the time this frame
    // leads to: at 2.0 with dt 0.5 it gets 2.5. A negative dt counts as zero here, giving 2.0.
    pointer.time = scheduler_.Now() + std::max(0.0, dt);
    inputManager_->Update(pointer);
    // Delayed calls falling due this frame run after the input and before the level manager's own
    // update.
    scheduler_.Advance(dt);
    levelManager_->Update(dt);
    if (editor_ != nullptr) editor_->Update();
    runControls_->Update();
    interface_->Update();
    // The camera comes last and so sees what the other parts did in this frame.
    camera_.Update(dt);
}

void LevelScene::SetScreenSize(float width, float height) {
    camera_.SetScreenSize(width, height);
}

Vector3 LevelScene::ScreenPointOfCell(float x, float z) const {
    // Cells are projected at height 0, the same plane the tutorial's click gate uses.
    return camera_.WorldToScreenPoint({x, 0, z});
}

void LevelScene::IgnoreInput() {
    inputManager_->IgnoreInput();
}

void LevelScene::AllowInput() {
    inputManager_->AllowInput();
}

void LevelScene::EnableButtons(bool enable) {
    interface_->EnableButtons(enable);
}

void LevelScene::OnLevelStart(std::int32_t levelHashCode) {
    // Without a tutorial sink the level start is simply not reported.
    if (services_.tutorial != nullptr) services_.tutorial->OnLevelStart(levelHashCode);
}

void LevelScene::PlayLevelIntro() {
    if (services_.screenView != nullptr) services_.screenView->PlaySound(LevelUiSound::LevelIntro);
}

void LevelScene::LevelBasicInfoModified() {
    // Only raises the mark; nothing is saved here. GameLevelRecords passes it to the game manager
    // at the next save.
    levelManager_->levelCreatedByPlayerBasicInfoWasModified = true;
}

}  // namespace vexlo
