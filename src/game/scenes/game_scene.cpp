/*
 * Wires the level logic in level_ to its views and runs them each frame. The constructor chooses a
 * level source, builds LevelScene with pointers to the scene's services and then attaches the
 * board, tobble, picker, controls, path and tutorial views to it. Pointer events collect in
 * pointer_ while keys act as shortcuts; OnUpdate turns the collected input into one PointerFrame,
 * advances the level and then lets the views follow. Drawing and the probe methods read the state
 * this leaves. LevelScene is given raw pointers and callbacks into this scene, so the members
 * behind them must outlive their use.
 */
#include "game/scenes/game_scene.hpp"

#include <cmath>

#include "core/appearance/appearance_descriptions.hpp"
#include "core/input/level_framing.hpp"
#include "core/tutorial/tutorial_file.hpp"
#include "core/util/rounding.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/system/thread_priority.hpp"
#include "game/ui/browse/levels_selection_screen.hpp"
#include "game/ui/level/level_render_camera.hpp"

namespace vexlo {

namespace {

constexpr int ICON_SIZE = 128;
// The swipe trail lies just above the platforms' tops.
constexpr float TRAIL_HEIGHT = 0.07f;
constexpr float TRAIL_WIDTH = 0.24f;
constexpr glm::vec4 TRAIL_COLOR{1.0f, 1.0f, 1.0f, 0.85f};

// A benchmark's board of `count` platforms (22 at most): five columns, every kind and image, and
// instructions that send the tobble round a loop for as long as the benchmark runs.
std::shared_ptr<const LevelDescription> BenchmarkLevel(int count) {
    auto level = std::make_shared<LevelDescription>();
    level->t = "Benchmark";
    level->j = 1;
    level->r = 1;
    level->i = 1;
    constexpr int COLUMNS = 5;
    // The instructions turn the tobble at the corners (0, 1), (0, 3), (4, 3) and (4, 1). Corner
    // (4, 3) is k = 19 below, and the last platform gets no instruction, so all four are in place
    // only from a count of 21.
    const auto instructionAt = [](int x, int z) {
        if (x == 0 && z == 1) return CubeInstruction::Up;
        if (x == 0 && z == 3) return CubeInstruction::Right;
        if (x == 4 && z == 3) return CubeInstruction::Down;
        if (x == 4 && z == 1) return CubeInstruction::Left;
        if (x == 2 && z == 1) return CubeInstruction::Jump;
        if (z == 2 && x > 0 && x < 4) return x == 2 ? CubeInstruction::Rewind : CubeInstruction::Left;
        return CubeInstruction::None;
    };
    // Starting at 1 leaves cell (0, 0) without a descriptor. Each k maps to column k % 5 and row k
    // / 5: k = 7 is (2, 0, 1), the jump. A count of 1 adds no cubes and so no end.
    for (int k = 1; k < count; ++k) {
        SimpleCubeDescriptor cube;
        cube.p = {k % COLUMNS, 0, k / COLUMNS};
        cube.e = k == count - 1;
        // Wooden platforms off the loop, so the loop never sinks.
        cube.f = (cube.p.x == 2 && cube.p.z == 2) || cube.p.z == 4;
        if (!cube.e) cube.i = ToInt(instructionAt(cube.p.x, cube.p.z));
        level->cu.push_back(cube);
    }
    level->l = {-100, -21, 30};
    level->s = {COLUMNS * 100, -21, 280};
    const LevelFraming framing = FrameLevel(level->cu);
    level->c = framing.c;
    level->ra = framing.ra;
    level->p = framing.p;
    level->d = framing.d;
    return level;
}


// The editor's benchmark: a created level of 50 platforms within the editor's grid, with every
// kind the editor makes (wooden platforms, five teleporter pairs, the end).
std::shared_ptr<const LevelDescription> EditorBenchmarkLevel() {
    auto level = std::make_shared<LevelDescription>();
    level->t = "Benchmark";
    level->a = "Benchmark";
    constexpr int PLATFORMS = 50;
    const std::vector<Color> palette = TeleportsColorizer::DefaultPalette();
    // Nine columns are centred on x = 0 and the rows start at z = 1, which leaves cell (0, 0)
    // free. The last platform, k = 49, lands on (0, 0, 6) and is the end.
    for (int k = 0; k < PLATFORMS; ++k) {
        SimpleCubeDescriptor cube;
        cube.p = {k % 9 - 4, 0, k / 9 + 1};
        cube.e = k == PLATFORMS - 1;
        cube.f = k % 5 == 2;
        level->cu.push_back(cube);
    }
    // Pairs between the first row and the fourth, on stone.
    for (int pair = 0; pair < 5; ++pair) {
        // Pair 1 joins index 2 at (-2, 0, 1) to index 29 at (-2, 0, 4): % binds before +, so 27
        // picks the fourth row. Indices 2 and 27 match k % 5 == 2 above, which is why f is cleared
        // on both ends. The references hold because the list no longer grows.
        SimpleCubeDescriptor& a = level->cu[static_cast<std::size_t>(pair * 2 % 9)];
        SimpleCubeDescriptor& b = level->cu[static_cast<std::size_t>(27 + pair * 2 % 9)];
        a.f = b.f = 0;
        a.d = b.p;
        b.d = a.p;
        const Color& color = palette[static_cast<std::size_t>(pair)];
        // Both ends of a pair carry the same colour as whole hundredths, so a component of 0.5 is
        // stored as 50.
        const IntVector3 hundredths{RoundToInt(color.r * 100.0), RoundToInt(color.g * 100.0),
                                    RoundToInt(color.b * 100.0)};
        a.c = hundredths;
        b.c = hundredths;
    }
    level->tp = 1;
    level->f = 1;
    level->l = {-520, 0, 300};
    level->s = {520, 0, 500};
    const LevelFraming framing = FrameLevel(level->cu);
    level->c = framing.c;
    level->ra = framing.ra;
    level->p = framing.p;
    level->d = framing.d;
    return level;
}

// Passes a trail on as points with ages in place of birth times, flattened to one height above the
// platforms. A trail with no lifetime or fewer than two points has nothing to draw and is dropped.
// The caller's clock must be the one the births were taken from, or the ages come out wrong.
void AddTrail(art::ArtLibrary& art, const TrajectoryTrail& trail, double now) {
    if (trail.time <= 0 || trail.Points().size() < 2) return;
    std::vector<art::TrailPoint> points;
    points.reserve(trail.Points().size());
    for (const TrajectoryTrail::Point& point : trail.Points()) {
        points.push_back({{point.position.x, TRAIL_HEIGHT, point.position.z},
                          static_cast<float>(now - point.birth)});
    }
    art.AddTrail(points, TRAIL_WIDTH, trail.time, TRAIL_COLOR);
}

// Gives the text that Run puts in its summary. Without a default case a compiler can warn about a
// phase added to the enum but not named here; a value that matches no case ends as Unknown.
const char* PhaseName(RunPhase phase) {
    switch (phase) {
        case RunPhase::Standing: return "Standing";
        case RunPhase::Hopping: return "Hopping";
        case RunPhase::Teleporting: return "Teleporting";
        case RunPhase::Rewinding: return "Rewinding";
        case RunPhase::Falling: return "Falling";
        case RunPhase::Salto: return "Salto";
        case RunPhase::OnBack: return "OnBack";
    }
    return "Unknown";
}

const char* OutcomeName(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::None: return "None";
        case RunOutcome::Cleared: return "Cleared";
        case RunOutcome::PlatformsMissed: return "PlatformsMissed";
        case RunOutcome::InWater: return "InWater";
        case RunOutcome::RewindFailed: return "RewindFailed";
        case RunOutcome::Loop: return "Loop";
    }
    return "Unknown";
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here.
// picker_, interface_ and tutorialView_ read icons_ while being built, so icons_ has to be
// declared before them. A missing cloud or analytics service is replaced by the scene's own
// offline or local object, and without a window icons_ stays null and Icon returns null.
GameScene::GameScene(GameContext& context)
    : BaseScene(GameManager::GAME_SCENE, context, "levelScreen"),
      createdLevels_(context.playerData),
      records_({context.gameManager, createdLevels_, context.playerData, context.preferences,
                context.cloud != nullptr ? *context.cloud : offlineCloud_,
                context.analytics != nullptr ? *context.analytics : localAnalytics_}),
      solvabilityCheck_(SolvabilityCheck::DefaultCheck(), LowerCurrentThreadPriority),
      boardView_(boardTweens_, &context.sounds),
      tobble_(&context.sounds),
      icons_(context.window != nullptr ? std::make_unique<UiIcons>() : nullptr),
      interface_(safeArea_, {context.ui, context.tweens, context.sounds, context.localization,
                             PlainFont(), icons_.get(), &context.preferences}),
      picker_(safeArea_, context.tweens,
              PickerIcons{Icon(art::IconId::PickUp), Icon(art::IconId::PickJump),
                          Icon(art::IconId::PickRewind), Icon(art::IconId::PickRemove)}),
      runControls_(safeArea_, PlainFont(), context.tweens, &context.sounds),
      runPath_(safeArea_, PlainFont()),
      tutorialManager_(nullptr, &context.preferences),
      tutorialView_({context.ui, context.localization, context.fonts, icons_.get()}) {
    interface_.widgets.SetIcons({Icon(art::IconId::Play), Icon(art::IconId::Retry),
                                 Icon(art::IconId::Next), Icon(art::IconId::Back),
                                 Icon(art::IconId::Share), Icon(art::IconId::Clear),
                                 Icon(art::IconId::Hint), Icon(art::IconId::PickUp)});
    GameManager& gameManager = context.gameManager;
    // Rating needs a real cloud service and a level opened from the featured page; the offline
    // replacement does not count. Otherwise ratePuzzle_ stays null, which the layout and key code
    // check.
    if (context.cloud != nullptr && gameManager.state().currentPage == Page::FeaturedLevels) {
        ratePuzzle_ = std::make_unique<RatePuzzlePopup>(
            PopupPrompt::Services{context.ui, context.tweens, context.sounds, PlainFont()},
            *context.cloud, context.localization, context.fonts,
            LevelsSelectionScreen::StarColors());
        interface_.showRatePuzzle = [this](double delay) { ratePuzzle_->Open(delay); };
    }
    LevelSceneServices services;
    services.gameFlow = &gameManager;
    // The editor benchmark takes priority over the board benchmark. Both supply a level and page
    // directly and leave services.gameManager unset, so only normal play passes on the manager's
    // state and the lookup of the next level.
    if (context.benchEditor) {
        services.levelDescription = EditorBenchmarkLevel();
        services.page = Page::CreatedLevels;
        // A named author, so no creator-name prompt covers the editor being timed.
        if (context.preferences.GetAuthorName().empty()) context.preferences.SetAuthorName("Bench");
    } else if (context.benchBoard > 0) {
        services.levelDescription = BenchmarkLevel(context.benchBoard);
        services.page = Page::StandardLevels;
    } else {
        services.gameManager = &gameManager.state();
        services.getNextLevelHashCode = [&gameManager](int& nextPage, std::string& next) {
            return gameManager.GetNextLevelHashCode(nextPage, next);
        };
    }
    services.records = &records_;
    services.playerSolutions = &context.playerData;
    services.preferences = &context.preferences;
    services.localization = &context.localization;
    services.cloud = context.cloud != nullptr ? context.cloud : &offlineCloud_;
    services.analytics = context.analytics != nullptr ? context.analytics : &localAnalytics_;
    services.solutionSearch = &solutionSearch_;
    services.tutorial = &tutorialManager_;
    services.solvabilityCheck = &solvabilityCheck_;
    services.creationPanels = 1;
    services.sharing = true;
    services.boardView = &boardView_;
    services.runView = &tobble_;
    services.screenView = &interface_;
    const glm::vec2 window = WindowSize();
    services.screenWidth = window.x;
    services.screenHeight = window.y;
    services.colorBlindMode = context.preferences.IsColorBlindModeOn();
    services.batterySavingMode = context.preferences.IsBatterySavingModeOn();
    services.runSpeed = &context.runSpeed;
    // The benchmark's board goes round for as long as the benchmark runs.
    services.endLoops = context.benchBoard <= 0;
    level_ = std::make_unique<LevelScene>(std::move(services));
    // records_ was built before the level existed, so it is told of the live level only now.
    records_.SetLiveLevel(&level_->Capture());

    LevelManager& levelManager = level_->Level();
    boardView_.SetBoard(&levelManager.GetBoard());
    boardView_.SetPickerPresenter(&picker_);
    tobble_.Attach(levelManager.GetPlayerMove(), levelManager.GetBoard(), boardView_);
    tobble_.SetAppearance(AppearanceDescriptions::Shipped().ApplySelectedElements(
        context.playerData.GetSelectedAppearanceElements()));
    picker_.Attach(levelManager.GetBoard(),
                   [this](const Vector3& point) { return WorldToWindow(point); });
    interface_.Attach(level_->Interface());
    runControls_.SetStepIcon(Icon(art::IconId::Step));
    runControls_.Attach(level_->Controls());
    runPath_.Attach(levelManager, [this](const Vector3& point) { return WorldToWindow(point); });
    AttachTutorials();
    // Only a level with an editor gets the grid. The callback keeps the raw editor pointer and
    // asks for GridX at the level's current time on each call, so it must not run once level_ is
    // gone.
    if (const LevelEditorManager* editor = level_->Editor()) {
        boardView_.SetEditorGrid({[this, editor] { return editor->GridX(level_->Now()); },
                                  editor->maxX, editor->minZ, editor->maxZ,
                                  LevelEditorManager::levelEditGridHiddenX});
    }
    // level_ exists by now, so a switch reported through this registration reaches the cubes as
    // well as the art library.
    batterySaving_ = context.batteryMode.Register(*this);
    // Sharing is made only for the created-levels page and not with the benchmark board; elsewhere
    // sharing_ stays null, and the update and back-key code test for that.
    if (context.benchBoard == 0 && gameManager.state().currentPage == Page::CreatedLevels) {
        sharing_ = std::make_unique<LevelScreenSharing>(LevelScreenSharing::Services{
            context, interface_.widgets.shareButton,
            [this] { records_.SaveCreatedLevel(level_->Level()); }, PlainFont(), icons_.get()});
    }
}

GameScene::~GameScene() {
    // The manager's delayed starts live on the level's clock, which goes first.
    tutorialManager_.AttachClock(nullptr);
}

// Runs once level_ and the interface are in place. The manager gets the level's clock first, then
// the screen built on that level; the view comes last because it needs the screen. The tutorial
// screen is made even when no tutorials are loaded, because TutorialState dereferences it without
// a check.
void GameScene::AttachTutorials() {
    tutorialManager_.AttachClock(&level_->Clock());
    LevelTutorialScreenServices services;
    services.tutorial = &tutorialManager_;
    services.currentLanguage = [this] { return context_.localization.gameLanguage(); };
    services.playTobbleSound = [this] { context_.sounds.PlayTobbleSound(); };
    services.playButtonSound = [this] { context_.sounds.PlayButtonSound(); };
    tutorialScreen_ = std::make_unique<LevelTutorialScreen>(*level_, std::move(services));
    tutorialManager_.AttachScreen(tutorialScreen_.get());
    // The benchmark's board stands in for a level and has no tutorial.
    if (context_.benchBoard == 0) {
        Result<std::vector<Tutorial>> tutorials = LoadShippedTutorials();
        if (tutorials.ok()) tutorialManager_.SetTutorials(std::move(tutorials).value());
    }
    tutorialView_.Attach(
        *tutorialScreen_, level_->Interface(), interface_.widgets,
        [this](const Vector3& point) { return WorldToWindow(point); },
        [this] { return TobbleAnchor(); });
}

// Finds a point a little ahead of and above the tobble from its pose. A heading of 0 looks along
// +z and 90 along +x, so a tobble at (2, 0, 1) with heading 90 gives (2.35, 0.35, 1).
Vector3 GameScene::TobbleAnchor() const {
    const art::TobbleView pose = tobble_.Pose();
    const float heading = glm::radians(pose.headingDegrees);
    constexpr float AHEAD = 0.35f;
    constexpr float ABOVE = 0.35f;
    return {pose.position.x + AHEAD * std::sin(heading), pose.position.y + ABOVE,
            pose.position.z + AHEAD * std::cos(heading)};
}

void GameScene::ObservePointer(const PointerEvent& event) {
    tutorialView_.ObservePointer({event.x, event.y});
}

std::optional<TutorialSummary> GameScene::TutorialState() const {
    TutorialSummary summary;
    if (const Tutorial* active = tutorialManager_.activeTutorial()) {
        summary.active = active->levelDescriptionHashcode;
        summary.step = active->currentStep;
    }
    const TobbleDialogPopup& dialog = tutorialScreen_->Dialog();
    // A bubble on its way out counts as gone, so a dump does not name it.
    if (dialog.visible() && dialog.phase() != TobbleDialogPopup::Phase::Hiding) {
        summary.dialog = dialog.textKey();
    }
    const TutorialGates& gates = level_->Gates();
    // This case is tested first so that the NO_TAP position is reported as All and never as the
    // coordinates of a single cell.
    if (gates.dragTrailStepActive || SamePoint(gates.clickPosition, TutorialGates::NO_TAP)) {
        summary.gate = TutorialSummary::Gate::All;
    } else if (gates.RestrictsClicks()) {
        summary.gate = TutorialSummary::Gate::Cell;
        // Rounding matters because the position is held in floats: 2.9999 becomes 3, where a plain
        // cast would give 2.
        summary.gateX = static_cast<int>(std::lround(gates.clickPosition.x));
        summary.gateZ = static_cast<int>(std::lround(gates.clickPosition.z));
    }
    return summary;
}

const Texture* GameScene::Icon(art::IconId id) {
    return icons_ != nullptr ? &icons_->Get(id, ICON_SIZE) : nullptr;
}

glm::vec2 GameScene::WindowSize() const { return context_.ui.windowSize(); }

void GameScene::OnStart() {
    // The layout runs before the level starts, so the level already knows the window size and the
    // widgets have their orientation.
    UpdateLayout();
    level_->Start();
    if (context_.benchBoard > 0) {
        // The benchmark's board comes with its instructions placed, ready for a run.
        LevelManager& levelManager = level_->Level();
        for (const SimpleCubeDescriptor& descriptor : levelManager.CurrentLevelDescription()->cu) {
            // A descriptor is matched to its cube by cell; one without a cube, without an
            // instruction or on a cube that refuses one is passed over.
            Cube* cube = levelManager.GetCubeAtPosition(
                {static_cast<float>(descriptor.p.x), 0.0f, static_cast<float>(descriptor.p.z)});
            if (cube != nullptr && descriptor.i != 0 && cube->CanSetInstruction()) {
                cube->instruction.SetInstruction(ToCubeInstruction(descriptor.i), false, false,
                                                 false, true);
            }
        }
    }
    tobble_.PlayArrival();
}

void GameScene::UpdateLayout() {
    // A landscape window lays the screen out on a landscape reference, so that its buttons keep
    // the size they have on a portrait one.
    const glm::vec2 window = WindowSize();
    const glm::vec2 reference = window.x > window.y
                                    ? glm::vec2(ui::REFERENCE_RESOLUTION.y, ui::REFERENCE_RESOLUTION.x)
                                    : ui::REFERENCE_RESOLUTION;
    canvas_.referenceResolution = reference;
    tutorialView_.SetReferenceResolution(reference);
    interface_.solutionOrHintsPopUpPrompt.canvas.referenceResolution = reference;
    if (ratePuzzle_) ratePuzzle_->canvas.referenceResolution = reference;
    interface_.editorWidgets.chooseCreatorNamePopupPrompt.canvas.referenceResolution = reference;
    // Layout has to run between setting the references and reading safeArea_.size(), which would
    // otherwise describe the previous layout.
    context_.ui.Layout();
    const glm::vec2 size = safeArea_.size();
    const ScreenOrientation orientation = LevelScreenWidgets::OrientationFor(size);
    // UpdateLayout runs every frame, so the widgets are arranged again only when the orientation
    // or the safe size differs from the last one applied.
    if (orientation_ != orientation || size != canvasSize_) {
        orientation_ = orientation;
        canvasSize_ = size;
        interface_.ApplyLayout(orientation, size);
        runControls_.ApplyLayout(orientation);
    }
    level_->SetScreenSize(window.x, window.y);
}

// The order matters: layout first, so that hit tests use the current widgets, then the level
// consumes the pointer frame, then the views read the state it left.
void GameScene::OnUpdate(float dt) {
    time_ += dt;
    UpdateLayout();
    if (introsPending_) {
        // One frame after the board was built its platforms appear, in a diagonal wave.
        introsPending_ = false;
        LevelManager& levelManager = level_->Level();
        for (Cube* cube : levelManager.GetAllCubesArray()) {
            // The start platform is left out, so this wave does not touch it.
            if (cube->isStart) continue;
            const CubeIntroTiming timing = levelManager.GetCubeIntro(*cube);
            cube->DoIntro(timing.duration, timing.delay);
        }
    }

    PointerFrame frame = pointer_.NextFrame(0, WindowSize().y);
    const std::optional<glm::vec2> primary = pointer_.PrimaryWindowPoint();
    // The interface is asked only when there is a primary pointer. The level receives these flags
    // with the frame, and so can tell touches meant for a button, a focused widget or a popup from
    // touches on the board.
    frame.overUiElement = primary.has_value() && context_.ui.IsPointerOverUi(*primary);
    frame.uiHasSelection = context_.ui.focused() != nullptr;
    frame.popupVisible = PopupPrompt::IsPopupVisible;
    level_->Update(dt, frame);
    if (sharing_ != nullptr) sharing_->Update(time_);
    tobble_.Update(dt);
    picker_.Update();
    runControls_.Update();
    runPath_.Update(static_cast<float>(time_));
    // Board animations advance by the run's last step and not by dt, so they keep pace with the
    // run. The step is read after the level update above, or it would be the previous frame's.
    boardTweens_.Update(static_cast<float>(level_->Level().GetPlayerMove().LastAdvance()));
    tutorialView_.Update(dt, level_->Now());
}

// Keys are reported as used only when a shortcut takes them. Other events go to pointer_, to be
// read by the next OnUpdate, and only pointer events among them count as used.
bool GameScene::OnInput(const InputEvent& event) {
    if (const auto* key = std::get_if<KeyEvent>(&event)) return OnKey(*key);
    pointer_.Handle(event);
    return std::holds_alternative<PointerEvent>(event);
}

// Back is offered to sharing first, then to the rating popup, then to the solution or hints
// prompt, and only then to the screen's back button. It is reported as used even when the chosen
// button cannot be pressed. The other shortcuts stop while a popup is visible, and a key that
// matches none of them is offered to the editor.
bool GameScene::OnKey(const KeyEvent& key) {
    if (!key.down || key.repeat) return false;
    LevelScreenWidgets& widgets = interface_.widgets;
    if (key.name == "Escape" || key.name == "AC Back") {
        if (sharing_ != nullptr && sharing_->BackKeyPressed()) return true;
        PopupPrompt& prompt = interface_.solutionOrHintsPopUpPrompt;
        // IsPopupVisible is shared by the popups, so the active canvas tells which one is open.
        if (ratePuzzle_ && PopupPrompt::IsPopupVisible && ratePuzzle_->canvas.activeSelf()) {
            PressIfPressable(ratePuzzle_->declineImage);
        } else if (PopupPrompt::IsPopupVisible && prompt.canvas.activeSelf()) {
            PressIfPressable(prompt.declineImage);
        } else {
            PressIfPressable(widgets.backButton2.activeSelf() ? widgets.backButton2
                                                              : widgets.backButton);
        }
        return true;
    }
    if (PopupPrompt::IsPopupVisible) return false;
    if (key.name == "Space") {
        PressIfPressable(widgets.startButton.activeSelf() ? widgets.startButton
                                                          : widgets.retryButton);
        return true;
    }
    if (key.name == "H") {
        PressIfPressable(widgets.hintsButton);
        return true;
    }
    if (key.name == "F") {
        // The key is taken even when the speed cannot be changed, so it is not offered to the
        // editor.
        if (level_->Controls().SpeedPressable()) level_->Controls().ToggleFast();
        return true;
    }
    if (key.name == ".") {
        PressIfPressable(runControls_.stepButton);
        return true;
    }
    return OnEditorKey(key);
}

// Handles the keys that matter only with an editor and leaves them unused otherwise. Each goes
// through its on-screen button, so a shortcut works only while that button does.
bool GameScene::OnEditorKey(const KeyEvent& key) {
    if (level_->Editor() == nullptr) return false;
    EditorModeWidgets& editor = interface_.editorWidgets;
    // 1 to 5 choose the tools in the order of their buttons.
    if (key.name.size() == 1 && key.name[0] >= '1' && key.name[0] <= '5' && !key.ctrl) {
        // The digit's distance from '1' is the index, so '3' presses tools[2]; tools must
        // therefore hold at least five entries.
        PressIfPressable(*editor.tools[static_cast<std::size_t>(key.name[0] - '1')]);
        return true;
    }
    if (key.name == "Tab") {
        PressIfPressable(editor.toggleModeButton);
        return true;
    }
    if (key.name == "Delete") {
        PressIfPressable(editor.deleteButton);
        return true;
    }
    // Redo is tested before undo because Ctrl+Shift+Z also satisfies the plain Ctrl+Z test below.
    if (key.ctrl && ((key.name == "Z" && key.shift) || key.name == "Y")) {
        PressIfPressable(editor.redoButton);
        return true;
    }
    if (key.ctrl && key.name == "Z") {
        PressIfPressable(editor.undoButton);
        return true;
    }
    return false;
}

// Gives a key the same effect as the button's click handler, under the button's own condition. The
// second test skips a button that has no handler.
void GameScene::PressIfPressable(ui::Button& button) {
    if (button.pressable() && button.onClick) button.onClick();
}

PerspectiveCamera GameScene::RenderCamera(PixelSize drawable) const {
    return LevelRenderCamera(level_->Camera(), drawable.height > 0
                                                   ? static_cast<float>(drawable.width) /
                                                         static_cast<float>(drawable.height)
                                                   : 1.0f);
}

void GameScene::DrawWorld() const {
    if (context_.renderer == nullptr || context_.art == nullptr || context_.window == nullptr) {
        return;
    }
    const PixelSize drawable = context_.window->drawableSize();
    art::ArtLibrary& art = *context_.art;
    context_.renderer->Begin(RenderCamera(drawable), art.Lighting(), static_cast<float>(time_));
    art.Begin();
    boardView_.Draw(art, static_cast<float>(time_));
    tobble_.Draw(art);
    const double now = level_->Now();
    AddTrail(art, level_->Input().Trail(), now);
    // The drag demonstration's streak, like the player's own.
    AddTrail(art, tutorialView_.DragTrail(), now);
    // The level point under the middle of the view is submitted as the focus, so it moves with the
    // camera.
    const Vector3 focus =
        level_->Camera().GetLevelPositionFocusingOnViewPort({0.5f, 0.5f, 0.0f});
    art.Submit(*context_.renderer, {focus.x, focus.y, focus.z});
    RenderTarget::BindWindow(drawable.width, drawable.height);
    context_.renderer->End();
}

// Projects a level point for the views that sit on the window. A depth that is not positive, or is
// NaN, gives none. The camera counts y from the bottom and the window from the top, so y = 300 in
// a window 1000 high becomes 700.
std::optional<glm::vec2> GameScene::WorldToWindow(const Vector3& point) const {
    const Vector3 screen = level_->Camera().WorldToScreenPoint(point);
    if (!(screen.z > 0.0f)) return std::nullopt;
    return glm::vec2(screen.x, WindowSize().y - screen.y);
}

std::optional<glm::vec2> GameScene::CellScreenPoint(int x, int z) const {
    const std::optional<glm::vec2> point =
        WorldToWindow({static_cast<float>(x), 0.0f, static_cast<float>(z)});
    const glm::vec2 window = WindowSize();
    // Points on the window's edge still count as on screen. Cells does not apply this test and can
    // report positions outside the window.
    if (!point || point->x < 0 || point->y < 0 || point->x > window.x || point->y > window.y) {
        return std::nullopt;
    }
    return point;
}

std::vector<CellState> GameScene::Cells() const {
    std::vector<CellState> cells;
    const PlayerMove& run = level_->Level().GetPlayerMove();
    std::uint32_t index = 0;
    for (const Cube* cube : level_->Level().GetAllCubesArray()) {
        CellState cell;
        const IntVector3 p = cube->Cell();
        cell.x = p.x;
        cell.z = p.z;
        cell.screen = WorldToWindow(cube->position).value_or(glm::vec2(-1.0f));
        cell.instruction = ToInt(cube->instruction.instruction);
        cell.end = cube->isEnd;
        cell.falls = cube->falls;
        cell.teleport = cube->instruction.IsTeleport();
        cell.stepped = cube->steppedOn;
        cell.sunk = cube->underWater;
        // index must follow the order of GetAllCubesArray, since OrderOf is asked by it; leaving
        // out a cube without counting it would shift the path order of those after it.
        if (RunPathView::ShowsPath(run.Outcome())) cell.pathOrder = run.Path().OrderOf(index);
        ++index;
        cells.push_back(cell);
    }
    return cells;
}

std::optional<RunSummary> GameScene::Run() const {
    const PlayerMove& run = level_->Level().GetPlayerMove();
    const RunControls& controls = level_->Controls();
    return RunSummary{PhaseName(run.Phase()), OutcomeName(run.Outcome()),
                      static_cast<int>(run.State().arrivals), controls.Speed(),
                      controls.IsPaused()};
}

std::optional<EditorSummary> GameScene::Editor() const {
    const LevelEditorManager* editor = level_->Editor();
    if (editor == nullptr) return std::nullopt;
    EditorSummary summary;
    summary.editMode = editor->levelEditMode;
    summary.tool = static_cast<int>(editor->currentTool);
    summary.cubes = editor->cubesNumber;
    summary.falling = editor->fallingCubesNumber;
    summary.teleporters = editor->teleportersNumber;
    summary.endSet = editor->endCubeSet;
    summary.hasSolution = level_->Level().levelCreatedByPlayerHasASolution;
    summary.solvability = std::string(SolvabilityName(editor->solvability));
    // The count belongs to a solvable verdict, so in the other states it is left empty.
    if (editor->solvability == Solvability::Solvable) {
        summary.solvableInstructions = editor->solvableInstructions;
    }
    return summary;
}

void GameScene::SetCubesBatterySavingMode(bool on) {
    if (context_.art != nullptr) context_.art->SetBatterySaving(on);
    if (level_) level_->Level().SetCubesBatterySavingMode(on);
}

void GameScene::SetEnvironmentBatterySavingMode(bool on) {
    // This is the same art library switch that the cube mode uses, so the later of the two calls
    // decides.
    if (context_.art != nullptr) context_.art->SetBatterySaving(on);
}

}  // namespace vexlo
